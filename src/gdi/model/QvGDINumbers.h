#pragma once
// Number texts of drawings: plain numbers with "." as decimal separator,
// lengths with units, and the conversions between units.

#include "QvGDITypes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// A plain number with "." as decimal separator and optional surrounding
// blanks. Text that is not a finite number gives false.
bool QvGDIStrToFloat(QStringView text, float& value);
float QvGDIStrToFloatDef(QStringView text, float def);
bool QvGDIStrToInt(QStringView text, int32_t& value);

// Float to int without undefined behaviour for huge values or NaN.
int32_t QvGDIRoundToInt(double value);

struct TQvGDILength {
    float FValue = 0;
    TQvGDIValueUnit FUnit = qgvuDefault;
};

// Number followed by a unit name ("12pt", "50%"). The number is the longest
// leading run of signs, dots and digits with an optional exponent; the rest
// names the unit (unknown names give qgvuUnknown). False when no number.
bool QvGDIParseLength(QStringView text, TQvGDILength& length);

// Conversion to user units (or degrees, seconds) with resolution APPI and
// root font size AFontSize.
float QvGDILengthToUser(const TQvGDILength& length, float ppi, float fontSize = 12);

// Number lists ("10 20,30-5"): separators are blanks and commas; a sign
// also starts a new number. Non-numbers are skipped. At most AMaxCount.
void QvGDIParseNumberList(QStringView text, std::vector<float>& out, size_t maxCount);
