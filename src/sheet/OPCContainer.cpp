/*
 * Reads the structure of a zip-based package when it is opened: the content-type table and,
 * starting at the package root, every relationship part it can reach. Relationships are stored by
 * lower-case source part name. Open creates the zip reader first, then fills the tables; a failure
 * anywhere closes the container again. Part bytes go through the zip with the per-entry limit and
 * a total budget field that Open resets and every read is given. Targets are resolved to
 * slash-separated names without a leading slash, so they match zip entries and content-type keys.
 */
#include "OPCContainer.h"

#include "XLSTypes.h"
#include "XLSXmlPull.h"
#include "XLSXmlText.h"

#include <QSet>
#include <QStringList>
#include <QUrl>

#include <deque>

namespace {

// Relationship type URIs are this prefix followed by a short kind; the strict vocabulary below
// uses another prefix for the same kinds.
const QString kTransitionalRelationships =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/");
const QString kStrictRelationships =
    QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships/");

// The folder of a part name: "xl" for "xl/workbook.xml", and empty for a name at the root such as
// "[Content_Types].xml".
QString folderOf(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : partName.left(slash);
}

// Calls `onElement` for every child of the root element of a small XML
// part, with the parser positioned on the child's start tag.
template <typename OnElement>
void forEachTopChild(std::string_view xml, const QString& partName, int maxDepth, OnElement onElement)
{
    TXLSXmlPull xmlPull(xml, partName, maxDepth);
    for (auto event = xmlPull.Next(); event != TXLSXmlPull::xeEof; event = xmlPull.Next()) {
        // Depth 1 is the root element, so only its direct children reach the callback; Skip then
        // moves past the child's whole subtree, so nested elements are never offered.
        if (event != TXLSXmlPull::xeStart || xmlPull.Depth() != 2)
            continue;
        onElement(xmlPull);
        xmlPull.Skip();
    }
}

} // namespace

bool TOPCItem::IsOfType(QStringView kind) const
{
    // Equal length plus matching prefix and suffix means Type is exactly prefix + kind. A type
    // ending "/xworksheet" ends with "worksheet" but is one character too long, so it fails.
    for (const QString& vocabulary : {kTransitionalRelationships, kStrictRelationships})
        if (Type.size() == vocabulary.size() + kind.size() && Type.startsWith(vocabulary) &&
            Type.endsWith(kind))
            return true;
    return false;
}

QString TOPCContainer::RelationshipType(QStringView kind)
{
    // Always the transitional prefix, so types written out never use the strict vocabulary, though
    // IsOfType accepts both when reading.
    return kTransitionalRelationships + kind.toString();
}

