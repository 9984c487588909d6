/*
 * Builds each kind of formula value from a default value by setting its type and one field. It
 * also holds the cell error names, indexed by TXLSCellError.
 */
#include "XLSFormulaTypes.h"

// Index 0 belongs to errUnknown, so Xc12CellErrorNames[errDiv0] is "#DIV/0!".
const char* const Xc12CellErrorNames[9] = {"_ERROR_ERROR_", "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                           "#NAME?",        "#NUM!",  "#N/A",    "#GETTING_DATA"};

TXLSFormulaValue TXLSFormulaValue::Number(double value) {
    TXLSFormulaValue v;
    v.ValType = xfvtFloat;
    v.vFloat = value;
    return v;
}

TXLSFormulaValue TXLSFormulaValue::Boolean(bool value) {
    TXLSFormulaValue v;
    v.ValType = xfvtBoolean;
    v.vBool = value;
    return v;
}

TXLSFormulaValue TXLSFormulaValue::Error(TXLSCellError error) {
    TXLSFormulaValue v;
    v.ValType = xfvtError;
    v.vErr = error;
    return v;
}

TXLSFormulaValue TXLSFormulaValue::String(const QString& value) {
    TXLSFormulaValue v;
    v.ValType = xfvtString;
    v.vStr = value;
    return v;
}

QString XLSErrorText(int code, const QString& text) {
    // XLSErrorText(4020, "F(1)") gives "Error 4020: F(1)".
    return QStringLiteral("Error %1: %2").arg(code).arg(text);
}
