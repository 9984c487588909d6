/*
 * Reads one worksheet part into a TXc12DataWorksheet. Read finds dimension and sheetData,
 * ReadSheetData passes each row to ReadRow, and ReadRow passes each cell to ReadCell. ReadCell
 * gathers the cell's type, value, formula and inline string, then stores the cell through
 * StoreFormulaResult or StorePlain. Every stored cell goes through NewCell, which takes from a
 * cell budget shared with the caller. Cell texts are appended to FSheet.Texts and addressed by
 * 32-bit offset and length. Shared formulas and array or data-table ranges are kept per worksheet
 * so that later cells can be filled from them.
 */
#include "XLSReadWorksheet.h"

#include "XLSDate.h"
#include "XLSFormulaShift.h"
#include "XLSLargeMemory.h"
#include "XLSNumber.h"

#include <algorithm>

namespace {

// Room made in the text store before an inline string is read into it; a
// longer string still fits, the store then growing by itself.
constexpr std::size_t kInlineTextRoom = 4096;

// Children of a worksheet that carry nothing the reader needs.
constexpr std::string_view kSkippedSheetParts[] = {
    "sheetPr",        "sheetViews",         "sheetFormatPr",   "cols",
    "sheetCalcPr",    "sheetProtection",    "protectedRanges", "scenarios",
    "autoFilter",     "sortState",          "dataConsolidate", "customSheetViews",
    "mergeCells",     "phoneticPr",         "conditionalFormatting", "dataValidations",
    "hyperlinks",     "printOptions",       "pageMargins",     "pageSetup",
    "headerFooter",   "rowBreaks",          "colBreaks",       "customProperties",
    "cellWatches",    "ignoredErrors",      "smartTags",       "drawing",
    "legacyDrawing",  "legacyDrawingHF",    "drawingHF",       "picture",
    "oleObjects",     "controls",           "webPublishItems", "tableParts",
    "extLst"};

// Accepts "1", "t", "T" and "true" in any letter case. OR-ing with 0x20 lowercases ASCII letters,
// so "TRUE" matches. Everything else, "0" and empty text included, is false.
bool isTrue(std::string_view value)
{
    if (value == "1" || value == "t" || value == "T")
        return true;
    if (value.size() != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if ((value[i] | 0x20) != "true"[i])
            return false;
    return true;
}

// The leading decimal digits of a value; -1 when they do not fit.
long long leadingIndex(std::string_view value)
{
    // Reading stops at the first non-digit: "12x" gives 12, and empty text or text starting with a
    // letter gives 0.
    long long index = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            break;
        index = index * 10 + (c - '0');
        if (index > 0xFFFFFFFFLL)
            return -1;
    }
    return index;
}


} // namespace

// cellBudget is held by reference, so cells counted here also reduce what later worksheets of the
// same read may store.
TXLSReadWorksheet::TXLSReadWorksheet(TXLSPartInput xml, const QString& partName,
                                     TXc12DataWorksheet& sheet, const TXc12DataSST& sst,
                                     TXLSErrorManager& errors, const TXLSReadLimits& limits,
                                     std::int64_t& cellBudget)
    : TXLSPartReader(xml, partName, errors, limits), FSheet(sheet), FSST(sst), FCellBudget(cellBudget)
{
}

void TXLSReadWorksheet::Read()
{
    OpenRoot("worksheet");
    TXLSArea dimension;
    while (NextChild(1)) {
        const std::string_view name = Local();
        if (name == "sheetData") {
            ReadSheetData();
        } else if (name == "dimension") {
            // A dimension that cannot be read is left to the cells found.
            XLSParseAreaRef(FXml.Attr("ref"), dimension);
            FXml.Skip();
        } else {
            SkipChild("worksheet", kSkippedSheetParts);
        }
    }
    // The dimension is widened from the cell store's bounds only after Finish has been called on
    // it.
    FSheet.Cells.Finish();
    // Cells beyond a missing or too small dimension still count, so that a
    // caller walking up to LastRow sees every row that holds something.
    dimension.Include(FSheet.Cells.Bounds());
    FSheet.Dimension = dimension;
}

void TXLSReadWorksheet::ReadSheetData()
{
    const int depth = Depth();
    // Starting at -1 makes a first row without r row 0. Each later row without r follows the row
    // before it.
    int row = -1;
    while (NextChild(depth)) {
        if (Local() == "row")
            ReadRow(row);
        else
            SkipUnknown("sheetData");
    }
}

