/*
 * Runs a compiled postfix formula one token at a time. Evaluate reads each code and its
 * little-endian operands, and Need checks that they fit. Constants, referenced values and call
 * results are pushed onto FStack, while operators and calls take their operands from the top and
 * push one result. FSP is the stack height; slots above it keep old values and are reused, which
 * is why PushNumber can write a number in place. Numbers are narrowed to single precision when
 * pushed and when arithmetic computes them, and the value left on top at the end is the result.
 */
#include "XLSFormulaEvaluator.h"

#include "XLSFuncTable.h"
#include "XLSValueConvert.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// A number operand exactly equal to this value ties with any text or boolean in compare.
constexpr double largest = FLT_MAX; // what a text or boolean counts as against a number

// memcpy copies the bytes, so p need not be aligned for T.
template <typename T> T readLE(const uint8_t* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Each character takes two bytes, low byte first, so n characters read 2n bytes.
QString readChars(const uint8_t* p, size_t n) {
    QString s(qsizetype(n), Qt::Uninitialized);
    for (size_t i = 0; i < n; ++i)
        s[qsizetype(i)] = QChar(char16_t(p[2 * i] | (p[2 * i + 1] << 8)));
    return s;
}

// Rank of a kind in a comparison of different kinds: numbers (and empty,
// as 0) below texts, texts below booleans.
int kindRank(const TXLSFormulaValue& v) {
    switch (v.ValType) {
    case xfvtString: return 1;
    case xfvtBoolean: return 2;
    default: return 0;
    }
}

// The left error wins over the right one, so #DIV/0! = #N/A gives #DIV/0!. Otherwise a three-way
// order is worked out and mapped onto the operator at the end.
TXLSFormulaValue compare(uint8_t code, const TXLSFormulaValue& a, const TXLSFormulaValue& b) {
    if (a.IsError())
        return a;
    if (b.IsError())
        return b;
    int order;
    // Two empty operands give FALSE for every operator, = and <= included.
    if (a.Empty() && b.Empty())
        return TXLSFormulaValue::Boolean(false);
    if (a.ValType == b.ValType) {
        if (a.ValType == xfvtString)
            order = a.vStr.compare(b.vStr, Qt::CaseInsensitive);
        else {
            // Booleans compare as 0 and 1, so TRUE > FALSE gives TRUE.
            const double x = a.ValType == xfvtBoolean ? a.vBool : a.vFloat;
            const double y = b.ValType == xfvtBoolean ? b.vBool : b.vFloat;
            order = x < y ? -1 : x > y ? 1 : 0;
        }
    } else if ((a.Empty() && b.ValType == xfvtString) || (b.Empty() && a.ValType == xfvtString)) {
        // An empty operand equals the empty text.
        const QString& s = a.Empty() ? b.vStr : a.vStr;
        // An empty operand below a non-empty text gives -1, so empty < "a" is TRUE.
        order = s.isEmpty() ? 0 : (a.Empty() ? -1 : 1);
    } else {
        const int ra = kindRank(a), rb = kindRank(b);
        if (ra != rb) {
            // Texts and booleans count as the largest number; between the
            // two the spreadsheet's order holds (text below boolean).
            order = ra < rb ? -1 : 1;
            if (ra == 0 && a.vFloat == largest)
                order = 0;
            if (rb == 0 && b.vFloat == largest)
                order = 0;
            // Text against boolean: text is lower, so "z" < FALSE is TRUE.
            if (ra > 0 && rb > 0)
                order = ra < rb ? -1 : 1;
        } else {
            // Number against empty reaches here with both ranked 0; the empty side counts as 0, so
            // empty < 5 is TRUE.
            const double x = a.Empty() ? 0 : a.vFloat, y = b.Empty() ? 0 : b.vFloat;
            order = x < y ? -1 : x > y ? 1 : 0;
        }
    }
    switch (code) {
    case XLSPtg::LT: return TXLSFormulaValue::Boolean(order < 0);
    case XLSPtg::LE: return TXLSFormulaValue::Boolean(order <= 0);
    case XLSPtg::EQ: return TXLSFormulaValue::Boolean(order == 0);
    case XLSPtg::GE: return TXLSFormulaValue::Boolean(order >= 0);
    case XLSPtg::GT: return TXLSFormulaValue::Boolean(order > 0);
    // Any code other than the five above is taken as NE.
    default: return TXLSFormulaValue::Boolean(order != 0);
    }
}

// The operator on two numbers in single precision; false with AError when
// the result is no finite number.
bool arithmeticOf(uint8_t code, double x, double y, double& result, TXLSCellError& error) {
    // Both operands are narrowed to float before the operation, so results follow single-precision
    // arithmetic, not double.
    const float fx = float(x), fy = float(y);
    float r = 0;
    switch (code) {
    case XLSPtg::Add: r = fx + fy; break;
    case XLSPtg::Sub: r = fx - fy; break;
    case XLSPtg::Mul: r = fx * fy; break;
    case XLSPtg::Div:
        if (fy == 0) {
            error = errDiv0;
            return false;
        }
        r = fx / fy;
        break;
    // Any code other than the four above is taken as Power. A negative base gives #NUM! even for a
    // whole exponent, so (-2)^2 gives #NUM!, not 4.
    default:
        if (fx < 0) {
            error = errNum;
            return false;
        }
        r = std::pow(fx, fy);
        break;
    }
    // Overflow and NaN from any operation give #NUM!; 0^-1 is infinite and ends here.
    if (!std::isfinite(r)) {
        error = errNum;
        return false;
    }
    // A result of -0 is stored as +0.
    result = r == 0 ? 0.0 : double(r);
    return true;
}

// The left operand is converted first, so its conversion error wins over the right one.
TXLSFormulaValue arithmetic(uint8_t code, const TXLSFormulaValue& a, const TXLSFormulaValue& b) {
    double x = 0, y = 0;
    TXLSFormulaValue error;
    if (!XLSToNumber(a, x, error) || !XLSToNumber(b, y, error))
        return error;
    double r = 0;
    TXLSCellError failure = errUnknown;
    if (!arithmeticOf(code, x, y, r, failure))
        return TXLSFormulaValue::Error(failure);
    return TXLSFormulaValue::Number(r);
}

} // namespace

