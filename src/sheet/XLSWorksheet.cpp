/*
 * Answers queries about one sheet from its data record and the book, without reading anything
 * itself. Cells are looked up by column and row, and formulas come from the sheet's formula table
 * by key. A string comes from the sheet's own text store or from the book's shared string table.
 * Cell text also depends on the book for the TRUE/FALSE words and on the current locale for the
 * decimal point.
 */
#include "XLSWorksheet.h"

#include "XLSBook5.h"
#include "XLSNumber.h"
#include "Xc12Manager.h"

#include <QLocale>

TXLSWorksheet::TXLSWorksheet(const TXLSBookCustom5& book, const TXc12DataWorksheet& data)
    : FBook(book), FData(data)
{
}

QString TXLSWorksheet::Name() const { return FData.Name; }
bool TXLSWorksheet::IsChart() const { return FData.IsChart; }
// Row2 of the stored dimension, which the reader fills in.
int TXLSWorksheet::LastRow() const { return FData.Dimension.Row2; }
int TXLSWorksheet::LastCol() const { return FData.Dimension.Col2; }

const TXLSCell* TXLSWorksheet::Cell(int col, int row) const
{
    return FData.Cells.Find(col, row);
}

TXLSCellType TXLSWorksheet::CellType(int col, int row) const
{
    const TXLSCell* cell = Cell(col, row);
    // No stored cell gives xctNone, which differs from xctBlank, a cell stored without a value.
    return cell ? cell->Type : TXLSCellType::xctNone;
}

QString TXLSWorksheet::AsFormula(int col, int row) const
{
    // QHash::value yields an empty QString for a key with no formula.
    return FData.Formulas.value(TXc12DataWorksheet::FormulaKey(col, row));
}

QString TXLSWorksheet::StringOf(const TXLSCell& cell) const
{
    // The kOwnText flag marks UTF-8 bytes in the sheet's text store at Offset for Length bytes.
    // Without it, Index selects an entry of the shared string table.
    if (cell.Small & TXLSCell::kOwnText)
        return QString::fromUtf8(FData.Texts.data() + cell.Text.Offset, static_cast<qsizetype>(cell.Text.Length));
    const TXc12DataSST& table = FBook.Manager().SST();
    // An index past the table gives an empty string instead of reading outside it.
    return cell.Index < table.size() ? table[cell.Index] : QString();
}

QString TXLSWorksheet::AsString(int col, int row) const
{
    const TXLSCell* cell = Cell(col, row);
    // A formula cell flagged kNoResult has no stored value, so it shows empty whatever its type.
    if (!cell || (cell->Small & TXLSCell::kNoResult))
        return {};
    switch (cell->Type) {
    case TXLSCellType::xctBoolean:
    case TXLSCellType::xctBooleanFormula:
        // Any nonzero small value counts as TRUE, in the book's words for TRUE and FALSE.
        return cell->SmallValue() ? FBook.StrTRUE() : FBook.StrFALSE();
    case TXLSCellType::xctError:
    case TXLSCellType::xctErrorFormula:
        // For error cells the small value is the TXc12CellError code.
        return XLSErrorText(static_cast<TXc12CellError>(cell->SmallValue()));
    case TXLSCellType::xctString:
    case TXLSCellType::xctStringFormula:
        return StringOf(*cell);
    case TXLSCellType::xctFloat:
    case TXLSCellType::xctFloatFormula:
        // The locale's decimal point is passed in, so the separator follows the user's settings.
        return XLSNumberToText(cell->Number, QLocale().decimalPoint());
    default:
        // Blank cells and any other type give empty text.
        return {};
    }
}
