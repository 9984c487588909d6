/*
 * Loads a workbook package into the manager: it opens the archive, reads the shared string table
 * named among the workbook's relationships, then lists the sheets from the workbook part and reads
 * each worksheet part. All sheets are added to the manager in workbook order before any is read,
 * so manager index first + i belongs to entry i. A throw part way through leaves the later sheets
 * with a name and id but no cells. One cell budget, starting at MaxCells, passes through every
 * worksheet reader in turn.
 */
#include "XLSReadXLSX.h"

#include "OPC_XLSX.h"
#include "XLSReadSST.h"
#include "XLSReadWorkbookPart.h"
#include "XLSReadWorksheet.h"

TXLSReadXLSX::TXLSReadXLSX(TXc12Manager& manager, TXLSErrorManager& errors, const TXLSReadLimits& limits)
    : FManager(manager), FErrors(errors), FLimits(limits)
{
}

void TXLSReadXLSX::LoadFromStream(const QByteArray& data)
{
    TOPC_XLSX package(FLimits);  // closes the archive on every way out
    package.Open(data);
    const TOPCItem& workbook = package.Workbook();
    // Shared strings come first because each worksheet reader is handed the filled table.
    ReadSharedStrings(package, workbook);
    ReadSheets(package, workbook);
}

void TXLSReadXLSX::ReadSharedStrings(TOPC_XLSX& package, const TOPCItem& workbook)
{
    // Only the first non-external sharedStrings relationship is read. With none, the manager's
    // table is left as it was.
    for (const TOPCItem& item : package.Items(workbook.Target)) {
        if (item.External || !item.IsOfType(u"sharedStrings"))
            continue;
        const auto xml = package.OpenPart(item.Target);
        TXLSReadSST(*xml, item.Target, FErrors, FLimits).Read(FManager.SST());
        return;
    }
}

void TXLSReadXLSX::ReadSheets(TOPC_XLSX& package, const TOPCItem& workbook)
{
    const TXLSBytes workbookXml = package.ReadPart(workbook.Target);
    const std::vector<TXLSSheetEntry> entries =
        TXLSReadWorkbookPart(workbookXml.View(), workbook.Target, FErrors, FLimits).Read();
    // The count before adding, so new sheets follow any already in the manager and entry i sits at
    // first + i.
    const int first = FManager.WorksheetCount();
    for (const TXLSSheetEntry& entry : entries) {
        TXc12DataWorksheet& sheet = FManager.AddWorksheet();
        sheet.Name = entry.Name;
        sheet.SheetId = entry.SheetId;
    }

    const TOPCItems& items = package.Items(workbook.Target);
    // A single budget for the whole workbook: each reader gets it by reference and leaves behind
    // what is left for the next sheet.
    std::int64_t cellBudget = FLimits.MaxCells;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The sheet is matched to its relationship by id, with a linear search per sheet.
        const auto found = std::find_if(items.begin(), items.end(), [&](const TOPCItem& item) {
            return item.Id == entries[i].RelationshipId;
        });
        // A sheet without a relationship stops the whole load; sheets read before it keep their
        // cells.
        if (found == items.end())
            throw EXLSError(QStringLiteral("Can not find worksheet in OPC"));
        TXc12DataWorksheet& sheet = FManager.Worksheet(first + static_cast<int>(i));
        // A chart sheet is only flagged, and its part is never opened.
        if (found->IsOfType(u"chartsheet")) {
            sheet.IsChart = true;  // a chart has no cells
            continue;
        }
        // An external target or any type other than worksheet and chartsheet is an error.
        if (!found->IsOfType(u"worksheet") || found->External)
            throw EXLSError(QStringLiteral("OPC Item is not of excpected type: ") +
                            TOPCContainer::RelationshipType(u"worksheet"));
        const auto xml = package.OpenPart(found->Target);
        TXLSReadWorksheet(*xml, found->Target, sheet, FManager.SST(), FErrors, FLimits, cellBudget).Read();
    }
}
