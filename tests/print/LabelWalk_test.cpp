// The walk of labels over sheets: from the first unused position, row by
// row, a new sheet only while labels remain, and the next free position
// afterwards.
#include "LabelWalk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WalkCase {
    const char* name;
    int rows, cols, next, count;
    const char* places; // "sheet:position" per label, positions from 1
    int nextAfter;
    bool beyond;
};

std::string Places(const TLabelWalk& AWalk, int ACols)
{
    std::string text;
    for (const TLabelPlace& place : AWalk.Places) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(place.Sheet) + ':' + std::to_string((place.Row - 1) * ACols + place.Col);
    }
    return text;
}

class LabelWalkCases : public ::testing::TestWithParam<WalkCase> {};

TEST_P(LabelWalkCases, PlacesEveryLabelOnTheNextPosition)
{
    const WalkCase& c = GetParam();
    const TLabelWalk walk = WalkLabels(c.rows, c.cols, c.next, c.count);
    EXPECT_EQ(Places(walk, c.cols), c.places);
    EXPECT_EQ(walk.NextOnSheet, c.nextAfter);
    EXPECT_EQ(walk.StartBeyondSheet, c.beyond);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, LabelWalkCases,
    ::testing::Values(
        // 3 x 8 from position 23: two on the first sheet, three on a new one.
        WalkCase{"small_labels_from_23", 8, 3, 23, 5, "0:23 0:24 1:1 1:2 1:3", 4, false},
        // Two labels fill a sheet of two: no new page, the next run at 1.
        WalkCase{"full_sheet_resets", 2, 1, 1, 2, "0:1 0:2", 1, false},
        // 2 x 3 from 4: nine labels end exactly at the end of the second sheet.
        WalkCase{"nine_on_two_sheets", 3, 2, 4, 9, "0:4 0:5 0:6 1:1 1:2 1:3 1:4 1:5 1:6", 1, false},
        WalkCase{"tenth_opens_a_third", 3, 2, 4, 10, "0:4 0:5 0:6 1:1 1:2 1:3 1:4 1:5 1:6 2:1", 2, false},
        // "STE x 2" from position 2 with seven labels.
        WalkCase{"ste_from_2", 1, 2, 2, 7, "0:2 1:1 1:2 2:1 2:2 3:1 3:2", 1, false},
        // A position beyond the sheet starts a fresh sheet at 1.
        WalkCase{"start_beyond_sheet", 1, 2, 9, 1, "0:1", 2, true},
        WalkCase{"no_labels", 1, 2, 2, 0, "", 2, false},
        // A stored position below 1 is the first one.
        WalkCase{"position_below_one", 1, 2, 0, 1, "0:1", 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
