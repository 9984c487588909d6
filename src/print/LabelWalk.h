#pragma once
// Where the labels of one run go on sheets of label positions: row by row
// from the first unused position, a new sheet only when labels remain
// after the last position, never a skipped position.

#include <vector>

struct TLabelPlace {
    int Sheet = 0; // 0-based sheet (printer page) of the run
    int Row = 1;   // 1-based
    int Col = 1;
};

struct TLabelWalk {
    std::vector<TLabelPlace> Places; // one per label, in label order
    // The first unused position after the run; 1 when the last label filled
    // its sheet.
    int NextOnSheet = 1;
    // The start position lay beyond the sheet: the run starts at position 1
    // of a new sheet.
    bool StartBeyondSheet = false;
};

// ARowCount and AColCount at least 1; ANextOnSheet the 1-based first unused
// position.
TLabelWalk WalkLabels(int ARowCount, int AColCount, int ANextOnSheet, int ALabelCount);
