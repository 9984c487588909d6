#pragma once
// Reading a workbook file: which files are accepted, and the data read
// from them. Each read replaces everything read before; after a failed
// read the workbook has no worksheets.

#include "XLSErrorManager.h"
#include "XLSReadLimits.h"
#include "XLSWorkbook.h"
#include "Xc12Manager.h"

#include <QIODevice>
#include <QString>

class TXLSBookCustom5 : public TXLSWorkbook {
public:
    TXLSBookCustom5();

    QString Filename() const { return FFilename; }
    void SetFilename(const QString& filename) { FFilename = filename; }
    // Reads Filename; throws EXLSError with the message of what went wrong.
    void Read();
    void LoadFromFile(const QString& filename);
    // With `autoDetect` the first bytes decide whether this is a package,
    // an encrypted workbook or nothing we read; without, it must be a package.
    void LoadFromStream(QIODevice& stream, bool autoDetect);
    // Empties the workbook and adds that many empty worksheets (at most 255).
    void Clear(int defaultSheetsCount);

    TXLSVersion Version() const { return FVersion; }
    QString StrTRUE() const { return FStrTRUE; }
    QString StrFALSE() const { return FStrFALSE; }
    void SetStrTRUE(const QString& text) { FStrTRUE = text; }
    void SetStrFALSE(const QString& text) { FStrFALSE = text; }

    TXLSReadLimits& Limits() { return FLimits; }
    const TXLSErrorManager& Errors() const { return FErrors; }
    const TXc12Manager& Manager() const { return FManager; }

protected:
    // Encrypted workbooks come as compound documents; whether they can be
    // opened depends on the platform layer.
    virtual void ReadEncrypted(const QByteArray& data) = 0;

private:
    void ReadPackage(const QByteArray& data);

    QString FFilename;
    TXLSVersion FVersion = TXLSVersion::xvExcel2007;
    QString FStrTRUE = QStringLiteral("TRUE");
    QString FStrFALSE = QStringLiteral("FALSE");
    TXLSReadLimits FLimits;
    TXLSErrorManager FErrors;
    TXc12Manager FManager;
};
