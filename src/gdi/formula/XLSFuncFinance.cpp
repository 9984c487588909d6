// Financial functions: annuities, depreciation and accrued interest.
#include "XLSFuncArgs.h"

#include "XLSDates.h"

#include <cmath>

namespace {

// Any non-finite result, whether from overflow, a division by zero or the log of a negative
// number, becomes #NUM!.
V result(double r) { return std::isfinite(r) ? XLSNumber(r) : Err(errNum); }

double fv(double r, double n, double pmt, double pv, double type) {
    // A zero rate needs its own form, because the general one divides by r.
    if (r == 0)
        return -(pv + pmt * n);
    const double g = std::pow(1 + r, n);
    // Type 1 payments are made at the start of a period and earn one more period of interest,
    // hence the factor 1 + r. With r 0.1, n 2, pmt -100, pv 0 and type 0, g is 1.21 and the result
    // is 210.
    return -(pv * g + pmt * (1 + r * type) * (g - 1) / r);
}

double pmt(double r, double n, double pv, double fvalue, double type) {
    if (r == 0)
        return -(pv + fvalue) / n;
    const double g = std::pow(1 + r, n);
    return -(pv * g + fvalue) * r / ((1 + r * type) * (g - 1));
}

// Interest part of payment APer; types other than 0 count as 1.
double ipmt(double r, double per, double n, double pv, double fvalue, double type) {
    const double p = pmt(r, n, pv, fvalue, type);
    double interest;
    // In period 1 a type 1 payment comes before any interest, so the interest is 0. With type 0 it
    // is -pv * r, which is -10 for pv 1000 at 1%. Later periods use the balance after per - 1
    // periods; for type 1 that is the balance after per - 2 periods, less the payment made at the
    // start.
    if (per == 1)
        interest = type != 0 ? 0 : -pv;
    else if (type != 0)
        interest = fv(r, per - 2, p, pv, 1) - p;
    else
        interest = fv(r, per - 1, p, pv, 0);
    return interest * r;
}

// Any nonzero type counts as payment at the start of the period.
double typeArg(double t) { return t != 0 ? 1 : 0; }

V fnFV(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(n, 1);
    XLS_NUM(p, 2);
    XLS_NUM(pv, 3);
    XLS_NUM(t, 4);
    return result(fv(r, n, p, pv, typeArg(t)));
}

V fnPV(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(n, 1);
    XLS_NUM(p, 2);
    XLS_NUM(fvalue, 3);
    XLS_NUM(t, 4);
    if (r == 0)
        return result(-(fvalue + p * n));
    const double g = std::pow(1 + r, n);
    // This is the fv equation solved for pv: dividing by g brings the future amounts back to the
    // present.
    return result(-(fvalue + p * (1 + r * typeArg(t)) * (g - 1) / r) / g);
}

V fnPMT(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(n, 1);
    XLS_NUM(pv, 2);
    XLS_NUM(fvalue, 3);
    XLS_NUM(t, 4);
    if (n == 0)
        return Err(errNum);
    return result(pmt(r, n, pv, fvalue, typeArg(t)));
}

V fnNPER(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(p, 1);
    XLS_NUM(pv, 2);
    XLS_NUM(fvalue, 3);
    XLS_NUM(t, 4);
    if (r == 0)
        return p == 0 ? Err(errNum) : result(-(pv + fvalue) / p);
    const double pt = p * (1 + r * typeArg(t));
    // A ratio that is zero or negative makes the log infinite or NaN, and result turns that into
    // #NUM!.
    return result(std::log((pt - fvalue * r) / (pt + pv * r)) / std::log(1 + r));
}

// IPMT returns the interest part; PPMT returns the whole payment less that part.
template <bool Interest> V periodPayment(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(per, 1);
    XLS_NUM(n, 2);
    XLS_NUM(pv, 3);
    XLS_NUM(fvalue, 4);
    XLS_NUM(t, 5);
    if (per < 1 || per > n)
        return Err(errNum);
    const double i = ipmt(r, per, n, pv, fvalue, typeArg(t));
    return result(Interest ? i : pmt(r, n, pv, fvalue, typeArg(t)) - i);
}

V fnISPMT(TXLSArgs a) {
    XLS_NUM(r, 0);
    XLS_NUM(per, 1);
    XLS_NUM(n, 2);
    XLS_NUM(pv, 3);
    if (n == 0)
        return Err(errDiv0);
    // The principal is repaid in equal parts, so the interest falls linearly: pv 1000, r 0.1 and n
    // 4 give -100 at per 0 and -50 at per 2.
    return result(pv * r * (per / n - 1));
}

V fnNPV(TXLSArgs a) {
    XLS_NUM(r, 0);
    if (r == -1)
        return Err(errDiv0);
    std::vector<double> xs;
    if (V e; !CollectNumbers(a.subspan(1), xs, e))
        return e;
    double s = 0;
    for (size_t i = 0; i < xs.size(); ++i)
        s += xs[i] / std::pow(1 + r, double(i + 1));
    return result(s);
}

V fnMIRR(TXLSArgs a) {
    std::vector<double> xs;
    if (V e; !CollectNumbers(a.first(1), xs, e))
        return e;
    XLS_NUM(financeRate, 1);
    XLS_NUM(reinvestRate, 2);
    const double n = double(xs.size());
    double positive = 0, negative = 0;
    // Cash flows come from the first argument only. Positive values are discounted at the
    // reinvestment rate; zero and negative ones at the finance rate. With {-100, 121} and both
    // rates 0, the result is (121 / 100)^(1 / 1) - 1 = 0.21.
    for (size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] > 0)
            positive += xs[i] / std::pow(1 + reinvestRate, double(i));
        else
            negative += xs[i] / std::pow(1 + financeRate, double(i));
    }
    // Both signs and at least two values are needed.
    if (positive == 0 || negative == 0 || n < 2)
        return Err(errDiv0);
    return result(std::pow(-positive * std::pow(1 + reinvestRate, n - 1) / negative, 1 / (n - 1)) - 1);
}