void TXLSReadWorksheet::ReadRow(int& row)
{
    CheckAttributes("row", {"r", "spans", "s", "customFormat", "ht", "hidden", "customHeight",
                            "outlineLevel", "collapsed", "thickTop", "thickBot", "ph"});
    bool hasR = false;
    const std::string_view r = FXml.Attr("r", &hasR);
    if (hasR) {
        const int number = XLSParseDigits(r);
        // Row numbers are 1-based, so values below 1, or numbers past XLS_MAX_ROW + 1, fail the
        // read.
        if (number < 1 || number - 1 > XLS_MAX_ROW)
            Fail(QStringLiteral("bad row number"));
        row = number - 1;
    } else if (++row > XLS_MAX_ROW) {
        Fail(QStringLiteral("too many rows"));
    }
    const int depth = Depth();
    // Reset for each row, so a first cell without r lands in column 0.
    int col = -1;
    while (NextChild(depth)) {
        if (Local() == "c")
            ReadCell(row, col);
        else
            SkipUnknown("row");
    }
}

void TXLSReadWorksheet::ReadCell(int row, int& col)
{
    CheckAttributes("c", {"r", "s", "t", "cm", "vm", "ph"});
    bool hasR = false;
    const std::string_view ref = FXml.Attr("r", &hasR);
    if (hasR) {
        // The reference sets col, so cells after it without r continue from its column. row is a
        // copy, so a row taken from the reference stays within this call.
        if (!XLSParseCellRef(ref, col, row))
            Fail(QStringLiteral("bad cell reference"));
    } else if (++col > XLS_MAX_COL) {
        Fail(QStringLiteral("too many cells in a row"));
    }

    bool hasType = false;
    const std::string_view type = FXml.Attr("t", &hasType);
    // The position in kKinds is cast to TCellKind, so the array order must follow that
    // enumeration. A missing t means number, and a t that is not listed stays ckUnknown.
    static constexpr std::string_view kKinds[] = {"b", "d", "n", "e", "s", "str", "inlineStr"};
    TCellKind kind = hasType ? ckUnknown : ckNumber;
    for (std::size_t i = 0; hasType && i < std::size(kKinds); ++i)
        if (XLSSameName(type, kKinds[i]))
            kind = static_cast<TCellKind>(i);
    // Taken now: the attributes may be gone once the children are read.
    const QString unknownType =
        kind == ckUnknown ? QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size())) : QString();

    bool hasValue = false;
    std::string_view value;
    bool hasInline = false;
    TTextSpan inlineText;
    TFormula formula;
    const int depth = Depth();
    while (NextChild(depth)) {
        const std::string_view name = Local();
        if (name == "v") {
            // The view lives in FValueScratch until that scratch is next used. An empty v counts
            // as no value.
            value = ReadText(FValueScratch);
            hasValue = !value.empty();
        } else if (name == "f") {
            formula = ReadFormula(col, row);
        } else if (name == "is") {
            hasInline = true;
            // The store grows through MakeTextRoom before the item is appended, so a new store is
            // advised for huge pages. The span is measured from the size before reading.
            MakeTextRoom(kInlineTextRoom);
            const std::size_t start = FSheet.Texts.size();
            ReadStringItem(false, FSheet.Texts);
            inlineText = SpanSince(start);
        } else if (name == "extLst") {
            FXml.Skip();
        } else {
            SkipUnknown("c");
        }
    }

    // A cell of unknown type is warned about. It is kept only when it has a formula, and its
    // result is then read as a number.
    if (kind == ckUnknown) {
        FErrors.Warning(XLSWARN_UNKNOWN_ELEMENT,
                        QStringLiteral("Unknown cell type %1 in %2").arg(unknownType, FXml.PartName()));
        if (!formula.Present)
            return;
        kind = ckNumber;
    }
    // A formula on a date, shared-string or inline-string cell throws EXLSError at once rather
    // than going through Fail.
    if (formula.Present) {
        if (kind == ckDate)
            throw EXLSError(QStringLiteral("Date cells not supported"));
        if (kind == ckShared || kind == ckInline)
            throw EXLSError(QStringLiteral("Unsupported type of formula cell: %1").arg(int(kind)));
        StoreFormulaResult(NewCell(col, row), kind, hasValue, value);
        // A shared child whose master has not been seen keeps empty text, so only its result is
        // stored.
        if (!formula.Text.isEmpty())
            FSheet.Formulas.insert(TXc12DataWorksheet::FormulaKey(col, row), formula.Text);
        return;
    }
    // The other cells of an array formula hold its results.
    const bool formulaResult = kind == ckBoolean || kind == ckNumber || kind == ckError || kind == ckStr;
    // A cell with a value inside a recorded array or data-table range becomes a formula result
    // with no formula text.
    if (formulaResult && hasValue && InFormulaRange(col, row)) {
        StoreFormulaResult(NewCell(col, row), kind, hasValue, value);
        return;
    }
    StorePlain(col, row, kind, hasValue, value, hasInline, inlineText);
}

