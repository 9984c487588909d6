#pragma once
// A1-style cell references of worksheet parts, 0-based.

#include <string>
#include <string_view>

constexpr int XLS_MAX_COL = 16383;   // XFD
constexpr int XLS_MAX_ROW = 1048575;

struct TXLSArea {
    int Col1 = -1;
    int Row1 = -1;
    int Col2 = -1;
    int Row2 = -1;

    bool IsEmpty() const { return Col1 < 0; }
    bool Contains(int col, int row) const
    {
        return col >= Col1 && col <= Col2 && row >= Row1 && row <= Row2;
    }
    // Grows the area to take in another one.
    void Include(const TXLSArea& other);
};

// Column letters (A = 0) of at most three upper-case letters; -1 when
// `letters` is none or beyond XFD.
int XLSColumnFromLetters(std::string_view letters);
// A whole text of at most nine decimal digits; -1 for anything else.
int XLSParseDigits(std::string_view digits);
// "A1" -> column 0, row 0; false for anything else or out of range.
bool XLSParseCellRef(std::string_view ref, int& col, int& row);
// "A1:K55" or a single "A1"; corners are put in order.
bool XLSParseAreaRef(std::string_view ref, TXLSArea& area);
std::string XLSColumnLetters(int col);