V fnRATE(TXLSArgs a) {
    XLS_NUM(n, 0);
    XLS_NUM(p, 1);
    XLS_NUM(pv, 2);
    XLS_NUM(fvalue, 3);
    XLS_NUM(t, 4);
    XLS_NUM_DEF(guess, 5, 0.1);
    const double type = typeArg(t);
    // Newton's method on the annuity equation.
    const auto f = [&](double r) {
        if (std::fabs(r) < 1e-12)
            return pv + p * n + fvalue;
        const double g = std::pow(1 + r, n);
        return pv * g + p * (1 + r * type) * (g - 1) / r + fvalue;
    };
    double r = guess;
    for (int i = 0; i < 100; ++i) {
        // The slope is a central difference with a step relative to r, but never below 1e-7. The
        // search ends once a step moves r by less than 1e-10. It gives #NUM! after 100 tries, or
        // on a flat or non-finite slope.
        const double h = std::max(1e-7, std::fabs(r) * 1e-7);
        const double y = f(r), slope = (f(r + h) - f(r - h)) / (2 * h);
        if (!std::isfinite(y) || !std::isfinite(slope) || slope == 0)
            return Err(errNum);
        const double next = r - y / slope;
        if (std::fabs(next - r) < 1e-10)
            return result(next);
        r = next;
    }
    return Err(errNum);
}

V fnSLN(TXLSArgs a) {
    XLS_NUM(cost, 0);
    XLS_NUM(salvage, 1);
    XLS_NUM(life, 2);
    if (life == 0)
        return Err(errDiv0);
    return result((cost - salvage) / life);
}

V fnSYD(TXLSArgs a) {
    XLS_NUM(cost, 0);
    XLS_NUM(salvage, 1);
    XLS_NUM(life, 2);
    XLS_NUM(per, 3);
    if (life <= 0 || per <= 0 || per > life)
        return Err(errNum);
    // Period per gets (life - per + 1) shares out of life(life + 1) / 2: cost 1000, salvage 0,
    // life 4 and per 1 give 400.
    return result((cost - salvage) * (life - per + 1) * 2 / (life * (life + 1)));
}

V fnDB(TXLSArgs a) {
    XLS_NUM(cost, 0);
    XLS_NUM(salvage, 1);
    XLS_NUM(life, 2);
    XLS_INT(period, 3, 0);
    XLS_INT(month, 4, 12);
    if (cost < 0 || salvage < 0 || life <= 0 || period <= 0 || month < 1 || month > 12 ||
        period > life + (month < 12 ? 1 : 0))
        return Err(errNum);
    // Zero cost returns here, before salvage / cost would divide by zero.
    if (cost == 0)
        return XLSNumber(0);
    // The rate is rounded to three decimals. Cost 1000, salvage 100 and life 2 give 1 - sqrt(0.1)
    // = 0.68377..., so 0.684. Period 1 is then 684 and period 2 is 316 * 0.684 = 216.144.
    const double rate = std::round((1 - std::pow(salvage / cost, 1 / life)) * 1000) / 1000;
    // The first period covers only month months. The extra period life + 1, allowed only when
    // month is below 12, takes the months that are left.
    double total = cost * rate * month / 12;
    double dep = total;
    for (double p = 2; p <= period; ++p) {
        dep = (cost - total) * rate;
        if (p == life + 1)
            dep *= (12 - month) / 12;
        total += dep;
    }
    return result(dep);
}