TXLSReadWorksheet::TFormula TXLSReadWorksheet::ReadFormula(int col, int row)
{
    CheckAttributes("f", {"t", "aca", "ref", "dt2D", "dtr", "del1", "del2", "r1", "r2", "ca", "si", "bx"});
    // Copied: the attributes may be gone once the formula text is read.
    const std::string type(FXml.Attr("t"));
    const std::string ref(FXml.Attr("ref"));
    bool hasSi = false;
    const int si = XLSParseDigits(FXml.Attr("si", &hasSi));
    TFormula formula;
    formula.Present = true;
    formula.Text = ReadString();
    // Array and data-table formulas record their range, so the value cells inside it are stored as
    // results later.
    if (type == "array" || type == "dataTable") {
        AddRange(ref);
    } else if (type == "shared" && hasSi && si >= 0) {
        // Text makes this cell the master of group si. At most MaxFormulaRanges masters are kept,
        // and a later master with the same si replaces the earlier one.
        if (!formula.Text.isEmpty()) {
            if (FSharedFormulas.size() < FLimits.MaxFormulaRanges)
                FSharedFormulas.insert(si, {formula.Text, col, row});
        } else if (const auto master = FSharedFormulas.constFind(si); master != FSharedFormulas.constEnd()) {
            // A child takes the master's text moved by its distance: a master at B2 holding "A1"
            // gives "A3" for the child at B4.
            formula.Text = XLSShiftFormula(master->Text, col - master->Col, row - master->Row);
        }
    }
    return formula;
}

void TXLSReadWorksheet::AddRange(std::string_view ref)
{
    TXLSArea area;
    // A range that cannot be parsed, or one past MaxFormulaRanges, is dropped without a warning.
    if (!XLSParseAreaRef(ref, area) || static_cast<int>(FRanges.size()) >= FLimits.MaxFormulaRanges)
        return;
    FRanges.push_back(area);
    // Resetting the cached row makes the next lookup rebuild FActiveRanges with the new range
    // included.
    FActiveRow = -1;
}

bool TXLSReadWorksheet::InFormulaRange(int col, int row)
{
    if (FRanges.empty())
        return false;
    // The ranges covering a row are gathered and sorted by first column only when the row differs
    // from the previous call.
    if (row != FActiveRow) {
        FActiveRow = row;
        FActiveRanges.clear();
        for (const TXLSArea& area : FRanges)
            if (row >= area.Row1 && row <= area.Row2)
                FActiveRanges.push_back(area);
        std::sort(FActiveRanges.begin(), FActiveRanges.end(),
                  [](const TXLSArea& a, const TXLSArea& b) { return a.Col1 < b.Col1; });
    }
    // Ranges of one sheet do not overlap, so the last one starting at or
    // before the column is the only candidate.
    const auto after = std::upper_bound(FActiveRanges.begin(), FActiveRanges.end(), col,
                                        [](int c, const TXLSArea& area) { return c < area.Col1; });
    // With active ranges starting at columns 2 and 6, column 4 makes upper_bound point at the
    // range starting at column 6, so the range starting at column 2 is the one checked.
    return after != FActiveRanges.begin() && std::prev(after)->Contains(col, row);
}

TXLSCell& TXLSReadWorksheet::NewCell(int col, int row)
{
    // Each new cell takes one from the shared budget, and the read fails as soon as the budget
    // drops below zero.
    if (--FCellBudget < 0)
        Fail(QStringLiteral("more than %1 cells").arg(FLimits.MaxCells));
    return FSheet.Cells.Put(col, row);
}

TXLSReadWorksheet::TTextSpan TXLSReadWorksheet::SpanSince(std::size_t start)
{
    // Offsets are 32 bits; a part this large is refused before it gets here
    // unless the limits were raised beyond what the store can address.
    if (FSheet.Texts.size() > 0xFFFFFFFFu)
        Fail(QStringLiteral("too much text in one worksheet"));
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(FSheet.Texts.size() - start)};
}

