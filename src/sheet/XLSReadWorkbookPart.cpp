/*
 * Collects the sheet entries of the workbook part in listed order. Read walks the root's children,
 * passes sheets to ReadSheets and skips the rest, warning only about names missing from
 * kSkippedWorkbookParts.
 */
#include "XLSReadWorkbookPart.h"

#include "XLSXmlText.h"

namespace {

constexpr std::string_view kSkippedWorkbookParts[] = {
    "fileVersion",     "fileSharing",        "workbookPr",        "workbookProtection",
    "bookViews",       "functionGroups",     "externalReferences", "definedNames",
    "calcPr",          "oleSize",            "customWorkbookViews", "pivotCaches",
    "smartTagPr",      "smartTagTypes",      "webPublishing",     "fileRecoveryPr",
    "webPublishObjects", "extLst"};

} // namespace

std::vector<TXLSSheetEntry> TXLSReadWorkbookPart::Read()
{
    std::vector<TXLSSheetEntry> sheets;
    OpenRoot("workbook");
    while (NextChild(1)) {
        const std::string_view name = Local();
        if (name == "sheets")
            ReadSheets(sheets);
        else
            SkipChild("workbook", kSkippedWorkbookParts);
    }
    return sheets;
}

void TXLSReadWorkbookPart::ReadSheets(std::vector<TXLSSheetEntry>& sheets)
{
    const int depth = Depth();
    while (NextChild(depth)) {
        if (Local() != "sheet") {
            SkipUnknown("sheets");
            continue;
        }
        CheckAttributes("sheet", {"name", "sheetId", "state"});
        // The check runs before the entry is added, so at most MaxSheets entries are kept and one
        // more fails the read.
        if (static_cast<int>(sheets.size()) >= FLimits.MaxSheets)
            Fail(QStringLiteral("more than %1 sheets").arg(FLimits.MaxSheets));
        TXLSSheetEntry entry;
        entry.Name = XLSAttrString(FXml.Attr("name"));
        // A sheetId that is not a number gives 0, since QString::toInt returns 0 on failure.
        entry.SheetId = XLSAttrString(FXml.Attr("sheetId")).toInt();
        // The relationship id is the one attribute of the relationships
        // vocabulary, whatever prefix the file gives it.
        for (const TXLSXmlPull::TAttr& attr : FXml.Attrs())
            if (XLSLocalName(attr.Name) == "id" && !XLSPrefix(attr.Name).empty())
                entry.RelationshipId = XLSAttrString(attr.Value);
        // When several prefixed id attributes appear, the last one wins. Without any,
        // RelationshipId stays empty.
        sheets.push_back(std::move(entry));
        // Whatever the sheet element contains is skipped unread.
        FXml.Skip();
    }
}