// Double-declining depreciation of one whole period.
double ddb(double cost, double salvage, double life, double period, double factor) {
    double value = cost, dep = 0;
    for (double p = 1; p <= period; ++p) {
        // Each period takes value * factor / life, but never more than what still stands above
        // salvage. Cost 1000, salvage 0, life 5 and factor 2 give 400, then 240.
        dep = std::min(value * factor / life, std::max(0.0, value - salvage));
        value -= dep;
    }
    return dep;
}

V fnDDB(TXLSArgs a) {
    XLS_NUM(cost, 0);
    XLS_NUM(salvage, 1);
    XLS_NUM(life, 2);
    XLS_NUM(period, 3);
    XLS_NUM_DEF(factor, 4, 2);
    if (cost < 0 || salvage < 0 || life <= 0 || period <= 0 || period > life || factor <= 0)
        return Err(errNum);
    // A fractional period is rounded up, so 1.5 returns the amount for period 2.
    return result(ddb(cost, salvage, life, std::ceil(period), factor));
}

// Declining balance per period, switching to straight line over the rest
// when that gives more (unless told not to); parts of periods pro rata.
V fnVDB(TXLSArgs a) {
    XLS_NUM(cost, 0);
    XLS_NUM(salvage, 1);
    XLS_NUM(life, 2);
    XLS_NUM(start, 3);
    XLS_NUM(end, 4);
    XLS_NUM_DEF(factor, 5, 2);
    XLS_BOOL(noSwitch, 6, false);
    if (cost < 0 || salvage < 0 || life <= 0 || start < 0 || end < start || end > life || factor <= 0)
        return Err(errNum);
    double value = cost, total = 0;
    bool straight = false;
    double slDep = 0;
    // Whole periods are walked up to ceil(end). Once straight line wins it stays, at the fixed
    // amount found at the switch.
    for (double p = 0; p < std::ceil(end); ++p) {
        double dep;
        if (straight) {
            dep = slDep;
        } else {
            dep = std::min(value * factor / life, std::max(0.0, value - salvage));
            const double sl = (value - salvage) / (life - p);
            if (!noSwitch && sl > dep) {
                straight = true;
                slDep = sl;
                dep = sl;
            }
        }
        dep = std::min(dep, std::max(0.0, value - salvage));
        // Each period's amount counts by its overlap with start to end, so start 0.5 and end 1
        // take half of period 0.
        const double from = std::max(start, p), to = std::min(end, p + 1);
        if (to > from)
            total += dep * (to - from);
        value -= dep;
    }
    return result(total);
}

V fnACCRINT(TXLSArgs a) {
    XLS_INT(issue, 0, 0);
    XLS_INT(settlement, 2, 0);
    XLS_NUM(rate, 3);
    XLS_NUM_DEF(par, 4, 1000);
    XLS_INT(frequency, 5, 0);
    XLS_INT(basis, 6, 0);
    // Only issue, settlement, rate, par, frequency and basis are read. Frequency is checked but
    // does not enter the result.
    if (rate <= 0 || par <= 0 || (frequency != 1 && frequency != 2 && frequency != 4) || basis < 0 ||
        basis > 4 || issue >= settlement || issue < 0)
        return Err(errNum);
    return result(par * rate * XLSYearFrac(issue, settlement, int(basis)));
}

constexpr TXc12FuncData functions[] = {
    {"ACCRINT", 496, 6, 8, fnACCRINT},
    {"DB", 247, 4, 5, fnDB},
    {"DDB", 144, 4, 5, fnDDB},
    {"FV", 57, 3, 5, fnFV},
    {"IPMT", 167, 4, 6, periodPayment<true>},
    {"ISPMT", 350, 4, 4, fnISPMT},
    {"MIRR", 61, 3, 3, fnMIRR},
    {"NPER", 58, 3, 5, fnNPER},
    {"NPV", 11, 2, XLSAnyCount, fnNPV},
    {"PMT", 59, 3, 5, fnPMT},
    {"PPMT", 168, 4, 6, periodPayment<false>},
    {"PV", 56, 3, 5, fnPV},
    {"RATE", 60, 3, 6, fnRATE},
    {"SLN", 142, 3, 3, fnSLN},
    {"SYD", 143, 4, 4, fnSYD},
    {"VDB", 222, 5, 7, fnVDB},
};

} // namespace

std::span<const TXc12FuncData> XLSFinanceFunctions() { return functions; }