void TXLSReadWorksheet::MakeTextRoom(std::size_t bytes)
{
    std::string& texts = FSheet.Texts;
    // Existing spare capacity is used as it is.
    if (texts.capacity() - texts.size() >= bytes)
        return;
    // A new store, advised before the old texts are copied in.
    std::string larger;
    // Capacity at least doubles: with capacity 4096, size 4000 and 4096 bytes wanted, max(8192,
    // 8096) gives 8192. After the swap, the old buffer is freed together with `larger`.
    larger.reserve(std::max(texts.capacity() * 2, texts.size() + bytes));
    XLSAdviseHugePages(larger.data(), larger.capacity());
    larger.append(texts);
    texts.swap(larger);
}

TXLSReadWorksheet::TTextSpan TXLSReadWorksheet::OwnText(std::string_view utf8)
{
    MakeTextRoom(utf8.size());
    const std::size_t start = FSheet.Texts.size();
    FSheet.Texts.append(utf8);
    return SpanSince(start);
}

void TXLSReadWorksheet::StoreOwnText(TXLSCell& cell, TTextSpan text)
{
    // OR-ed in, so flags already set in Small are kept.
    cell.Small |= TXLSCell::kOwnText;
    cell.Text.Offset = text.Offset;
    cell.Text.Length = text.Length;
}

void TXLSReadWorksheet::StoreFormulaResult(TXLSCell& cell, TCellKind kind, bool hasValue,
                                           std::string_view value)
{
    switch (kind) {
    case ckBoolean:
        cell.Type = TXLSCellType::xctBooleanFormula;
        // Assigning Small replaces any earlier flags, and kNoResult is added afterwards.
        cell.Small = isTrue(value);
        break;
    case ckError:
        cell.Type = TXLSCellType::xctErrorFormula;
        cell.Small = static_cast<std::uint8_t>(XLSErrorFromText(value));
        break;
    case ckStr:
        cell.Type = TXLSCellType::xctStringFormula;
        StoreOwnText(cell, OwnText(value));
        break;
    // Number results, and anything that falls through, go here. A missing value parses as 0.
    default:
        cell.Type = TXLSCellType::xctFloatFormula;
        cell.Number = XLSParseNumber(value);
        break;
    }
    // Marks a formula cell that has no cached value, as distinct from a result that is really 0 or
    // empty.
    if (!hasValue)
        cell.Small |= TXLSCell::kNoResult;
}

void TXLSReadWorksheet::StorePlain(int col, int row, TCellKind kind, bool hasValue,
                                   std::string_view value, bool hasInline, TTextSpan inlineText)
{
    const auto storeOwnString = [&](TTextSpan text) {
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctString;
        StoreOwnText(cell, text);
    };
    // An inline string lives in its is element whether or not a v is there.
    if (kind == ckInline) {
        if (hasInline || !hasValue)
            storeOwnString(inlineText);
        return;
    }
    // Without a value, a str cell becomes an empty own text with offset and length 0, and every
    // other kind becomes a blank cell.
    if (!hasValue) {
        if (kind == ckStr)
            storeOwnString({});
        else
            NewCell(col, row).Type = TXLSCellType::xctBlank;
        return;
    }
    switch (kind) {
    case ckBoolean: {
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctBoolean;
        cell.Small = isTrue(value);
        break;
    }
    case ckError: {
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctError;
        cell.Small = static_cast<std::uint8_t>(XLSErrorFromText(value));
        break;
    }
    case ckShared: {
        const long long index = leadingIndex(value);
        // An index past the table fails the read, and so does an index too large to fit, since
        // leadingIndex gives -1. Text without leading digits gives index 0.
        if (index < 0 || index >= static_cast<long long>(FSST.size()))
            Fail(QStringLiteral("cell %1%2 refers to shared string %3, which does not exist")
                     .arg(QString::fromStdString(XLSColumnLetters(col)))
                     .arg(row + 1)
                     .arg(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))));
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctString;
        cell.Index = static_cast<std::uint32_t>(index);
        break;
    }
    case ckStr:
        storeOwnString(OwnText(value));
        break;
    case ckDate: {
        double serial = 0;
        // An ISO date is stored as a serial number in a float cell, so it reads like any other
        // date cell.
        if (!XLSIsoDateToSerial(value, serial)) {
            // Keep a date we cannot convert as the text it was written as.
            storeOwnString(OwnText(value));
            break;
        }
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctFloat;
        cell.Number = serial;
        break;
    }
    // Numbers, including a missing t, are parsed by XLSParseNumber. Text that is not a number
    // gives 0.
    default: {
        TXLSCell& cell = NewCell(col, row);
        cell.Type = TXLSCellType::xctFloat;
        cell.Number = XLSParseNumber(value);
        break;
    }
    }
}