// When every slot is in use, the vector grows by 128. Growth may move the elements, so a reference
// from Top taken before a push must not be used after it.
TXLSFormulaValue& TXLSFormulaEvaluator::NextSlot() {
    if (FSP == FStack.size())
        FStack.resize(FStack.size() + 128);
    return FStack[FSP++];
}

void TXLSFormulaEvaluator::Push(TXLSFormulaValue value) { NextSlot() = std::move(value); }

void TXLSFormulaEvaluator::PushNumber(double value) {
    // A value that is NaN or infinite after narrowing pushes #NUM! instead.
    const double single = double(float(value)); // XLSSingle, without the call
    if (!std::isfinite(single)) {
        Push(TXLSFormulaValue::Error(errNum));
        return;
    }
    // Written in place: most values of a drawing's formulas are numbers, and
    // a number slot holds no text or array that would have to go.
    TXLSFormulaValue& slot = NextSlot();
    // A reused slot of another kind is reset first, so any text or array it held is released.
    if (!slot.IsNumber())
        slot = TXLSFormulaValue();
    slot.ValType = xfvtFloat;
    // -0 is stored as +0, as in arithmeticOf.
    slot.vFloat = single == 0 ? 0.0 : single;
}

// Depth 0 is the top. Top(1) with a single value on the stack throws.
TXLSFormulaValue& TXLSFormulaEvaluator::Top(size_t depth) {
    if (FSP <= depth)
        throw EXLSFormulaError(QStringLiteral("Empty stack"));
    return FStack[FSP - 1 - depth];
}

// Only FSP moves; the popped values stay in their slots until they are overwritten.
void TXLSFormulaEvaluator::Pop(size_t count) {
    if (FSP < count)
        throw EXLSFormulaError(QStringLiteral("Empty stack"));
    FSP -= count;
}

// The count includes the code itself, so a Num token needs 9 bytes: the code and an 8-byte double.
void TXLSFormulaEvaluator::Need(const uint8_t* p, const uint8_t* end, size_t bytes) const {
    if (size_t(end - p) < bytes)
        throw EXLSFormulaError(QStringLiteral("Invalid ptgs: %1")
                                   .arg(QString::number(*p, 16).toUpper().rightJustified(2, u'0')));
}

