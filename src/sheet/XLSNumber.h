#pragma once
// Numbers of cells: read from the bytes of a value text and written as the
// shortest general text a user expects to see.

#include <QString>

#include <string_view>

// Optional minus, digits, optional fraction, optional exponent with at
// least one digit. Text that is not such a number, an exponent without
// digits or a value beyond the range of a double gives 0.
double XLSParseNumber(std::string_view text);

// Up to 15 significant digits; fixed point from 1E-4 up to 15 integer
// digits, otherwise d<sep>dddE[-]x; `decimalPoint` is the user's separator.
QString XLSNumberToText(double value, const QString& decimalPoint);
