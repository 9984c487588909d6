#pragma once
// One sheet of a workbook as callers see it: its extent and the text of
// each cell.

#include "XLSTypes.h"

#include <QString>

struct TXc12DataWorksheet;
struct TXLSCell;
class TXLSBookCustom5;

class TXLSWorksheet {
public:
    TXLSWorksheet(const TXLSBookCustom5& book, const TXc12DataWorksheet& data);

    QString Name() const;
    bool IsChart() const;

    // The last row and column of the sheet's dimension, 0-based; -1 when
    // the sheet holds nothing.
    int LastRow() const;
    int LastCol() const;

    // The text of a cell as the user sees it without number formats; empty
    // for a blank cell or no cell at all, wherever it is asked for.
    QString AsString(int col, int row) const;
    TXLSCellType CellType(int col, int row) const;
    // The formula of a formula cell without the leading "="; shared
    // formulas moved to the cell. Empty for other cells.
    QString AsFormula(int col, int row) const;

private:
    const TXLSCell* Cell(int col, int row) const;
    QString StringOf(const TXLSCell& cell) const;

    const TXLSBookCustom5& FBook;
    const TXc12DataWorksheet& FData;
};
