/*
 * Converts between A1-style text and 0-based column and row numbers, and grows areas to cover
 * others.
 */
#include "XLSCellRef.h"

#include <algorithm>

void TXLSArea::Include(const TXLSArea& other)
{
    // An empty area adds nothing, and an empty area takes the other one whole, so -1 corners never
    // enter the min/max.
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    Col1 = std::min(Col1, other.Col1);
    Row1 = std::min(Row1, other.Row1);
    Col2 = std::max(Col2, other.Col2);
    Row2 = std::max(Row2, other.Row2);
}

int XLSColumnFromLetters(std::string_view letters)
{
    if (letters.empty() || letters.size() > 3)
        return -1;
    int col = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z')
            return -1;
        // Letters count from 1 with no zero digit: "AA" is 1*26+1 = 27, so column 26. "XFD" is
        // 16384, so column 16383, and "XFE" is rejected.
        col = col * 26 + (c - 'A' + 1);
    }
    return col - 1 <= XLS_MAX_COL ? col - 1 : -1;
}

int XLSParseDigits(std::string_view digits)
{
    // Nine digits at most keep the value below 10^9, inside int.
    if (digits.empty() || digits.size() > 9)
        return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool XLSParseCellRef(std::string_view ref, int& col, int& row)
{
    std::size_t i = 0;
    // Only upper-case letters followed by digits are read, so "$A$1" and "a1" fail.
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z')
        ++i;
    const int c = XLSColumnFromLetters(ref.substr(0, i));
    const int r = XLSParseDigits(ref.substr(i));
    if (c < 0 || r < 1 || r - 1 > XLS_MAX_ROW)
        return false;
    col = c;
    // Row text is 1-based: "A1" is row 0, and "A0" is rejected.
    row = r - 1;
    return true;
}

bool XLSParseAreaRef(std::string_view ref, TXLSArea& area)
{
    const std::size_t colon = ref.find(':');
    TXLSArea parsed;
    if (!XLSParseCellRef(ref.substr(0, colon), parsed.Col1, parsed.Row1))
        return false;
    parsed.Col2 = parsed.Col1;
    parsed.Row2 = parsed.Row1;
    if (colon != std::string_view::npos) {
        int col = 0;
        int row = 0;
        if (!XLSParseCellRef(ref.substr(colon + 1), col, row))
            return false;
        // Include puts the corners in order, so "K55:A1" becomes columns 0..10 and rows 0..54.
        parsed.Include({col, row, col, row});
    }
    // `area` is written only when both halves parse.
    area = parsed;
    return true;
}

std::string XLSColumnLetters(int col)
{
    std::string letters;
    // The inverse of the letters above: col 27 gives n 28 and the last letter 'B', then n 1 gives
    // 'A', so "AB".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}