void TXLSFormulaEvaluator::Binary(uint8_t code) {
    // The range Add..Power covers exactly the five arithmetic codes. With two numbers on top, the
    // result overwrites the left operand and FSP drops by one, with no pop or push.
    if (FSP >= 2 && code >= XLSPtg::Add && code <= XLSPtg::Power) {
        // Two numbers, the common case: the result takes the left one's place.
        TXLSFormulaValue& left = FStack[FSP - 2];
        const TXLSFormulaValue& right = FStack[FSP - 1];
        if (left.IsNumber() && right.IsNumber()) {
            double r = 0;
            TXLSCellError error = errUnknown;
            if (arithmeticOf(code, left.vFloat, right.vFloat, r, error))
                left.vFloat = r;
            else
                left = TXLSFormulaValue::Error(error);
            --FSP;
            return;
        }
    }
    // b is the top and a the value below it, since the left operand was pushed first.
    const TXLSFormulaValue& b = Top(0);
    const TXLSFormulaValue& a = Top(1);
    TXLSFormulaValue r;
    switch (code) {
    case XLSPtg::Add:
    case XLSPtg::Sub:
    case XLSPtg::Mul:
    case XLSPtg::Div:
    case XLSPtg::Power: r = arithmetic(code, a, b); break;
    case XLSPtg::Concat: {
        QString x, y;
        TXLSFormulaValue error;
        // Texts whose joined length would pass XLSMaxText give #VALUE!, e.g. 20 000 characters
        // joined to 20 000 more.
        if (!XLSToText(a, x, error) || !XLSToText(b, y, error))
            r = error;
        else if (x.size() + y.size() > XLSMaxText)
            r = TXLSFormulaValue::Error(errValue); // no text grows without bound
        else
            r = TXLSFormulaValue::String(x + y);
        break;
    }
    case XLSPtg::Isect:
        // Intersections need cell ranges, which drawings do not have.
        r = a.IsError() ? a : b.IsError() ? b : TXLSFormulaValue::Error(errNull);
        break;
    case XLSPtg::Union:
    case XLSPtg::Range:
        r = a.IsError() ? a : b.IsError() ? b : TXLSFormulaValue::Error(errValue);
        break;
    default: r = compare(code, a, b); break;
    }
    // Pop comes before Push, so the result takes a's slot; a and b must not be used after this
    // line.
    Pop(2);
    Push(std::move(r));
}

void TXLSFormulaEvaluator::Call(uint16_t id, int argc, bool counted) {
    const TXc12FuncData& f = XLSFunctionById(id);
    // A Func token carries no count, so it takes the table's Min arguments.
    if (!counted)
        argc = f.Min;
    if (FSP < size_t(argc))
        throw EXLSFormulaError(QStringLiteral("Empty stack"));
    TXLSFormulaValue result;
    // A wrong count from a FuncVar token is reported through FErrors and gives #VALUE!. With a
    // table Max of 2, three arguments report "NAME(2)" under TooManyArgs.
    if (counted && argc < f.Min) {
        if (FErrors)
            FErrors(XLSErrorText(XLSErr::TooFewArgs, QStringLiteral("%1(%2)")
                                                         .arg(QLatin1String(f.Name)).arg(f.Min)));
        result = TXLSFormulaValue::Error(errValue);
    } else if (counted && f.Max != XLSAnyCount && argc > f.Max) {
        if (FErrors)
            FErrors(XLSErrorText(XLSErr::TooManyArgs, QStringLiteral("%1(%2)")
                                                          .arg(QLatin1String(f.Name)).arg(f.Max)));
        result = TXLSFormulaValue::Error(errValue);
    } else if (f.Body) {
        // Body sees the top argc values in push order, first argument first.
        result = f.Body(std::span<const TXLSFormulaValue>(FStack.data() + FSP - argc, size_t(argc)));
    } else {
        result = TXLSFormulaValue::Error(errNA);
    }
    // The arguments are removed in every branch, so a call leaves the stack argc smaller plus its
    // one result.
    FSP -= size_t(argc);
    if (result.IsNumber())
        result = XLSNumber(result.vFloat);
    Push(std::move(result));
}

