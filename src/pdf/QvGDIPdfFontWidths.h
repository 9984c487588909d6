/*
 * Declares the widths of twelve standard fonts, with one entry for each code from 32 to 255. Six
 * of the names are references, so each one names a table defined elsewhere instead of holding its
 * own.
 */
#pragma once
// Character widths of the twelve standard fonts for WinAnsiEncoding.

#include <array>

using TPdfWidthTable = std::array<int, 224>; // codes 32 to 255

extern const TPdfWidthTable FIXED_WIDTH_W_ARRAY;
extern const TPdfWidthTable& FIXED_WIDTH_BOLD_W_ARRAY;
extern const TPdfWidthTable& FIXED_WIDTH_ITALIC_W_ARRAY;
extern const TPdfWidthTable& FIXED_WIDTH_BOLDITALIC_W_ARRAY;
extern const TPdfWidthTable ARIAL_W_ARRAY;
extern const TPdfWidthTable ARIAL_BOLD_W_ARRAY;
extern const TPdfWidthTable& ARIAL_ITALIC_W_ARRAY;
extern const TPdfWidthTable& ARIAL_BOLDITALIC_W_ARRAY;
extern const TPdfWidthTable TIMES_ROMAN_W_ARRAY;
extern const TPdfWidthTable TIMES_BOLD_W_ARRAY;
extern const TPdfWidthTable TIMES_ITALIC_W_ARRAY;
extern const TPdfWidthTable TIMES_BOLDITALIC_W_ARRAY;
