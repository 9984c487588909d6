/*
 * Reads function arguments from the span a Body receives. A missing index gives the default, an
 * array argument stands for its first element, and a failed conversion returns false with the
 * error value in e for the caller to return. CollectNumbers instead walks every element of array
 * arguments, under the mode flags.
 */
#include "XLSFuncArgs.h"

#include <cmath>

namespace {

// An array with no elements yields a shared empty value.
const V& element(const V& v) {
    static const V empty;
    if (v.ValType == xfvtAreaList)
        return v.vArray && !v.vArray->empty() ? v.vArray->front() : empty;
    return v;
}

} // namespace

bool ArgNum(TXLSArgs a, size_t i, double& x, V& e, double def) {
    // An empty argument, such as a left-out one, also gives the default.
    if (i >= a.size() || a[i].Empty()) {
        x = def;
        return true;
    }
    return XLSToNumber(element(a[i]), x, e);
}

bool ArgInt(TXLSArgs a, size_t i, double& x, V& e, double def) {
    if (!ArgNum(a, i, x, e, def))
        return false;
    // Truncation goes toward zero, so -2.7 becomes -2.
    x = std::trunc(x);
    return true;
}

bool ArgText(TXLSArgs a, size_t i, QString& s, V& e, const QString& def) {
    // Only a missing argument takes the default; an empty one is passed to XLSToText.
    if (i >= a.size()) {
        s = def;
        return true;
    }
    return XLSToText(element(a[i]), s, e);
}

bool ArgBool(TXLSArgs a, size_t i, bool& b, V& e, bool def) {
    if (i >= a.size() || a[i].Empty()) {
        b = def;
        return true;
    }
    const V& v = element(a[i]);
    switch (v.ValType) {
    case xfvtBoolean: b = v.vBool; return true;
    case xfvtFloat: b = v.vFloat != 0; return true;
    case xfvtError: e = v; return false;
    case xfvtString:
        // Only TRUE and FALSE in any case are accepted; other texts fall through to #VALUE!.
        if (v.vStr.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
            b = true;
            return true;
        }
        if (v.vStr.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            b = false;
            return true;
        }
        [[fallthrough]];
    default: e = Err(errValue); return false;
    }
}

// The first error stops the walk unless xcSkipErrors is set. With xcA, the array {TRUE,"x",3} adds
// 1, 0 and 3; empty elements are always left out.
bool CollectNumbers(TXLSArgs a, std::vector<double>& out, V& e, unsigned mode) {
    for (const V& v : a) {
        if (v.ValType == xfvtAreaList) {
            for (const V& item : *v.vArray) {
                switch (item.ValType) {
                case xfvtFloat: out.push_back(item.vFloat); break;
                case xfvtError:
                    if (mode & xcSkipErrors)
                        break;
                    e = item;
                    return false;
                case xfvtBoolean:
                    if (mode & xcA)
                        out.push_back(item.vBool ? 1 : 0);
                    break;
                case xfvtString:
                    if (mode & xcA)
                        out.push_back(0);
                    break;
                default: break;
                }
            }
            continue;
        }
        if (v.IsError()) {
            if (mode & xcSkipErrors)
                continue;
            e = v;
            return false;
        }
        if (v.IsNumber()) {
            out.push_back(v.vFloat);
            continue;
        }
        // With xcArraysOnly, every direct value that is not a number or an error is left out,
        // empty ones included.
        if (mode & xcArraysOnly)
            continue;
        double x = 0;
        if (!XLSToNumber(v, x, e))
            return false;
        out.push_back(x);
    }
    return true;
}
