#pragma once
// Conversions between the kinds of evaluation values, shared by the
// operators and the function library; numbers are single precision.

#include "XLSFormulaTypes.h"

// The number as the evaluator keeps it: single precision in a double.
double XLSSingle(double value);
// A number value, or #NUM! when the single-precision number is not finite.
TXLSFormulaValue XLSNumber(double value);

// Operand as a number: empty 0, boolean 1/0, text in the user's number
// format or as a date-time, else #VALUE!; an error passes on. True with
// AValue set, false with AError set.
bool XLSToNumber(const TXLSFormulaValue& v, double& value, TXLSFormulaValue& error);
// Operand as text: numbers in the user's shortest general format, booleans
// TRUE/FALSE; false with AError set for an error operand.
bool XLSToText(const TXLSFormulaValue& v, QString& text, TXLSFormulaValue& error);
QString XLSNumberText(double value);
// A date or time typed in the user's format (or ISO yyyy-mm-dd) as serial
// day number; false when the text is neither.
bool XLSTextToDateTime(const QString& text, double& serial);
