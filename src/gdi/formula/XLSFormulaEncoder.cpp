/*
 * Turns a token list into a postfix byte stream of parsed tokens, using an operator stack.
 * Operands are emitted at once. Operators wait on FStack until a later operator of equal or lower
 * rank, a closing barrier or the end of input pops them. Parentheses, function calls and array
 * constants sit on the same stack as barriers that bound this popping. Emit charges every token
 * against BufferSize and throws when the budget runs out. Errors that only spoil the result set
 * FFailed, which empties the output at the end. Encode resets all state, so one encoder can run
 * again.
 */
#include "XLSFormulaEncoder.h"

#include "XLSFuncTable.h"

#include <cmath>
#include <cstring>

namespace {

// Token types that can end an operand; the ranges depend on the declared order of TXLSTokenType.
bool isOperand(TXLSTokenType t) {
    return (t >= xttConstErrNull && t <= xttConstString) || t == xttConstArrayEnd ||
           t == xttConstNumber || t == xttRPar || t == xttOpPercent || t == xttName ||
           (t >= xttRelCol && t <= xttR1C1AbsRow);
}

// Token types that can begin an operand, checked on the token after a union comma.
bool startsOperand(TXLSTokenType t) {
    return (t >= xttConstErrNull && t <= xttConstArrayBegin) || t == xttConstNumber ||
           t == xttLPar || t == xttOpUMinus || t == xttOpUPlus ||
           (t >= xttRelCol && t <= xttWorkbookName);
}

// 0 marks a token that is not a binary operator.
uint8_t binaryCode(TXLSTokenType t) {
    switch (t) {
    case xttOpHat: return XLSPtg::Power;
    case xttOpMult: return XLSPtg::Mul;
    case xttOpDiv: return XLSPtg::Div;
    case xttOpPlus: return XLSPtg::Add;
    case xttOpMinus: return XLSPtg::Sub;
    case xttOpAmp: return XLSPtg::Concat;
    case xttOpEqual: return XLSPtg::EQ;
    case xttOpNotEqual: return XLSPtg::NE;
    case xttOpLess: return XLSPtg::LT;
    case xttOpLessEqual: return XLSPtg::LE;
    case xttOpGreater: return XLSPtg::GT;
    case xttOpGreaterEqual: return XLSPtg::GE;
    case xttOpRange: return XLSPtg::Range;
    default: return 0;
    }
}

// Relies on the error tokens and TXLSCellError sharing their order from errNull.
TXLSCellError errorOf(TXLSTokenType t) {
    return TXLSCellError(errNull + (t - xttConstErrNull));
}

// Strips the six-character prefix, so prefixed names find the same table entry.
QString functionKey(const QString& name) {
    return name.startsWith(QLatin1String("_xlfn.")) ? name.mid(6) : name;
}

} // namespace

// A higher rank binds tighter. An unknown code throws, with the code shown as two hex digits, so 5
// appears as "05".
int XLSOperatorRank(uint8_t code) {
    switch (code) {
    case XLSPtg::Range:
    case XLSPtg::Isect:
    case XLSPtg::Union: return 38;
    case XLSPtg::UPlus:
    case XLSPtg::UMinus: return 37;
    case XLSPtg::Percent: return 36;
    case XLSPtg::Power: return 35;
    case XLSPtg::Mul:
    case XLSPtg::Div: return 34;
    case XLSPtg::Add:
    case XLSPtg::Sub: return 33;
    case XLSPtg::Concat: return 32;
    case XLSPtg::LT:
    case XLSPtg::LE:
    case XLSPtg::GE:
    case XLSPtg::GT: return 31;
    case XLSPtg::EQ:
    case XLSPtg::NE: return 30;
    default:
        throw EXLSFormulaError(QStringLiteral("Unknown operator %1")
                                   .arg(QString::number(code, 16).toUpper().rightJustified(2, u'0')));
    }
}

