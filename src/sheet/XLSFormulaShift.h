#pragma once
// Shared formulas are stored once, with the cell that holds the text; the
// other cells of the range use the same formula moved by their distance
// from that cell.

#include <QString>

// `formula` with every relative cell, column and row reference moved by
// dCol columns and dRow rows; absolute ($) parts, text literals, quoted
// sheet names and bracketed parts stay. A reference moved off the sheet
// becomes #REF!.
QString XLSShiftFormula(const QString& formula, int dCol, int dRow);
