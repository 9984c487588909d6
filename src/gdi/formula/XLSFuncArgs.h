#pragma once
// Argument helpers of the function library: numbers, texts and booleans
// with the spreadsheet's conversions, and the number lists that the
// aggregate functions walk. Each returns false with the error to give back.

#include "XLSFuncTable.h"
#include "XLSValueConvert.h"

#include <vector>

using V = TXLSFormulaValue;

inline V Err(TXLSCellError e) { return V::Error(e); }

// Absent or empty arguments give ADef.
bool ArgNum(TXLSArgs a, size_t i, double& x, V& e, double def = 0);
bool ArgInt(TXLSArgs a, size_t i, double& x, V& e, double def = 0); // truncated
bool ArgText(TXLSArgs a, size_t i, QString& s, V& e, const QString& def = QString());
bool ArgBool(TXLSArgs a, size_t i, bool& b, V& e, bool def = false);

enum TXLSCollect : unsigned {
    xcPlain = 0,
    xcA = 1,          // texts in arrays count 0, booleans 1 or 0
    xcSkipErrors = 2, // errors anywhere are left out
    xcArraysOnly = 4, // booleans and texts given directly are left out too
};
// The numbers of the arguments as an aggregate function sees them: numbers,
// booleans and numeric texts given directly, numbers inside arrays.
bool CollectNumbers(TXLSArgs a, std::vector<double>& out, V& e, unsigned mode = xcPlain);

// Each file of the library hands its part of the table over.
std::span<const TXc12FuncData> XLSMathFunctions();
std::span<const TXc12FuncData> XLSTextFunctions();
std::span<const TXc12FuncData> XLSLogicFunctions();
std::span<const TXc12FuncData> XLSStatFunctions();
std::span<const TXc12FuncData> XLSFinanceFunctions();
std::span<const TXc12FuncData> XLSDateFunctions();

#define XLS_NUM(var, i)                                                                            \
    double var = 0;                                                                                \
    if (V e_; !ArgNum(a, i, var, e_))                                                              \
    return e_
#define XLS_NUM_DEF(var, i, def)                                                                   \
    double var = 0;                                                                                \
    if (V e_; !ArgNum(a, i, var, e_, def))                                                         \
    return e_
#define XLS_INT(var, i, def)                                                                       \
    double var = 0;                                                                                \
    if (V e_; !ArgInt(a, i, var, e_, def))                                                         \
    return e_
#define XLS_TEXT(var, i)                                                                           \
    QString var;                                                                                   \
    if (V e_; !ArgText(a, i, var, e_))                                                             \
    return e_
#define XLS_BOOL(var, i, def)                                                                      \
    bool var = def;                                                                                \
    if (V e_; !ArgBool(a, i, var, e_, def))                                                        \
    return e_