TXLSFormulaValue TXLSFormulaEvaluator::Evaluate(const uint8_t* ptgs, size_t size) {
    // Resetting FSP makes any values left from an earlier formula unreachable.
    FSP = 0;
    const uint8_t* p = ptgs;
    const uint8_t* const end = ptgs + size;
    while (p < end) {
        const uint8_t code = *p;
        switch (code) {
        case XLSPtg::Add:
        case XLSPtg::Sub:
        case XLSPtg::Mul:
        case XLSPtg::Div:
        case XLSPtg::Power:
        case XLSPtg::Concat:
        case XLSPtg::LT:
        case XLSPtg::LE:
        case XLSPtg::EQ:
        case XLSPtg::GE:
        case XLSPtg::GT:
        case XLSPtg::NE:
        case XLSPtg::Union:
        case XLSPtg::Range:
            Binary(code);
            p += 1;
            break;
        case XLSPtg::Isect:
            Need(p, end, 2);
            Binary(code);
            p += 2;
            break;
        case XLSPtg::UPlus:
        case XLSPtg::Paren:
            // The top is left as it is; Top only makes sure an operand exists.
            Top();
            p += 1;
            break;
        case XLSPtg::UMinus:
        case XLSPtg::Percent: {
            TXLSFormulaValue& v = Top();
            double x = 0;
            TXLSFormulaValue error;
            if (!XLSToNumber(v, x, error))
                v = error;
            else
                v = XLSNumber(code == XLSPtg::UMinus ? -x : float(x) * 0.01f);
            p += 1;
            break;
        }
        case XLSPtg::Err:
            Need(p, end, 2);
            // Codes past errGettingData become errUnknown.
            Push(TXLSFormulaValue::Error(p[1] <= errGettingData ? TXLSCellError(p[1]) : errUnknown));
            p += 2;
            break;
        case XLSPtg::Bool:
            Need(p, end, 2);
            // Only the byte 1 gives TRUE; any other value gives FALSE.
            Push(TXLSFormulaValue::Boolean(p[1] == 1));
            p += 2;
            break;
        case XLSPtg::Num:
            Need(p, end, 9);
            PushNumber(readLE<double>(p + 1));
            p += 9;
            break;
        case XLSPtg::Int:
            Need(p, end, 5);
            PushNumber(readLE<int32_t>(p + 1));
            p += 5;
            break;
        case XLSPtg::Str: {
            // The first check covers the 2-byte length and the second covers the characters, so a
            // text of 3 characters takes 9 bytes.
            Need(p, end, 3);
            const size_t n = readLE<uint16_t>(p + 1);
            Need(p, end, 3 + 2 * n);
            Push(TXLSFormulaValue::String(readChars(p + 3, n)));
            p += 3 + 2 * n;
            break;
        }
        case XLSPtg::Array: {
            Need(p, end, 7);
            // Rows sit at offset 1 and columns at offset 3, and the token is 7 bytes long. A 2×3
            // array takes the top 6 values, which stay in push order as its row-by-row elements.
            const size_t rows = readLE<uint16_t>(p + 1), cols = readLE<uint16_t>(p + 3);
            const size_t count = rows * cols;
            if (FSP < count)
                throw EXLSFormulaError(QStringLiteral("Empty stack"));
            auto items = std::make_shared<TXLSFormulaArray>(FStack.begin() + ptrdiff_t(FSP - count),
                                                            FStack.begin() + ptrdiff_t(FSP));
            FSP -= count;
            TXLSFormulaValue array;
            array.ValType = xfvtAreaList;
            array.vArray = std::move(items);
            array.vRows = int(rows);
            array.vCols = int(cols);
            Push(std::move(array));
            p += 7;
            break;
        }
        case XLSPtg::Func:
            Need(p, end, 3);
            Call(readLE<uint16_t>(p + 1), 0, false);
            p += 3;
            break;
        case XLSPtg::FuncVar:
            Need(p, end, 4);
            // The argument count sits at offset 1 and the function id at offset 2.
            Call(readLE<uint16_t>(p + 2), p[1], true);
            p += 4;
            break;
        case XLSPtg::FuncName: {
            Need(p, end, 4);
            // The argument count, a 2-byte name length, then the name's characters; without
            // OnUserFunction the call gives #N/A.
            const size_t argc = p[1], n = readLE<uint16_t>(p + 2);
            Need(p, end, 4 + 2 * n);
            if (FSP < argc)
                throw EXLSFormulaError(QStringLiteral("Empty stack"));
            TXLSFormulaValue result = TXLSFormulaValue::Error(errNA);
            if (OnUserFunction)
                result = OnUserFunction(readChars(p + 4, n),
                                        std::span<const TXLSFormulaValue>(FStack.data() + FSP - argc, argc));
            FSP -= argc;
            Push(std::move(result));
            p += 4 + 2 * n;
            break;
        }
        case XLSPtg::Space:
            Need(p, end, 2);
            // Blank tokens only take up space and have no effect on the stack.
            p += 2;
            break;
        case XLSPtg::MissArg:
            // The empty value stands for a left-out argument; ArgNum and ArgBool turn it into
            // their default.
            Push(TXLSFormulaValue());
            p += 1;
            break;
        case XLSPtg::CellRef: {
            Need(p, end, 5);
            // The 4-byte reference goes to OnValue; without a handler the value is 0. The float it
            // returns is narrowed again by PushNumber.
            const float value = OnValue ? OnValue(readLE<uint32_t>(p + 1)) : 0.0f;
            PushNumber(value);
            p += 5;
            break;
        }
        case 0: throw EXLSFormulaError(QStringLiteral("Illegal ptgs"));
        default:
            throw EXLSFormulaError(QStringLiteral("Invalid ptgs: %1")
                                       .arg(QString::number(code, 16).toUpper().rightJustified(2, u'0')));
        }
    }
    // Only the top value is the result, and values below it are ignored. It is copied because the
    // next Evaluate reuses the slots. A form that pushes nothing throws "Empty stack".
    TXLSFormulaValue result = Top();
    if (result.Empty())
        return TXLSFormulaValue::Number(0);
    return result;
}