void TXLSFormulaEncoder::Emit(std::initializer_list<uint8_t> head, const void* tail,
                              size_t tailSize) {
    // The budget is checked before anything is written, so a throw never leaves a partial token. A
    // three-character string costs 3 + 6 + 4 = 13.
    const size_t size = head.size() + tailSize;
    // Each token took its size and a 4-byte header in the original buffer.
    if (FUsed + int(size) + 4 > BufferSize)
        throw EXLSFormulaError(QStringLiteral("Out of memory in Encode Formula"));
    FUsed += int(size) + 4;
    FOut.insert(FOut.end(), head.begin(), head.end());
    const auto* bytes = static_cast<const uint8_t*>(tail);
    FOut.insert(FOut.end(), bytes, bytes + tailSize);
}

void TXLSFormulaEncoder::EmitOperator(const Pending& op) {
    // Only intersection carries an extra byte, its space count.
    if (op.Code == XLSPtg::Isect)
        Emit({op.Code, op.Spaces});
    else
        Emit({op.Code});
}

void TXLSFormulaEncoder::EmitCall(const Pending& call) {
    if (call.Args > 255) {
        // The count would not fit its byte, and a wrong count takes the
        // wrong values off the stack: the formula is not compiled.
        Error(XLSErr::TooManyArgs, QStringLiteral("%1(255)").arg(functionKey(call.Name)));
        FFailed = true;
    }
    // Encoding goes on with the count clamped to 255; FFailed empties the result at the end.
    const uint8_t argc = uint8_t(std::min(call.Args, 255));
    // Function ids are written low byte first.
    if (const TXc12FuncData* f = XLSFindFunction(functionKey(call.Name))) {
        // A fixed call with the wrong count carries its count, so that the
        // evaluator takes the right arguments and reports the fault.
        if (f->Fixed() && call.Args == f->Min)
            Emit({XLSPtg::Func, uint8_t(f->Id), uint8_t(f->Id >> 8)});
        else
            Emit({XLSPtg::FuncVar, argc, uint8_t(f->Id), uint8_t(f->Id >> 8)});
        return;
    }
    // Unknown names are stored with their argument count, a 16-bit length and their UTF-16 code
    // units low byte first, capped at 0xFFFF characters.
    const QString name = call.Name.left(0xFFFF);
    std::vector<uint8_t> chars(size_t(name.size()) * 2);
    for (qsizetype i = 0; i < name.size(); ++i) {
        chars[size_t(i) * 2] = uint8_t(name[i].unicode());
        chars[size_t(i) * 2 + 1] = uint8_t(name[i].unicode() >> 8);
    }
    Emit({XLSPtg::FuncName, argc, uint8_t(name.size()), uint8_t(name.size() >> 8)}, chars.data(),
         chars.size());
}

// Stops at the first barrier or lower-ranked operator. Every rank is at least 30, so a minRank of
// 0 pops all operators down to the barrier.
void TXLSFormulaEncoder::PopOperators(int minRank) {
    while (!FStack.empty() && FStack.back().What == Pending::Operator &&
           XLSOperatorRank(FStack.back().Code) >= minRank) {
        EmitOperator(FStack.back());
        FStack.pop_back();
    }
}

// Moves operators up to the innermost barrier to the output, then the
// barrier itself (a parenthesis, call or array constant).
void TXLSFormulaEncoder::PopToBarrier() {
    while (!FStack.empty()) {
        Pending top = FStack.back();
        FStack.pop_back();
        switch (top.What) {
        case Pending::Operator: EmitOperator(top); continue;
        case Pending::Paren: Emit({XLSPtg::Paren}); return;
        case Pending::Call: EmitCall(top); return;
        case Pending::Array: {
            // Shape packs rows in its high 16 bits and columns in its low 16, as set from the
            // array-end token; two zero bytes follow.
            const uint16_t rows = uint16_t(top.Shape >> 16), cols = uint16_t(top.Shape);
            Emit({XLSPtg::Array, uint8_t(rows), uint8_t(rows >> 8), uint8_t(cols), uint8_t(cols >> 8),
                  0, 0});
            return;
        }
        }
    }
}