QString OPCRelationshipPartName(const QString& partName)
{
    // "xl/workbook.xml" gives folder "xl" and file "workbook.xml", hence
    // "xl/_rels/workbook.xml.rels". A root part "a.xml" first gives "/_rels/a.xml.rels", and the
    // leading slash is then dropped.
    const QString folder = folderOf(partName);
    const QString file = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    QString name = QStringLiteral("%1/_rels/%2.rels").arg(folder, file);
    if (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    return name;
}

QString OPCResolveTarget(const QString& sourceFolder, const QString& target)
{
    // Targets are percent-decoded first, so "my%20sheet.xml" names the entry "my sheet.xml".
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    // A target starting with "/" is taken from the package root; any other is relative to the
    // source part's folder.
    const QString path = decoded.startsWith(QLatin1Char('/')) ? decoded
                                                              : sourceFolder + QLatin1Char('/') + decoded;
    QStringList segments;
    // Empty segments vanish and "." is dropped; ".." pops one segment, so folder "xl/drawings"
    // with "../media/a.png" gives "xl/media/a.png". Popping above the root yields an empty name,
    // which HasPart reports as absent and ReadRelationships does not follow.
    for (const QString& segment : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (segment == QLatin1String("..")) {
            if (segments.isEmpty())
                return {};  // above the package root
            segments.removeLast();
        } else if (segment != QLatin1String(".")) {
            segments.append(segment);
        }
    }
    return segments.join(QLatin1Char('/'));
}

// Only a reference to the limits is kept, so they must outlive the container, and changes to them
// apply to later reads.
TOPCContainer::TOPCContainer(const TXLSReadLimits& limits) : FLimits(limits) {}

void TOPCContainer::Open(const QByteArray& data)
{
    if (IsOpen())
        throw EXLSError(QStringLiteral("OPC is allready open"));
    FData = data;
    // The budget is reset on each Open, so each package starts with the full MaxTotalSize for its
    // part reads.
    FBudget = FLimits.MaxTotalSize;
    try {
        // The zip reader must exist before the tables are read, since HasPart and ReadPart go
        // through it.
        FZip = std::make_unique<TXLSZip>(FData);
        ReadContentTypes();
        ReadRelationships();
    } catch (...) {
        // Close drops the half-read tables and the zip, so IsOpen is false again and Open can be
        // retried.
        Close();
        throw;
    }
}

void TOPCContainer::Close()
{
    FZip.reset();
    FData.clear();
    FRelationships.clear();
    FDefaultTypes.clear();
    FOverrideTypes.clear();
}

bool TOPCContainer::HasPart(const QString& partName) const
{
    // False while closed, and for an empty name such as a target that could not be resolved.
    return FZip && !partName.isEmpty() && FZip->Contains(partName);
}

std::unique_ptr<TXLSZip::TStream> TOPCContainer::OpenPart(const QString& partName)
{
    // Only valid while open, as FZip is used here without a check.
    return FZip->Open(partName, FLimits.MaxEntrySize, FBudget);
}

TXLSBytes TOPCContainer::ReadPart(const QString& partName)
{
    return FZip->Read(partName, FLimits.MaxEntrySize, FBudget);
}

const TOPCItems& TOPCContainer::Items(const QString& partName) const
{
    static const TOPCItems none;
    // The lookup ignores case. A part with no relationship part, or one not reached from the root,
    // gets the shared empty list.
    const auto found = FRelationships.constFind(partName.toLower());
    return found == FRelationships.constEnd() ? none : *found;
}

QString TOPCContainer::ContentType(const QString& partName) const
{
    const QString key = partName.toLower();
    // An Override for the exact part wins; otherwise the Default for the text after the last dot
    // applies, so "xl/Workbook.XML" looks up extension "xml".
    if (const auto found = FOverrideTypes.constFind(key); found != FOverrideTypes.constEnd())
        return *found;
    const qsizetype dot = key.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : FDefaultTypes.value(key.mid(dot + 1));
}

void TOPCContainer::ReadContentTypes()
{
    const QString partName = QStringLiteral("[Content_Types].xml");
    // A package without the table is still read; ContentType then returns empty for every part.
    if (!HasPart(partName))
        return;
    forEachTopChild(ReadPart(partName).View(), partName, FLimits.MaxXmlDepth, [this](TXLSXmlPull& xml) {
        const std::string_view name = XLSLocalName(xml.Name());
        const QString type = XLSAttrString(xml.Attr("ContentType"));
        // Override names are written with a leading "/", such as "/xl/workbook.xml"; resolving
        // them against the root strips it, so the keys match relationship targets.
        if (name == "Default")
            FDefaultTypes.insert(XLSAttrString(xml.Attr("Extension")).toLower(), type);
        else if (name == "Override")
            FOverrideTypes.insert(OPCResolveTarget({}, XLSAttrString(xml.Attr("PartName"))).toLower(), type);
    });
}

TOPCItems TOPCContainer::ReadRelationshipPart(const QString& relsName, const QString& sourceFolder)
{
    TOPCItems items;
    // Only Relationship children are taken. The source folder resolves relative targets, while
    // External targets are kept exactly as written.
    forEachTopChild(ReadPart(relsName).View(), relsName, FLimits.MaxXmlDepth, [&](TXLSXmlPull& xml) {
        if (XLSLocalName(xml.Name()) != "Relationship")
            return;
        TOPCItem item;
        item.Id = XLSAttrString(xml.Attr("Id"));
        item.Type = XLSAttrString(xml.Attr("Type"));
        const QString target = XLSAttrString(xml.Attr("Target"));
        // TargetMode must be exactly "External"; any other value, or none, makes the target
        // internal.
        item.External = xml.Attr("TargetMode") == "External";
        item.Target = item.External ? target : OPCResolveTarget(sourceFolder, target);
        items.push_back(std::move(item));
    });
    return items;
}

void TOPCContainer::ReadRelationships()
{
    struct TPending {
        QString Part;
        int Depth;
    };
    // Breadth-first walk from the root, which is stored as "" at depth 0. `seen` holds the
    // lower-case targets already queued, so a part reached twice, or through a cycle, is read
    // once.
    std::deque<TPending> pending{{QString(), 0}};
    QSet<QString> seen{QString()};
    qsizetype total = 0;
    while (!pending.empty()) {
        const TPending part = pending.front();
        pending.pop_front();
        const QString relsName =
            part.Part.isEmpty() ? QStringLiteral("_rels/.rels") : OPCRelationshipPartName(part.Part);
        // Parts without a relationship part get no entry, and Items falls back to the empty list
        // for them.
        if (!HasPart(relsName))
            continue;
        TOPCItems items = ReadRelationshipPart(relsName, folderOf(part.Part));
        // The count covers every relationship part read so far, so many small parts together still
        // cannot exceed MaxPackageItems.
        total += static_cast<qsizetype>(items.size());
        if (total > FLimits.MaxPackageItems)
            throw XLSDamagedFile(QStringLiteral("The package has more than %1 relationships")
                                     .arg(FLimits.MaxPackageItems));
        // Targets found at the last allowed depth are stored but not followed. With
        // MaxRelationshipDepth 2, the root queues its targets at depth 1, and their own targets
        // are kept but not queued.
        if (part.Depth + 1 < FLimits.MaxRelationshipDepth) {
            for (const TOPCItem& item : items) {
                const QString key = item.Target.toLower();
                // External and unresolvable targets have no relationship part to read.
                if (!item.External && !key.isEmpty() && !seen.contains(key)) {
                    seen.insert(key);
                    pending.push_back({item.Target, part.Depth + 1});
                }
            }
        }
        // Stored under the lower-case source name, matching the lookup in Items.
        FRelationships.insert(part.Part.toLower(), std::move(items));
    }
}
