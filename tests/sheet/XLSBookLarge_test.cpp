// Workbooks whose parts are many times larger than what the reader holds
// of them at once still read cell for cell.

#include "SheetFixtures.h"

#include "XLSBookFMX5.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRows = 12000; // as make_fixtures.py writes them

QString expectedText(int col, int i)
{
    switch (col) {
    case 0: return QStringLiteral("Receiver %1 AB").arg(i);
    case 1: return QString::number(i * 0.25, 'g', 15); // English: a decimal point
    case 2: return i % 3 == 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: return QStringLiteral("Gatan &<> %1").arg(i);
    }
}

TEST(XLSBookLarge, EveryCellOfALargeSheetReads)
{
    TLocaleScope locale(false);
    for (const char* fixture : {"large-inline.xlsx", "large-shared.xlsx"}) {
        TXLSBookFMX5 book;
        book.SetFilename(SheetFixture(QString::fromLatin1(fixture)));
        book.Read();
        const TXLSWorksheet& sheet = book.Items(0);
        ASSERT_EQ(sheet.LastRow(), kRows - 1) << fixture;
        ASSERT_EQ(sheet.LastCol(), 4) << fixture;
        int wrong = 0;
        for (int row = 0; row < kRows; ++row) {
            for (const int col : {0, 1, 2, 4}) {
                const bool same = sheet.AsString(col, row) == expectedText(col, row + 1);
                EXPECT_TRUE(same || wrong > 0) << fixture << " col " << col << " row " << row << ": "
                                               << sheet.AsString(col, row).toStdString();
                wrong += !same;
            }
        }
        EXPECT_EQ(wrong, 0) << fixture;
        // The formula cells (stored without result) read alike in both.
        EXPECT_EQ(sheet.AsString(3, kRows - 1), sheet.AsString(3, 0)) << fixture;
    }
}

} // namespace
