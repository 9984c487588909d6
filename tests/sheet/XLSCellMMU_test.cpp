// The cell store: cells put in any order, and put again at the same place,
// are found where they belong once reading has finished.

#include "XLSCellMMU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct TPlace {
    int Col;
    int Row;
};

} // namespace

TEST(XLSCellMMU, CellsInAnyOrderAreFoundAndTheLastPutCounts)
{
    // Enough cells for several large chunks, blocks filled in turns so that
    // their arrays are moved while other blocks grow, and repeated places.
    constexpr int kCols = 40;
    constexpr int kRows = 10000;
    std::vector<TPlace> places;
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            places.push_back({col, row});
    std::shuffle(places.begin(), places.end(), std::mt19937(7));
    for (int row = 0; row < kRows; row += 7)
        places.push_back({row % kCols, row});  // written twice: the second counts

    TXLSCellMMU cells;
    for (std::size_t i = 0; i < places.size(); ++i)
        cells.Put(places[i].Col, places[i].Row).Number = static_cast<double>(i);
    cells.Finish();

    std::vector<double> expected(static_cast<std::size_t>(kRows) * kCols);
    for (std::size_t i = 0; i < places.size(); ++i)
        expected[static_cast<std::size_t>(places[i].Row) * kCols + static_cast<std::size_t>(places[i].Col)] =
            static_cast<double>(i);
    int wrong = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            const TXLSCell* cell = cells.Find(col, row);
            const double want = expected[static_cast<std::size_t>(row) * kCols + static_cast<std::size_t>(col)];
            wrong += !cell || cell->Col != col || cell->Number != want;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(cells.Find(kCols, 0), nullptr);
    EXPECT_EQ(cells.Find(0, kRows), nullptr);
    EXPECT_EQ(cells.Bounds().Col2, kCols - 1);
    EXPECT_EQ(cells.Bounds().Row2, kRows - 1);
}
