// Logical and information functions. IF, IFERROR and CHOOSE pass on only
// the argument they choose: an error elsewhere does not matter.
#include "XLSFuncArgs.h"

#include <cmath>

namespace {

// An area list stands for its first element. An empty list gives a static empty value, so the
// returned reference stays valid.
const V& first(const V& v) {
    static const V empty;
    if (v.ValType == xfvtAreaList)
        return v.vArray->empty() ? empty : v.vArray->front();
    return v;
}

// An empty chosen argument becomes the number 0, not an empty result.
V chosen(const V& v) { return v.Empty() ? XLSNumber(0) : v; }

template <bool And> V logical(TXLSArgs a) {
    // acc starts true for AND and false for OR. any records whether some value took part.
    bool any = false, acc = And;
    const auto take = [&](const V& v, bool direct, V& e) {
        switch (v.ValType) {
        case xfvtBoolean: any = true; acc = And ? acc && v.vBool : acc || v.vBool; return true;
        case xfvtFloat: any = true; acc = And ? acc && v.vFloat != 0 : acc || v.vFloat != 0; return true;
        case xfvtError: e = v; return false;
        // Text inside area lists is skipped. Text given directly must convert to a boolean; if it
        // does not, its error is returned.
        case xfvtString:
            if (!direct)
                return true;
            if (bool b; ArgBool(TXLSArgs(&v, 1), 0, b, e)) {
                any = true;
                acc = And ? acc && b : acc || b;
                return true;
            }
            return false;
        default: return true;
        }
    };
    // The first error, direct or inside a list, ends the call. If no boolean or number took part,
    // for example with only empty values, the result is #VALUE!.
    for (const V& v : a) {
        V e;
        if (v.ValType == xfvtAreaList) {
            for (const V& item : *v.vArray)
                if (!take(item, false, e))
                    return e;
        } else if (!take(v, true, e)) {
            return e;
        }
    }
    return any ? V::Boolean(acc) : Err(errValue);
}

V fnNot(TXLSArgs a) {
    XLS_BOOL(b, 0, false);
    return V::Boolean(!b);
}

V fnIf(TXLSArgs a) {
    XLS_BOOL(condition, 0, false);
    if (condition)
        return chosen(a[1]);
    // A false condition with no third argument gives FALSE.
    return a.size() > 2 ? chosen(a[2]) : V::Boolean(false);
}

// Only the first element of an area list is tested, but the whole first argument is returned when
// that element is not an error.
V fnIfError(TXLSArgs a) { return chosen(first(a[0]).IsError() ? a[1] : a[0]); }

V fnChoose(TXLSArgs a) {
    XLS_INT(index, 0, 0);
    // Index 1 picks a[1]. With three choices a.size() is 4, so index 4 already gives #VALUE!.
    if (index < 1 || index >= double(a.size()))
        return Err(errValue);
    return chosen(a[size_t(index)]);
}

V fnTrue(TXLSArgs) { return V::Boolean(true); }
V fnFalse(TXLSArgs) { return V::Boolean(false); }
V fnNA(TXLSArgs) { return Err(errNA); }

template <bool (*Test)(const V&)> V isFn(TXLSArgs a) { return V::Boolean(Test(first(a[0]))); }

bool isBlank(const V& v) { return v.Empty(); }
// ISERR covers every error except #N/A.
bool isErr(const V& v) { return v.IsError() && v.vErr != errNA; }
bool isError(const V& v) { return v.IsError(); }
bool isLogical(const V& v) { return v.ValType == xfvtBoolean; }
bool isNA(const V& v) { return v.IsError() && v.vErr == errNA; }
bool isNonText(const V& v) { return v.ValType != xfvtString; }
bool isNumber(const V& v) { return v.IsNumber(); }
bool isText(const V& v) { return v.ValType == xfvtString; }

V fnN(TXLSArgs a) {
    const V& v = first(a[0]);
    // Errors pass through, booleans become 1 or 0, and text and empty values become 0.
    switch (v.ValType) {
    case xfvtFloat:
    case xfvtError: return v;
    case xfvtBoolean: return XLSNumber(v.vBool ? 1 : 0);
    default: return XLSNumber(0);
    }
}

V fnType(TXLSArgs a) {
    // TYPE looks at the argument itself, not at its first element, so an area list gives 64.
    switch (a[0].ValType) {
    case xfvtString: return XLSNumber(2);
    case xfvtBoolean: return XLSNumber(4);
    case xfvtError: return XLSNumber(16);
    case xfvtAreaList: return XLSNumber(64);
    default: return XLSNumber(1);
    }
}

V fnErrorType(TXLSArgs a) {
    const V& v = first(a[0]);
    // The result is the error's own numeric value. A non-error, or the unknown error, gives #N/A.
    if (!v.IsError() || v.vErr == errUnknown)
        return Err(errNA);
    return XLSNumber(double(v.vErr));
}

// Counting works without a worksheet: numbers, and the values present.
V fnCount(TXLSArgs a) {
    double n = 0;
    for (const V& v : a) {
        // Inside area lists only numbers count. Direct arguments also count booleans, and text
        // that converts to a number.
        if (v.ValType == xfvtAreaList) {
            for (const V& item : *v.vArray)
                n += item.IsNumber();
            continue;
        }
        double x;
        V e;
        n += v.IsNumber() || v.ValType == xfvtBoolean ||
             (v.ValType == xfvtString && XLSToNumber(v, x, e));
    }
    return XLSNumber(n);
}

V fnCountA(TXLSArgs a) {
    double n = 0;
    for (const V& v : a)
        n += v.ValType == xfvtAreaList ? double(v.vArray->size()) : !v.Empty();
    return XLSNumber(n);
}

constexpr TXc12FuncData functions[] = {
    {"AND", 36, 1, XLSAnyCount, logical<true>},
    {"CHOOSE", 100, 2, XLSAnyCount, fnChoose},
    {"COUNT", 0, 1, XLSAnyCount, fnCount},
    {"COUNTA", 169, 1, XLSAnyCount, fnCountA},
    {"ERROR.TYPE", 261, 1, 1, fnErrorType},
    {"FALSE", 35, 0, 0, fnFalse},
    {"IF", 1, 2, 3, fnIf},
    {"IFERROR", 480, 2, 2, fnIfError},
    {"ISBLANK", 129, 1, 1, isFn<isBlank>},
    {"ISERR", 126, 1, 1, isFn<isErr>},
    {"ISERROR", 3, 1, 1, isFn<isError>},
    {"ISLOGICAL", 198, 1, 1, isFn<isLogical>},
    {"ISNA", 2, 1, 1, isFn<isNA>},
    {"ISNONTEXT", 190, 1, 1, isFn<isNonText>},
    {"ISNUMBER", 128, 1, 1, isFn<isNumber>},
    {"ISTEXT", 127, 1, 1, isFn<isText>},
    {"N", 131, 1, 1, fnN},
    {"NA", 10, 0, 0, fnNA},
    {"NOT", 38, 1, 1, fnNot},
    {"OR", 37, 1, XLSAnyCount, logical<false>},
    {"TRUE", 34, 0, 0, fnTrue},
    {"TYPE", 86, 1, 1, fnType},
};

} // namespace

std::span<const TXc12FuncData> XLSLogicFunctions() { return functions; }
