// Moving the formula of a shared-formula cell to the cells that share it.

#include "XLSFormulaShift.h"

#include <gtest/gtest.h>

// Relative references move by the column and row offsets, while the parts marked with $ stay.
// Whole columns and rows move too, and sheet-qualified references move. Text inside string
// literals, function names and table column names stays as written. A reference moved off the
// sheet, past column XFD or row 1048576 or before A and 1, becomes #REF!, and so does a whole
// range.
TEST(XLSFormulaShift, MovesRelativeReferencesOnly)
{
    const struct {
        const char* Formula;
        int DCol, DRow;
        const char* Moved;
    } cases[] = {
        {"B6*2", 0, 1, "B7*2"},
        {"A1+B2", 2, 3, "C4+D5"},
        {"$A$1+A$1+$A1", 1, 1, "$A$1+B$1+$A2"},
        {"SUM(A1:B2)", 0, 2, "SUM(A3:B4)"},
        {"SUM(B:B)+SUM(2:3)", 1, 1, "SUM(C:C)+SUM(3:4)"},
        {"SUM($B:B)", 1, 0, "SUM($B:C)"},
        {"Sheet2!A1+'My Sheet'!B2", 1, 0, "Sheet2!B1+'My Sheet'!C2"},
        {"\"A1 stays\"&A1", 0, 1, "\"A1 stays\"&A2"},
        {"\"say \"\"A1\"\"\"&A1", 0, 1, "\"say \"\"A1\"\"\"&A2"},
        {"LOG10(A1)+ATAN2(A1,B1)", 0, 1, "LOG10(A2)+ATAN2(A2,B2)"},
        {"Table1[Col A1]+A1", 0, 1, "Table1[Col A1]+A2"},
        {"1E5+A1+1.5", 1, 0, "1E5+B1+1.5"},
        {"ABCD1+TRUE", 0, 1, "ABCD1+TRUE"},          // not a reference
        {"XFD1+A1048576", 1, 1, "#REF!+#REF!"},      // moved off the sheet
        {"A2", -1, 0, "#REF!"},
        {"A1:B2", 0, -1, "#REF!"},
        {"", 3, 3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XLSShiftFormula(QString::fromUtf8(c.Formula), c.DCol, c.DRow), QString::fromUtf8(c.Moved))
            << c.Formula;
}
