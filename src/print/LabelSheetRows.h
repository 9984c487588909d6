#pragma once
// The rows of the label sheet table as the print dialog and the companion
// program choose among them.

#include "LabelSheet.h"

#include <QString>

#include <optional>
#include <vector>

class TDM1;

struct TLabelSheetRow {
    int Id = 0;
    QString Name;
    TLabelSheet Sheet;
};

// Every row in table order.
std::vector<TLabelSheetRow> ReadLabelSheets(TDM1& ADM);
// The row as it is now in the table; none when it was deleted meanwhile.
std::optional<TLabelSheetRow> FindLabelSheet(TDM1& ADM, int AId);
// By name, without regard to case.
std::optional<TLabelSheetRow> FindLabelSheet(TDM1& ADM, const QString& AName);
