/*
 * Reads rows of the tblLabels dataset: each function moves that table's cursor, then CurrentRow
 * copies the id, name and sheet of the row the cursor stands on.
 */
#include "LabelSheetRows.h"

#include "DM.h"

namespace {

TLabelSheetRow CurrentRow(TDM1& ADM)
{
    return {ADM.tblLabelsId->AsInteger(), ADM.tblLabelsName->AsString(), CurrentLabelSheet(ADM)};
}

} // namespace

std::vector<TLabelSheetRow> ReadLabelSheets(TDM1& ADM)
{
    std::vector<TLabelSheetRow> rows;
    for (ADM.tblLabels.First(); !ADM.tblLabels.Eof(); ADM.tblLabels.Next())
        rows.push_back(CurrentRow(ADM));
    return rows;
}

std::optional<TLabelSheetRow> FindLabelSheet(TDM1& ADM, int AId)
{
    // Locate moves the shared cursor, so CurrentRow below reads the row it found.
    if (!ADM.tblLabels.Locate(QStringLiteral("Id"), {AId}))
        return std::nullopt;
    return CurrentRow(ADM);
}

std::optional<TLabelSheetRow> FindLabelSheet(TDM1& ADM, const QString& AName)
{
    if (!ADM.tblLabels.Locate(QStringLiteral("Name"), {AName}, true))
        return std::nullopt;
    return CurrentRow(ADM);
}
