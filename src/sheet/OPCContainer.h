#pragma once
// An Open Packaging Conventions package: a zip archive whose parts are
// found through relationships. Opening reads the content types and the
// whole relationship tree, breadth first and each part once, so a package
// whose relationships point in circles still ends.

#include "XLSReadLimits.h"
#include "XLSZip.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

// One relationship of a part (or of the package root).
struct TOPCItem {
    QString Id;
    QString Type;    // full relationship type URI
    QString Target;  // resolved part name without a leading "/"; external: as written
    bool External = false;

    // Whether Type is the relationship type `kind` (e.g. "worksheet") of
    // the transitional or the strict vocabulary.
    bool IsOfType(QStringView kind) const;
};

using TOPCItems = std::vector<TOPCItem>;

class TOPCContainer {
public:
    // Relationship types are written in the transitional vocabulary.
    static QString RelationshipType(QStringView kind);

    explicit TOPCContainer(const TXLSReadLimits& limits);
    virtual ~TOPCContainer() = default;

    // Throws "OPC is allready open" when called twice without Close.
    void Open(const QByteArray& data);
    void Close();
    bool IsOpen() const { return FZip != nullptr; }

    // The relationships of a part; "" is the package root.
    const TOPCItems& Items(const QString& partName) const;
    // The content type of a part, empty when the package does not say.
    QString ContentType(const QString& partName) const;
    // The unpacked bytes of a part, within the read limits.
    TXLSBytes ReadPart(const QString& partName);
    // The same, unpacked piece by piece while it is read.
    std::unique_ptr<TXLSZip::TStream> OpenPart(const QString& partName);
    bool HasPart(const QString& partName) const;

private:
    void ReadContentTypes();
    void ReadRelationships();
    TOPCItems ReadRelationshipPart(const QString& relsName, const QString& sourceFolder);

    const TXLSReadLimits& FLimits;
    std::int64_t FBudget = 0;
    QByteArray FData;
    std::unique_ptr<TXLSZip> FZip;
    QHash<QString, TOPCItems> FRelationships;   // by lower-case part name
    QHash<QString, QString> FDefaultTypes;      // by lower-case extension
    QHash<QString, QString> FOverrideTypes;     // by lower-case part name
};

// "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels"
QString OPCRelationshipPartName(const QString& partName);
// A relationship target resolved against the folder of its source part.
QString OPCResolveTarget(const QString& sourceFolder, const QString& target);