// Popping equal ranks first makes operators left-associative: 1-2-3 emits 1 2 - 3 -.
void TXLSFormulaEncoder::PushBinary(uint8_t code, uint8_t spaces) {
    PopOperators(XLSOperatorRank(code));
    Pending op;
    op.Code = code;
    op.Spaces = spaces;
    FStack.push_back(op);
}

void TXLSFormulaEncoder::Error(int code, const QString& text) {
    // Errors are dropped when no sink was given.
    if (FErrors)
        FErrors(XLSErrorText(code, text));
}

std::vector<uint8_t> TXLSFormulaEncoder::Encode(const TXLSTokenList& tokens) {
    FOut.clear();
    FStack.clear();
    FUsed = 0;
    FFailed = false;
    // Returns the nearest non-whitespace token in the given direction, or xttNone past either end.
    const auto neighbour = [&](size_t i, int step) {
        for (auto j = ptrdiff_t(i) + step; j >= 0 && j < ptrdiff_t(tokens.size()); j += step)
            if (tokens[size_t(j)].TokenType != xttWhitespace)
                return tokens[size_t(j)].TokenType;
        return xttNone;
    };
    // Returns the top-most barrier, skipping waiting operators, or null at the top level.
    const auto innermost = [&]() -> Pending* {
        for (auto it = FStack.rbegin(); it != FStack.rend(); ++it)
            if (it->What != Pending::Operator)
                return &*it;
        return nullptr;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const TXLSToken& t = tokens[i];
        const TXLSTokenType prev = neighbour(i, -1);
        switch (t.TokenType) {
        case xttWhitespace:
            // The space count is clamped to one byte.
            Emit({XLSPtg::Space, uint8_t(std::min<int64_t>(t.vInt, 255))});
            break;
        case xttConstNumber:
            // Whole numbers within the 32-bit range become a 4-byte Int, others an 8-byte Num: 3.0
            // is Int 3, while 2.5 and 3e9 are Num.
            if (std::floor(t.vFloat) == t.vFloat && std::fabs(t.vFloat) <= 2147483647.0) {
                const int32_t v = int32_t(t.vFloat);
                Emit({XLSPtg::Int}, &v, 4);
            } else {
                Emit({XLSPtg::Num}, &t.vFloat, 8);
            }
            break;
        case xttConstString: {
            // Capped at 0xFFFF code units. The budget is checked before the character buffer is
            // built, with the same test Emit will apply.
            const qsizetype n = std::min<qsizetype>(t.vStr.size(), 0xFFFF);
            if (FUsed + 3 + int(n) * 2 + 4 > BufferSize)
                throw EXLSFormulaError(QStringLiteral("Out of memory in Encode Formula"));
            std::vector<uint8_t> chars(size_t(n) * 2);
            for (qsizetype k = 0; k < n; ++k) {
                chars[size_t(k) * 2] = uint8_t(t.vStr[k].unicode());
                chars[size_t(k) * 2 + 1] = uint8_t(t.vStr[k].unicode() >> 8);
            }
            Emit({XLSPtg::Str, uint8_t(n), uint8_t(n >> 8)}, chars.data(), chars.size());
            break;
        }
        case xttConstLogicalTrue:
        case xttConstLogicalFalse:
            Emit({XLSPtg::Bool, uint8_t(t.TokenType == xttConstLogicalTrue)});
            break;
        case xttConstErrNull:
        case xttConstErrDiv0:
        case xttConstErrValue:
        case xttConstErrRef:
        case xttConstErrName:
        case xttConstErrNum:
        case xttConstErrNA:
        case xttConstErrGettingData:
            Emit({XLSPtg::Err, uint8_t(errorOf(t.TokenType))});
            break;
        case xttName: {
            uint32_t ref = 0;
            // An unresolved name becomes the errName error constant plus a message, and encoding
            // goes on.
            if (FResolver && FResolver(t.vStr, ref)) {
                Emit({XLSPtg::CellRef}, &ref, 4);
            } else {
                Emit({XLSPtg::Err, uint8_t(errName)});
                if (FErrors)
                    FErrors(QStringLiteral("Unknown value ") + t.vStr);
            }
            break;
        }
        case xttFuncName: {
            Pending call;
            call.What = Pending::Call;
            call.Name = t.vStr;
            // A call has no argument when ')' follows directly, and each comma adds one, so F()
            // has 0 and F(a,b) has 2.
            call.Args = neighbour(i, 1) == xttRPar ? 0 : 1;
            FStack.push_back(call);
            break;
        }
        case xttLPar: {
            Pending paren;
            paren.What = Pending::Paren;
            FStack.push_back(paren);
            break;
        }
        case xttRPar:
            // An empty last argument, as in F(a,), gets a MissArg.
            if (prev == xttComma)
                Emit({XLSPtg::MissArg});
            PopToBarrier();
            break;
        case xttComma: {
            Pending* barrier = innermost();
            // Inside a call the comma separates arguments: it flushes the argument's operators and
            // marks empty arguments, as in F(,a) or F(a,,b). Elsewhere, including inside
            // parentheses within a call, the comma is the union operator. Bad neighbours are
            // reported, but the operator is still pushed.
            if (barrier && barrier->What == Pending::Call) {
                ++barrier->Args;
                if (prev == xttComma || prev == xttFuncName)
                    Emit({XLSPtg::MissArg});
                PopOperators(0);
            } else {
                if (!isOperand(prev) || !startsOperand(neighbour(i, 1)))
                    Error(XLSErr::UnionOperands);
                PushBinary(XLSPtg::Union);
            }
            break;
        }
        case xttSpaceOp:
            PushBinary(XLSPtg::Isect, uint8_t(std::min<int64_t>(t.vInt, 255)));
            break;
        case xttOpUMinus:
        case xttOpUPlus:
        case xttOpPercent: {
            // Unary signs and percent are pushed without popping anything. A later lower-ranked
            // operator, a closing barrier or the end of input emits them.
            Pending op;
            op.Code = t.TokenType == xttOpUMinus  ? XLSPtg::UMinus
                      : t.TokenType == xttOpUPlus ? XLSPtg::UPlus
                                                  : XLSPtg::Percent;
            FStack.push_back(op);
            break;
        }
        case xttConstArrayBegin: {
            Pending array;
            array.What = Pending::Array;
            FStack.push_back(array);
            break;
        }
        case xttConstArrayEnd:
            // The array's shape is stored on its barrier before the barrier is popped and written.
            if (Pending* barrier = innermost(); barrier && barrier->What == Pending::Array)
                barrier->Shape = t.vInt;
            PopToBarrier();
            break;
        case xttNone:
        case xttTable:
        case xttTableCol:
        case xttTableSpecial:
            // Nothing sensible follows an unreadable token: keep what is
            // encoded, drop what waits.
            if (FFailed)
                FOut.clear();
            return FOut;
        default:
            // Only binary operators are pushed here; binaryCode returns 0 for the rest.
            if (const uint8_t code = binaryCode(t.TokenType))
                PushBinary(code);
            // References, sheet and workbook prefixes mean nothing here.
            break;
        }
    }
    // Unclosed parentheses, calls and arrays are closed here as if their end had been read.
    while (!FStack.empty())
        PopToBarrier();
    // An argument-count overflow empties the result, which XLSCompileFormula then reports as
    // false.
    if (FFailed)
        FOut.clear();
    return FOut;
}
