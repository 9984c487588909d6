// Arithmetic, trigonometry and rounding.
#include "XLSFuncArgs.h"

#include <QRandomGenerator>

#include <charconv>
#include <cmath>
#include <numbers>

namespace {

V result(double r) { return std::isfinite(r) ? XLSNumber(r) : Err(errNum); }

// Domain errors such as SQRT(-1) or ACOS(2) produce NaN, and result turns that into #NUM!.
template <double (*F)(double)> V unary(TXLSArgs a) {
    XLS_NUM(x, 0);
    return result(F(x));
}

double degrees(double x) { return x * 180 / std::numbers::pi; }
double radians(double x) { return x * std::numbers::pi / 180; }
double sign(double x) { return x > 0 ? 1 : x < 0 ? -1 : 0; }

// The decimal number a single-precision value stands for (0.1f is 0.1),
// so that rounding works on the digits a user typed.
double decimal(double x) {
    char buffer[64];
    // The float's shortest decimal text is read back as a double, so 0.1 comes back as the double
    // nearest 0.1, not the float's longer binary value.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, float(x));
    double d = x;
    std::from_chars(buffer, r.ptr, d);
    return d;
}

enum RoundMode { Nearest, Up, Down };

double roundTo(double x, double digits, RoundMode mode) {
    // Digits are truncated, so 1.7 counts as 1. Negative digits round to the left of the point:
    // with -1, m is 0.1, so 125 becomes 12.5, rounds to 13 and returns 130.
    const double m = std::pow(10.0, std::trunc(digits));
    // Twelve significant digits take away the binary noise of x * m.
    double t = decimal(x) * m;
    // At 1e15 and above, twelve digits would cut into the whole part, so large values skip this
    // step.
    if (std::fabs(t) < 1e15) {
        char buffer[64];
        // Example: 2.675 at 2 digits is 267.4999... after scaling. Printed with 12 digits it is
        // 267.5, which rounds to 268 and gives 2.68.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, t, std::chars_format::general, 12);
        std::from_chars(buffer, r.ptr, t);
    }
    switch (mode) {
    case Nearest: t = std::round(t); break;
    // Up goes away from zero and Down goes toward it. Nearest uses std::round, which takes halves
    // away from zero.
    case Up: t = t < 0 ? std::floor(t) : std::ceil(t); break;
    case Down: t = std::trunc(t); break;
    }
    return t / m;
}

template <RoundMode M> V roundFn(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(d, 1);
    return result(roundTo(x, d, M));
}

V fnAtan2(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(y, 1);
    // The arguments come as x, then y, and are passed to std::atan2 in (y, x) order.
    if (x == 0 && y == 0)
        return Err(errDiv0);
    return result(std::atan2(y, x));
}

V fnLog(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM_DEF(base, 1, 10);
    if (x <= 0 || base <= 0)
        return Err(errNum);
    // Base 1 makes log(base) zero.
    if (base == 1)
        return Err(errDiv0);
    return result(std::log(x) / std::log(base));
}

V fnPi(TXLSArgs) { return XLSNumber(std::numbers::pi); }
// generateDouble gives a value in [0, 1).
V fnRand(TXLSArgs) { return XLSNumber(QRandomGenerator::global()->generateDouble()); }

V fnTrunc(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(d, 1);
    return result(roundTo(x, d, Down));
}

V fnInt(TXLSArgs a) {
    XLS_NUM(x, 0);
    // Rounds toward minus infinity, so -1.5 gives -2.
    return result(std::floor(decimal(x)));
}

V fnEven(TXLSArgs a) {
    XLS_NUM(x, 0);
    // The magnitude rounds up to an even number and the sign is put back: 1.5 gives 2 and -3 gives
    // -4.
    const double v = std::ceil(std::fabs(decimal(x)) / 2) * 2;
    return result(x < 0 ? -v : v);
}

V fnOdd(TXLSArgs a) {
    XLS_NUM(x, 0);
    // 1.2 rounds up to 2 and then moves to 3; 0 becomes 1; -2.5 becomes -3.
    double v = std::ceil(std::fabs(decimal(x)));
    if (std::fmod(v, 2) == 0)
        v += 1;
    return result(x < 0 ? -v : v);
}

V fnMod(TXLSArgs a) {
    XLS_NUM(n, 0);
    XLS_NUM(d, 1);
    if (d == 0)
        return Err(errDiv0);
    // The result takes the sign of the divisor: MOD(-3, 2) is -3 - 2 * floor(-1.5) = 1. FMOD below
    // keeps the sign of the dividend and gives -1.
    return result(n - d * std::floor(n / d));
}

V fnFMod(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(y, 1);
    if (y == 0)
        return Err(errDiv0);
    return result(std::fmod(x, y));
}

V fnQuotient(TXLSArgs a) {
    XLS_NUM(n, 0);
    XLS_NUM(d, 1);
    if (d == 0)
        return Err(errDiv0);
    // Truncates toward zero, so -7 / 2 gives -3.
    return result(std::trunc(n / d));
}

V fnPower(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(y, 1);
    if (x == 0 && y == 0)
        return Err(errNum);
    if (x == 0 && y < 0)
        return Err(errDiv0);
    if (x < 0 && y != std::trunc(y))
        return Err(errNum);
    return result(std::pow(x, y));
}

V fnSum(TXLSArgs a) {
    std::vector<double> xs;
    if (V e; !CollectNumbers(a, xs, e))
        return e;
    double s = 0;
    for (double x : xs)
        s += x;
    return result(s);
}

V fnSumSq(TXLSArgs a) {
    std::vector<double> xs;
    if (V e; !CollectNumbers(a, xs, e))
        return e;
    double s = 0;
    for (double x : xs)
        s += x * x;
    return result(s);
}

V fnProduct(TXLSArgs a) {
    std::vector<double> xs;
    if (V e; !CollectNumbers(a, xs, e))
        return e;
    // With no numbers at all the product is 0, not 1.
    if (xs.empty())
        return XLSNumber(0);
    double p = 1;
    for (double x : xs)
        p *= x;
    return result(p);
}

// x rounded to a multiple of the significance, towards +inf (ceiling) or
// -inf (floor) of x / significance.
double multiple(double x, double sig, bool up) {
    const double q = decimal(x) / decimal(sig);
    const double r = std::round(q);
    // A quotient within 1e-9 (relative) of a whole number is taken as that number. So 0.3 / 0.1,
    // which is 2.9999999999999996 in doubles, counts as 3 and is not pushed down to 2.
    const double n = std::fabs(q - r) < 1e-9 * std::max(1.0, std::fabs(q)) ? r
                     : up                                                  ? std::ceil(q)
                                                                           : std::floor(q);
    return n * decimal(sig);
}

V fnCeiling(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(sig, 1);
    // CEILING(-2.5, 1) has q -2.5, which goes up to -2.
    if (x == 0 || sig == 0)
        return XLSNumber(0);
    if (x > 0 && sig < 0)
        return Err(errNum);
    // x / sig is positive when both are negative: away from 0, as wanted.
    return result(multiple(x, sig, true));
}

V fnFloor(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(sig, 1);
    // A zero significance is allowed only when x is 0.
    if (sig == 0)
        return x == 0 ? XLSNumber(0) : Err(errDiv0);
    if (x > 0 && sig < 0)
        return Err(errNum);
    return result(multiple(x, sig, false));
}

V fnCeilingPrecise(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM_DEF(sig, 1, 1);
    if (sig == 0)
        return XLSNumber(0);
    // The sign of the significance is dropped, so only x sets the direction: -2.5 goes to -2 here
    // and to -3 in FLOOR.PRECISE.
    return result(multiple(x, std::fabs(sig), true));
}

V fnFloorPrecise(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM_DEF(sig, 1, 1);
    if (sig == 0)
        return XLSNumber(0);
    return result(multiple(x, std::fabs(sig), false));
}

constexpr TXc12FuncData functions[] = {
    {"ABS", 24, 1, 1, unary<std::fabs>},
    {"ACOS", 99, 1, 1, unary<std::acos>},
    {"ACOSH", 233, 1, 1, unary<std::acosh>},
    {"ASIN", 98, 1, 1, unary<std::asin>},
    {"ASINH", 232, 1, 1, unary<std::asinh>},
    {"ATAN", 18, 1, 1, unary<std::atan>},
    {"ATAN2", 97, 2, 2, fnAtan2},
    {"ATANH", 234, 1, 1, unary<std::atanh>},
    {"CEILING", 288, 2, 2, fnCeiling},
    {"CEILING.PRECISE", 482, 1, 2, fnCeilingPrecise},
    {"COS", 16, 1, 1, unary<std::cos>},
    {"COSH", 230, 1, 1, unary<std::cosh>},
    {"DEGREES", 343, 1, 1, unary<degrees>},
    {"EVEN", 279, 1, 1, fnEven},
    {"EXP", 21, 1, 1, unary<std::exp>},
    {"FLOOR", 285, 2, 2, fnFloor},
    {"FLOOR.PRECISE", 483, 1, 2, fnFloorPrecise},
    {"FMOD", 9000, 2, 2, fnFMod},
    {"INT", 25, 1, 1, fnInt},
    {"ISO.CEILING", 484, 1, 2, fnCeilingPrecise},
    {"LN", 22, 1, 1, unary<std::log>},
    {"LOG", 109, 1, 2, fnLog},
    {"LOG10", 23, 1, 1, unary<std::log10>},
    {"MOD", 39, 2, 2, fnMod},
    {"ODD", 298, 1, 1, fnOdd},
    {"PI", 19, 0, 0, fnPi},
    {"POWER", 337, 2, 2, fnPower},
    {"PRODUCT", 183, 1, XLSAnyCount, fnProduct},
    {"QUOTIENT", 495, 2, 2, fnQuotient},
    {"RADIANS", 342, 1, 1, unary<radians>},
    {"RAND", 63, 0, 0, fnRand},
    {"ROUND", 27, 2, 2, roundFn<Nearest>},
    {"ROUNDDOWN", 213, 2, 2, roundFn<Down>},
    {"ROUNDUP", 212, 2, 2, roundFn<Up>},
    {"SIGN", 26, 1, 1, unary<sign>},
    {"SIN", 15, 1, 1, unary<std::sin>},
    {"SINH", 229, 1, 1, unary<std::sinh>},
    {"SQRT", 20, 1, 1, unary<std::sqrt>},
    {"SUM", 4, 1, XLSAnyCount, fnSum},
    {"SUMSQ", 321, 1, XLSAnyCount, fnSumSq},
    {"TAN", 17, 1, 1, unary<std::tan>},
    {"TANH", 231, 1, 1, unary<std::tanh>},
    {"TRUNC", 197, 1, 2, fnTrunc},
};

} // namespace

std::span<const TXc12FuncData> XLSMathFunctions() { return functions; }
