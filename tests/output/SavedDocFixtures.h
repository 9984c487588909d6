#pragma once
// Document files and index rows for the saved-documents tests: a data
// folder with the three document folders, files of both versions written
// byte by byte as the program and its predecessor wrote them.

#include "RegisterTestSupport.h"
#include "SavedDocList.h"

#include <QDateTime>
#include <QList>
#include <QPair>

using TFormFields = QList<QPair<QString, QString>>; // control name, text (already escaped)

// A version-5 file: UTF-8 with byte-order mark, metadata and page1.
QByteArray Version5File(const TFormFields& AFields, const QString& ADocType = QStringLiteral("waybill"));
// A version-5 file with its metadata but no page.
QByteArray Version5FileWithoutPage();
// A version-3 file: Windows-1252 text, RECORDS with METADATA and PAGE1.
QByteArray Version3File(const TFormFields& AFields);

class SavedDocTest : public RegisterTest {
protected:
    // The folder of a document type, with a trailing "/".
    QString Folder(TLNotaDocType AType) const;
    TDbTable& Table(TLNotaDocType AType) const;
    // The three types as the main window hands them over.
    std::vector<TSavedDocsSource> Sources() const;
    // An index row; with file content, its file too. Returns the row's Id.
    int AddDoc(TLNotaDocType AType, const QString& ANumber, const QDateTime& ADate,
               const QByteArray* AContent = nullptr);
    QString FilePath(TLNotaDocType AType, const QString& ANumber) const;
};
