/*
 * Places a run of labels position by position, moving to a new sheet when one sheet's positions
 * are used up.
 */
#include "LabelWalk.h"

TLabelWalk WalkLabels(int ARowCount, int AColCount, int ANextOnSheet, int ALabelCount)
{
    TLabelWalk walk;
    const int positions = ARowCount * AColCount;
    // A start below 1 counts as 1; a start past the last position begins a fresh sheet at 1.
    int next = ANextOnSheet < 1 ? 1 : ANextOnSheet;
    if (next > positions) {
        walk.StartBeyondSheet = true;
        next = 1;
    }
    int sheet = 0;
    // Example: 2 x 2 positions, start 3, three labels: sheet 0 row 2 col 1, sheet 0 row 2 col 2,
    // sheet 1 row 1 col 1; NextOnSheet is then 2.
    for (int n = 1; n <= ALabelCount; ++n) {
        if (next > positions) {
            next = 1;
            ++sheet;
        }
        walk.Places.push_back({sheet, (next - 1) / AColCount + 1, (next - 1) % AColCount + 1});
        ++next;
    }
    walk.NextOnSheet = next > positions ? 1 : next;
    return walk;
}
