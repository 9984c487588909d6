#pragma once
// Shared types of the formula engine: tokens, error values, evaluation
// values, the codes of the compiled (postfix) form and the engine's fault.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// Internal faults of the engine ("Empty stack", "Illegal ptgs", ...). The
// manager swallows them while evaluating; syntax errors never raise.
class EXLSFormulaError : public std::runtime_error {
  public:
    explicit EXLSFormulaError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

  private:
    QString FMessage;
};

enum TXLSTokenType : uint8_t {
    xttNone, xttWhitespace, xttComma, xttColon, xttSemicolon, xttSpaceOp, xttExclamation,
    xttLPar, xttRPar, xttLSqBracket, xttRSqBracket, xttAphostrophe, xttSpace,
    xttConstErrNull, xttConstErrDiv0, xttConstErrValue, xttConstErrRef, xttConstErrName,
    xttConstErrNum, xttConstErrNA, xttConstErrGettingData, xttConstLogicalTrue,
    xttConstLogicalFalse, xttConstString, xttConstArrayBegin, xttConstArrayEnd, xttConstNumber,
    xttOpHat, xttOpMult, xttOpDiv, xttOpPlus, xttOpMinus, xttOpUMinus, xttOpUPlus, xttOpAmp,
    xttOpEqual, xttOpNotEqual, xttOpLess, xttOpLessEqual, xttOpGreater, xttOpGreaterEqual,
    xttOpPercent, xttOpRange, xttOpISect, xttRelCol, xttAbsCol, xttRelRow, xttAbsRow,
    xttR1C1RelCol, xttR1C1AbsCol, xttR1C1RelRow, xttR1C1AbsRow, xttName, xttFuncName,
    xttSheetName, xttWorkbookName, xttTable, xttTableCol, xttTableSpecial
};

enum TXLSTokenValType : uint8_t {
    xtvtNone, xtvtInteger, xtvtFloat, xtvtChar, xtvtString, xtvtIdetifier, xtvtTokenList
};

struct TXLSToken {
    uint16_t PosStart = 0;
    uint16_t PosEnd = 0;
    TXLSTokenType TokenType = xttNone;
    TXLSTokenValType ValueType = xtvtNone;
    int64_t vInt = 0;
    double vFloat = 0;
    QString vStr;
};
using TXLSTokenList = std::vector<TXLSToken>;

// The spreadsheet reader has its own scoped twin of this enumeration.
enum TXLSCellError : uint8_t {
    errUnknown, errNull, errDiv0, errValue, errRef, errName, errNum, errNA, errGettingData
};
extern const char* const Xc12CellErrorNames[9];

enum TXLSFormulaValueType : uint8_t {
    xfvtUnknown, xfvtFloat, xfvtBoolean, xfvtError, xfvtString, xfvtAreaList, xfvtTableSpecial
};

struct TXLSFormulaValue;
using TXLSFormulaArray = std::vector<TXLSFormulaValue>;

// One value on the evaluator's stack. Numbers hold single-precision values
// in the 64-bit field; an array constant keeps its elements row by row.
struct TXLSFormulaValue {
    TXLSFormulaValueType ValType = xfvtUnknown;
    bool vBool = false;
    TXLSCellError vErr = errUnknown;
    double vFloat = 0;
    QString vStr;
    std::shared_ptr<const TXLSFormulaArray> vArray;
    int vRows = 0;
    int vCols = 0;

    bool Empty() const { return ValType == xfvtUnknown; }
    bool IsNumber() const { return ValType == xfvtFloat; }
    bool IsError() const { return ValType == xfvtError; }

    static TXLSFormulaValue Number(double value);
    static TXLSFormulaValue Boolean(bool value);
    static TXLSFormulaValue Error(TXLSCellError error);
    static TXLSFormulaValue String(const QString& value);
};

// Codes of the compiled form; every token is its code and its operands,
// little-endian.
namespace XLSPtg {
constexpr uint8_t Add = 3, Sub = 4, Mul = 5, Div = 6, Power = 7, Concat = 8;
constexpr uint8_t LT = 9, LE = 10, EQ = 11, GE = 12, GT = 13, NE = 14;
constexpr uint8_t Isect = 15, Union = 16, Range = 17, UPlus = 18, UMinus = 19, Percent = 20;
constexpr uint8_t Paren = 21, Err = 28, Bool = 29, Num = 31;
constexpr uint8_t Array = 0x80, Func = 0x81, FuncVar = 0x82, Int = 0x89, Str = 0x8A;
constexpr uint8_t Space = 0xA0, MissArg = 0xF1, FuncName = 0xF2, CellRef = 0xFD;
} // namespace XLSPtg

// Syntax and argument-count error codes reported as "Error %d: %s".
namespace XLSErr {
constexpr int ExpNoDigits = 4002, DecNoDigits = 4003, UnterminatedString = 4004;
constexpr int BadArray = 4005, NoExpression = 4006, MissingRPar = 4007, PrefixNoOperand = 4008;
constexpr int BadRange = 4010, BadSheet = 4011, BadR1C1 = 4014, UnionOperands = 4018;
constexpr int TooFewArgs = 4020, TooManyArgs = 4021, ArrayRows = 4022;
} // namespace XLSErr

// The longest text a formula makes, as in the spreadsheet.
constexpr qsizetype XLSMaxText = 32767;

// Receives the engine's messages (error sink of the manager).
using TXLSErrorSink = std::function<void(const QString& text)>;
QString XLSErrorText(int code, const QString& text);
