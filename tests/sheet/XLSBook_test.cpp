// Reading whole workbooks through the interface the application uses.

#include "SheetFixtures.h"

#include "XLSBookFMX5.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

#include <random>

namespace {

// One cell to check, by reference, with the text AsString must give in each locale; in every case
// shown the two texts differ only in the decimal separator.
struct TCellCase {
    const char* Cell;   // A1 style
    const char* English;
    const char* Swedish;
};

// Reads the letters as a base-26 number with A=1 and no zero digit, then subtracts one, giving
// zero-based places: "K55" gives col 11-1=10 and row 55-1=54, and "AA1" gives 1*26+1-1=26. Only
// upper-case letters count, and the first other character ends the column part.
void cellPosition(const char* ref, int& col, int& row)
{
    col = 0;
    while (*ref >= 'A' && *ref <= 'Z')
        col = col * 26 + (*ref++ - 'A' + 1);
    --col;
    // atoi reads the digits after the letters; without digits it gives 0, so the row becomes -1.
    row = std::atoi(ref) - 1;
}

// Turns the A1 reference into zero-based column and row, then reads through AsString, which takes
// the column first.
QString textAt(const TXLSWorksheet& sheet, const char* ref)
{
    int col = 0;
    int row = 0;
    cellPosition(ref, col, row);
    return sheet.AsString(col, row);
}

// Reads the fixture twice, once with the English and once with the Swedish locale active, and
// compares every case against the matching column.
void expectCells(const QString& fixture, const std::vector<TCellCase>& cases)
{
    for (const bool swedish : {false, true}) {
        // The scope lasts until the end of this pass, so both the Read and all AsString calls of
        // one pass run under the same locale.
        TLocaleScope locale(swedish);
        // A fresh book each pass, so nothing read under the other locale remains.
        TXLSBookFMX5 book;
        book.SetFilename(SheetFixture(fixture));
        book.Read();
        for (const TCellCase& c : cases)
            EXPECT_EQ(textAt(book.Items(0), c.Cell), QString::fromUtf8(swedish ? c.Swedish : c.English))
                << fixture.toStdString() << " " << c.Cell << (swedish ? " (sv)" : " (en)");
    }
}

// Gives the message of the EXLSError that Read throws, or "(no error)" when Read returns normally;
// any other exception type goes on to the caller. The book is passed in so the caller can lower
// its Limits first and check Count and Items afterwards.
QString readFailure(const QString& fixture, TXLSBookFMX5& book)
{
    book.SetFilename(SheetFixture(fixture));
    try {
        book.Read();
    } catch (const EXLSError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

// A plain workbook: its two sheets, its version, the extent of the first sheet and an empty error
// list.
TEST(XLSBook, LanguageTableWrittenByOpenpyxl)
{
    TXLSBookFMX5 book;
    book.SetFilename(SheetFixture("basic.xlsx"));
    book.Read();
    ASSERT_EQ(book.Count(), 2);
    EXPECT_EQ(book.Version(), TXLSVersion::xvExcel2007);
    const TXLSWorksheet& sheet = book.Items(0);
    EXPECT_EQ(sheet.Name(), "Languages");
    // Zero-based: row 54 and column 10 are cell K55, the last cell, which
    // CellTextsOfOpenpyxlValues reads as "end".
    EXPECT_EQ(sheet.LastRow(), 54);
    EXPECT_EQ(sheet.LastCol(), 10);
    EXPECT_EQ(book.Items(1).AsString(0, 0), "second");
    // Reading this fixture must produce no warnings at all.
    EXPECT_TRUE(book.Errors().Items().empty());
}

// Numbers come out as general text with the active locale's decimal separator and an E exponent
// without a plus sign; dates and percentages are not formatted. Places without a cell, even far
// outside the sheet, give an empty text rather than failing.
TEST(XLSBook, CellTextsOfOpenpyxlValues)
{
    expectCells("basic.xlsx",
                {
                    {"A5", "1", "1"},
                    {"B4", "English", "English"},
                    {"K55", "end", "end"},
                    {"B1", "  Oslo ", "  Oslo "},  // inline, spaces preserved
                    {"C1", "1.5", "1,5"},
                    {"D1", "1.23456789012346E15", "1,23456789012346E15"},
                    {"E1", "1E-5", "1E-5"},
                    {"F1", "1.5E20", "1,5E20"},
                    {"G1", "TRUE", "TRUE"},
                    {"H1", "FALSE", "FALSE"},
                    {"I1", "#NUM!", "#NUM!"},
                    {"J1", "45292", "45292"},       // a date gives its serial number
                    {"K1", "0.25", "0,25"},         // no percent format applied
                    {"A2", "12345", "12345"},
                    {"B2", "-2.5", "-2,5"},
                    {"C2", "0.0001", "0,0001"},
                    {"D2", "0.3", "0,3"},
                    {"E2", "", ""},                 // formula written without a result
                    {"F2", "#DIV/0!", "#DIV/0!"},
                    {"G2", "line1\nline2", "line1\nline2"},
                    {"H2", "tab\there", "tab\there"},
                    {"I2", "45292.5", "45292,5"},
                    {"J2", "ÅÄÖ åäö", "ÅÄÖ åäö"},
                    {"K2", "100000000000000", "100000000000000"},
                    {"A3", "", ""},                 // no cell
                    {"Z999", "", ""},               // outside the dimension
                });
}

// cells.xlsx holds one cell for each way a cell's type and value can be written; numbers that
// cannot be parsed, or that lie beyond the range of a double, read as "0", as in the
// XLSParseNumber cases.
TEST(XLSBook, EveryCellTypeRule)
{
    expectCells("cells.xlsx",
                {
                    {"A1", "1.5E20", "1,5E20"},
                    {"B1", "1.5E20", "1,5E20"},
                    {"C1", "0", "0"},            // exponent without digits
                    {"D1", "-0.0005", "-0,0005"},
                    {"E1", "0", "0"},
                    {"F1", "0", "0"},
                    {"G1", "0", "0"},            // below the smallest double
                    {"H1", "0", "0"},            // beyond the largest double
                    {"I1", "0", "0"},
                    {"J1", "", ""},              // blank cell with a style
                    {"A2", "TRUE", "TRUE"},
                    {"B2", "TRUE", "TRUE"},
                    {"C2", "TRUE", "TRUE"},
                    {"D2", "TRUE", "TRUE"},
                    {"E2", "FALSE", "FALSE"},
                    {"F2", "FALSE", "FALSE"},
                    {"G2", "#N/A", "#N/A"},
                    {"H2", "#GETTING_DATA", "#GETTING_DATA"},
                    {"I2", "_ERROR_ERROR_", "_ERROR_ERROR_"},
                    {"A3", "Oslo", "Oslo"},      // trimmed without xml:space
                    {"B3", "  Oslo ", "  Oslo "},
                    {"C3", "Fet och smal ", "Fet och smal "},
                    {"D3", "a\r\nb", "a\r\nb"},
                    {"E3", "Fyra", "Fyra"},      // leading digits of the index
                    {"F3", "", ""},
                    {"G3", "Oslo", "Oslo"},      // no digits: index 0
                    {"H3", "R&D <AB> åä", "R&D <AB> åä"},
                    {"I3", "_x0041_ and _x000D_", "_x0041_ and _x000D_"},
                    {"J3", "tab", "tab"},
                    {"A4", "  inline ", "  inline "},
                    {"B4", "  kept ", "  kept "},
                    {"C4", "Rich text", "Rich text"},
                    {"D4", "from is", "from is"},
                    {"E4", "", ""},
                    {"F4", "a&b\tc", "a&b\tc"},
                    {"G4", "", ""},
                    {"H4", "45292", "45292"},
                    {"I4", "45292.5", "45292,5"},
                    {"J4", "someday", "someday"},
                    {"A5", "2", "2"},
                    {"B5", "ab", "ab"},
                    {"C5", "TRUE", "TRUE"},
                    {"D5", "#DIV/0!", "#DIV/0!"},
                    {"E5", "", ""},
                    {"F5", "", ""},
                    {"A7", "6", "6"},
                    {"D6", "12", "12"},
                    {"B9", "2", "2"},
                    {"B10", "x", "x"},
                    {"A12", "1", "1"},
                    {"B12", "2", "2"},
                    {"A14", "1", "1"},
                    {"C14", "33", "33"},         // the later of two cells at one place
                    {"A15", "7", "7"},
                    {"B16", "16", "16"},         // a row without a number follows the last
                });
}

// Formula cells report the type of their stored result in its formula variant, and AsFormula gives
// the formula text. Only A6 stores B6*2; A7 and A8 share it and read it moved one and two rows
// down. Cells inside the array range keep a formula type but have no formula text of their own.
TEST(XLSBook, FormulaCellsKeepTypeAndSharedFormulasAreMoved)
{
    TXLSBookFMX5 book;
    book.SetFilename(SheetFixture("cells.xlsx"));
    book.Read();
    const TXLSWorksheet& sheet = book.Items(0);
    const struct {
        int Col, Row;
        TXLSCellType Type;
        const char* Formula;
    } cases[] = {
        {0, 4, TXLSCellType::xctFloatFormula, "1+1"},
        {1, 4, TXLSCellType::xctStringFormula, "\"a\"&\"b\""},
        {2, 4, TXLSCellType::xctBooleanFormula, "TRUE()"},
        {3, 4, TXLSCellType::xctErrorFormula, "1/0"},
        {0, 5, TXLSCellType::xctFloatFormula, "B6*2"},
        {0, 6, TXLSCellType::xctFloatFormula, "B7*2"},
        {0, 7, TXLSCellType::xctFloatFormula, "B8*2"},
        {3, 5, TXLSCellType::xctFloatFormula, "$B$6+C6+SUM(C:C)"},
        {1, 8, TXLSCellType::xctFloatFormula, ""},    // inside the array range
        {1, 9, TXLSCellType::xctStringFormula, ""},
        {2, 8, TXLSCellType::xctFloat, ""},           // beside it
        {0, 2, TXLSCellType::xctString, ""},
        {9, 0, TXLSCellType::xctBlank, ""},
        {1, 0, TXLSCellType::xctFloat, ""},
        {0, 1, TXLSCellType::xctBoolean, ""},
        {6, 1, TXLSCellType::xctError, ""},
        {0, 10, TXLSCellType::xctNone, ""},
    };
    for (const auto& c : cases) {
        // Cells without a formula, and places without a cell (A11 gives xctNone), must give an
        // empty formula text.
        EXPECT_EQ(sheet.CellType(c.Col, c.Row), c.Type) << c.Col << "," << c.Row;
        EXPECT_EQ(sheet.AsFormula(c.Col, c.Row), QString::fromUtf8(c.Formula)) << c.Col << "," << c.Row;
    }
}

// Unknown elements and attributes do not stop the read; each becomes one warning with code 2001
// that names the element or attribute, its parent element and the part.
TEST(XLSBook, UnknownElementsAndAttributesAreWarnings)
{
    TXLSBookFMX5 book;
    book.SetFilename(SheetFixture("cells.xlsx"));
    book.Read();
    QStringList texts;
    for (const TXLSErrorItem& item : book.Errors().Items()) {
        EXPECT_EQ(item.Code, 2001);
        texts << item.Text;
    }
    const QString sheet = QStringLiteral(" in xl/worksheets/sheet1.xml");
    EXPECT_TRUE(texts.contains("Unknown element <mystery> in <worksheet>" + sheet)) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("Unknown element <bogus> in <c>" + sheet));
    EXPECT_TRUE(texts.contains("Unknown attribute foo of <c>" + sheet));
    // Exactly three: any other warning from this fixture would also fail the test.
    EXPECT_EQ(texts.size(), 3);
}

// Sheet extents for unusual layouts: LastRow and LastCol are -1 for a sheet without cells, and a
// single cell at the far corner gives the largest row and column indices an xlsx sheet can
// address.
TEST(XLSBook, SheetLayouts)
{
    const struct {
        const char* Fixture;
        int Count, LastRow, LastCol;
        bool FirstIsChart;
        const char* FirstCell;
    } cases[] = {
        // a part without a dimension still shows its cells to row loops
        {"nodim.xlsx", 1, 2, 2, false, "r0"},
        {"smalldim.xlsx", 1, 2, 2, false, "1"},
        {"emptysheet.xlsx", 1, -1, -1, false, ""},
        {"farcell.xlsx", 1, 1048575, 16383, false, ""},
        {"chartfirst.xlsx", 2, -1, -1, true, ""},
        {"prefixed.xlsx", 1, 0, 0, false, "42"},
    };
    for (const auto& c : cases) {
        TXLSBookFMX5 book;
        book.SetFilename(SheetFixture(c.Fixture));
        book.Read();
        ASSERT_EQ(book.Count(), c.Count) << c.Fixture;
        const TXLSWorksheet& first = book.Items(0);
        EXPECT_EQ(first.LastRow(), c.LastRow) << c.Fixture;
        EXPECT_EQ(first.LastCol(), c.LastCol) << c.Fixture;
        EXPECT_EQ(first.IsChart(), c.FirstIsChart) << c.Fixture;
        // A1 of the first item, or an empty text when it holds no cell.
        EXPECT_EQ(first.AsString(0, 0), c.FirstCell) << c.Fixture;
    }
    // The chart stays at index 0 under its own name, so the worksheet after it is reached at index
    // 1.
    TXLSBookFMX5 book;
    book.SetFilename(SheetFixture("chartfirst.xlsx"));
    book.Read();
    EXPECT_EQ(book.Items(0).Name(), "Chart");
    EXPECT_EQ(book.Items(1).AsString(1, 2), "6");
}

// Every failure must surface as EXLSError with the given message and leave the book with no sheets
// at all.
TEST(XLSBook, FailuresGiveTheirMessageAndLeaveNoWorksheets)
{
    const QString worksheetType =
        QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
    const struct {
        const char* Fixture;
        QString Message;  // a message ending in "..." is compared by its start
    } cases[] = {
        {"notzip.xlsx", "XLSX File read error."},
        {"rtf.xlsx", "XLSX File read error."},
        {"empty.xlsx", "XLSX File read error."},
        {"encrypted.xlsx", "FMX do not support encryption"},
        {"noworkbook.xlsx", "Can not find workbook in OPC"},
        {"twoworkbooks.xlsx", "More than one workbook in OPC"},
        {"nosheetrel.xlsx", "Can not find worksheet in OPC"},
        {"wrongreltype.xlsx", "OPC Item is not of excpected type: " + worksheetType},
        {"formula_d.xlsx", "Date cells not supported"},
        {"formula_s.xlsx", "Unsupported type of formula cell: 4"},
        {"formula_inline.xlsx", "Unsupported type of formula cell: 6"},
        {"truncated.xlsx", "XLSX File read error. The zip archive cannot be opened..."},
        {"missingpart.xlsx", "XLSX File read error. The part xl/worksheets/sheet1.xml is missing"},
        {"docx.xlsx", "XLSX File read error. The package holds no spreadsheet workbook but "
                      "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
        {"doctype.xlsx", "XLSX File read error. xl/worksheets/sheet1.xml: document type declarations "
                         "are not accepted at byte 0"},
        {"badsst.xlsx", "XLSX File read error. xl/worksheets/sheet1.xml: cell A1 refers to shared "
                        "string 5, which does not exist..."},
        {"badref.xlsx", "XLSX File read error. xl/worksheets/sheet1.xml: bad cell reference..."},
        {"badxml.xlsx", "XLSX File read error. xl/worksheets/sheet1.xml: end tag does not match..."},
        {"missing-file.xlsx", "Cannot open file \"..."},
    };
    for (const auto& c : cases) {
        TXLSBookFMX5 book;
        const QString message = readFailure(c.Fixture, book);
        // A message ending in three dots is checked only up to the dots, by prefix; all others
        // must match in full.
        if (c.Message.endsWith("..."))
            EXPECT_TRUE(message.startsWith(c.Message.chopped(3))) << c.Fixture << ": " << message.toStdString();
        else
            EXPECT_EQ(message, c.Message) << c.Fixture;
        // Neither sheets read before the failure nor the sheet a new book starts with may remain.
        EXPECT_EQ(book.Count(), 0) << c.Fixture;
        EXPECT_THROW(book.Items(0), std::out_of_range) << c.Fixture;
    }
}

// Names ending in .xls or .XLM, in either letter case, are not read: Read returns normally, the
// version is xvExcel97 and there are no sheets.
TEST(XLSBook, OldBinaryNamesAreAcceptedWithoutReading)
{
    for (const char* name : {"CMR_Languages.xls", "Old.XLM"}) {
        TXLSBookFMX5 book;
        book.SetFilename(SheetFixture(name));
        EXPECT_NO_THROW(book.Read()) << name;
        EXPECT_EQ(book.Version(), TXLSVersion::xvExcel97);
        EXPECT_EQ(book.Count(), 0);
        try {
            book.Items(0);
            ADD_FAILURE() << "no index error";
        } catch (const std::out_of_range& e) {
            // The index that was asked for appears in parentheses in the message.
            EXPECT_STREQ(e.what(), "List index out of bounds (0)");
        }
    }
}

// A new book starts with one sheet without cells; each Read replaces all sheets, so reading
// basic.xlsx (2 sheets) and then nodim.xlsx leaves exactly 1.
TEST(XLSBook, NewWorkbookHasOneEmptySheetAndReadReplacesIt)
{
    TXLSBookFMX5 book;
    ASSERT_EQ(book.Count(), 1);
    EXPECT_EQ(book.Items(0).LastRow(), -1);
    EXPECT_EQ(book.Items(0).AsString(0, 0), "");
    book.SetFilename(SheetFixture("basic.xlsx"));
    book.Read();
    book.SetFilename(SheetFixture("nodim.xlsx"));
    book.Read();
    ASSERT_EQ(book.Count(), 1);
    EXPECT_EQ(book.Items(0).AsString(0, 0), "r0");
    // A request for 300 sheets gives 255, so Clear caps the count.
    book.Clear(300);
    EXPECT_EQ(book.Count(), 255);
}

// Each case lowers one limit through Limits() before reading, and the failure message must start
// with the given text.
TEST(XLSBook, LimitsRefuseOversizedContent)
{
    const struct {
        const char* Fixture;
        void (*Lower)(TXLSReadLimits&);
        const char* Message;
    } cases[] = {
        {"bomb.xlsx", [](TXLSReadLimits& l) { l.MaxEntrySize = 1 << 20; },
         "XLSX File read error. The part xl/worksheets/sheet1.xml unpacks to more than 1048576 bytes"},
        {"bomb.xlsx", [](TXLSReadLimits& l) { l.MaxTotalSize = 1 << 20; },
         "XLSX File read error. The part xl/worksheets/sheet1.xml unpacks to more than"},
        {"basic.xlsx", [](TXLSReadLimits& l) { l.MaxCells = 10; },
         "XLSX File read error. xl/worksheets/sheet1.xml: more than 10 cells"},
        {"basic.xlsx", [](TXLSReadLimits& l) { l.MaxSheets = 1; },
         "XLSX File read error. xl/workbook.xml: more than 1 sheets"},
        {"basic.xlsx", [](TXLSReadLimits& l) { l.MaxFileSize = 100; },
         "XLSX File read error. The file is larger than 100 bytes"},
        {"cells.xlsx", [](TXLSReadLimits& l) { l.MaxXmlDepth = 5; },
         "XLSX File read error. xl/worksheets/sheet1.xml: elements nested too deeply"},
    };
    for (const auto& c : cases) {
        TXLSBookFMX5 book;
        c.Lower(book.Limits());
        // The streamed second readFailure runs only when the expectation fails, to put the actual
        // message in the report.
        EXPECT_TRUE(readFailure(c.Fixture, book).startsWith(c.Message)) << readFailure(c.Fixture, book).toStdString();
    }
    TXLSBookFMX5 book;
    // The same bomb.xlsx that the lowered limits refuse reads with the defaults.
    EXPECT_EQ(readFailure("bomb.xlsx", book), "(no error)");  // within the default limits
}

// Damaged copies of a valid workbook, read from memory, may only fail with EXLSError, and must
// then leave no sheets.
TEST(XLSBook, DamagedBytesNeverCrash)
{
    QFile file(SheetFixture("cells.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    // A fixed seed damages the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20240101);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        if (round % 5 == 4) {  // random bytes behind a zip signature, up to a few megabytes
            // The length is 4 to 65539 bytes, and in the last round (299, also a fifth round) 4
            // bytes to just over 8 MiB.
            bytes.resize(static_cast<qsizetype>(random() % (round == 299 ? 8u << 20 : 65536u)) + 4);
            for (char& byte : bytes)
                byte = static_cast<char>(random());
        }
        // Every third round cuts the data to a random length below the size of the valid file.
        if (round % 3 == 0)
            bytes.truncate(static_cast<qsizetype>(random() % static_cast<unsigned>(good.size())));
        // Between 1 and 8 bytes are overwritten, going by round % 8.
        for (int flips = 1 + round % 8; flips > 0; --flips)
            bytes[static_cast<qsizetype>(random() % static_cast<unsigned>(bytes.size()))] =
                static_cast<char>(random());
        // Odd rounds begin with the zip signature again, whatever the steps above did to the first
        // bytes.
        if (round % 2)
            bytes.replace(0, 4, "PK\x03\x04");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TXLSBookFMX5 book;
        try {
            book.LoadFromStream(buffer, true);
            // Whatever was read is also queried: column A of each sheet, up to row 20 or its last
            // row.
            for (int i = 0; i < book.Count(); ++i)
                for (int row = 0; row <= std::min(book.Items(i).LastRow(), 20); ++row)
                    book.Items(i).AsString(0, row);
        } catch (const EXLSError&) {
            EXPECT_EQ(book.Count(), 0);
        }
    }
}
