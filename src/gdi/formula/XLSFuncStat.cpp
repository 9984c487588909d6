// Statistical functions over the numbers of their arguments.
#include "XLSFuncArgs.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using Numbers = std::vector<double>;

V result(double r) { return std::isfinite(r) ? XLSNumber(r) : Err(errNum); }

// An empty list would divide 0 by 0. statistic refuses empty lists before it reaches this code.
double mean(const Numbers& xs) { return std::accumulate(xs.begin(), xs.end(), 0.0) / double(xs.size()); }

double devsq(const Numbers& xs) {
    const double m = mean(xs);
    double s = 0;
    for (double x : xs)
        s += (x - m) * (x - m);
    return s;
}

// These are the statistics that statistic computes. Their order is not the subtotal numbering;
// subtotalKinds maps that.
enum Kind {
    Average, Max, Min, Sum, Product, Count, Median, Mode, StdevS, StdevP, VarS, VarP, AveDev, DevSq,
    GeoMean, HarMean, Kurt, Skew
};

// One statistic of a number list; the error where the list does not allow it.
V statistic(Kind kind, Numbers xs) {
    // xs is taken by value, so Median can sort its own copy.
    const double n = double(xs.size());
    switch (kind) {
    // These kinds have a value for an empty list: count gives 0, and sum, product, max and min
    // give 0.
    case Count: return XLSNumber(n);
    case Sum: return result(std::accumulate(xs.begin(), xs.end(), 0.0));
    case Product:
        return result(xs.empty() ? 0.0 : std::accumulate(xs.begin(), xs.end(), 1.0, std::multiplies<>()));
    case Max: return result(xs.empty() ? 0.0 : *std::max_element(xs.begin(), xs.end()));
    case Min: return result(xs.empty() ? 0.0 : *std::min_element(xs.begin(), xs.end()));
    default: break;
    }
    // Every other kind needs at least one value. An empty AVERAGE gives #DIV/0! and the rest give
    // #NUM!.
    if (xs.empty())
        return Err(kind == Average ? errDiv0 : errNum);
    switch (kind) {
    case Average: return result(mean(xs));
    case Median: {
        std::sort(xs.begin(), xs.end());
        // An odd size takes the middle value. {1, 2, 3, 4} gives h 2 and (2 + 3) / 2 = 2.5.
        const size_t h = xs.size() / 2;
        return result(xs.size() % 2 ? xs[h] : (xs[h - 1] + xs[h]) / 2);
    }
    case Mode: {
        double best = 0;
        size_t bestCount = 1;
        // Each value is counted over the whole list, so the work grows with the square of the
        // size. The strict > keeps the first value to reach the top count, so {2, 1, 1, 2} gives
        // 2. If no value repeats, the result is #N/A.
        for (size_t i = 0; i < xs.size(); ++i) {
            const auto c = size_t(std::count(xs.begin(), xs.end(), xs[i]));
            if (c > bestCount) {
                bestCount = c;
                best = xs[i];
            }
        }
        return bestCount > 1 ? XLSNumber(best) : Err(errNA);
    }
    case StdevS:
    case VarS:
        // The sample forms divide by n - 1, so a single value gives #DIV/0!.
        if (xs.size() < 2)
            return Err(errDiv0);
        return result(kind == VarS ? devsq(xs) / (n - 1) : std::sqrt(devsq(xs) / (n - 1)));
    case StdevP:
    // The population forms divide by n.
    case VarP: return result(kind == VarP ? devsq(xs) / n : std::sqrt(devsq(xs) / n));
    case AveDev: {
        const double m = mean(xs);
        double s = 0;
        for (double x : xs)
            s += std::fabs(x - m);
        return result(s / n);
    }
    case DevSq: return result(devsq(xs));
    case GeoMean:
    case HarMean: {
        double s = 0;
        for (double x : xs) {
            if (x <= 0)
                return Err(errNum);
            // Any value of zero or below makes both the geometric and the harmonic mean undefined.
            s += kind == GeoMean ? std::log(x) : 1 / x;
        }
        return result(kind == GeoMean ? std::exp(s / n) : n / s);
    }
    case Kurt:
    case Skew: {
        if (xs.size() < (kind == Kurt ? 4u : 3u))
            return Err(errDiv0);
        // Both use the sample standard deviation, so all-equal values make it 0 and give #DIV/0!.
        // Skewness is n / ((n - 1)(n - 2)) times the sum of cubed standardized values; kurtosis
        // uses fourth powers and subtracts the bias term below.
        const double m = mean(xs), sd = std::sqrt(devsq(xs) / (n - 1));
        if (sd == 0)
            return Err(errDiv0);
        double s = 0;
        for (double x : xs)
            s += std::pow((x - m) / sd, kind == Kurt ? 4 : 3);
        if (kind == Skew)
            return result(n / ((n - 1) * (n - 2)) * s);
        return result(n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * s -
                      3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3)));
    }
    default: return Err(errNA);
    }
}

// Mode passes collection flags on to CollectNumbers, such as xcA for AVERAGEA and the other A
// forms.
template <Kind K, unsigned Mode = xcPlain> V aggregateFn(TXLSArgs a) {
    Numbers xs;
    if (V e; !CollectNumbers(a, xs, e, Mode))
        return e;
    return statistic(K, std::move(xs));
}

// The k-th value in rank order (LARGE and SMALL), k from 1.
V ranked(const Numbers& sorted, double k, bool largest) {
    // k is rounded up, so 1.2 means the second value. The list is ascending, so the largest values
    // come from the end: {1, 3, 5} with k 1 gives 5 for LARGE and 1 for SMALL.
    k = std::ceil(k);
    if (k < 1 || k > double(sorted.size()))
        return Err(errNum);
    const size_t i = size_t(k) - 1;
    return XLSNumber(largest ? sorted[sorted.size() - 1 - i] : sorted[i]);
}

V percentile(Numbers xs, double p, bool exclusive) {
    if (xs.empty())
        return Err(errNum);
    std::sort(xs.begin(), xs.end());
    const double n = double(xs.size());
    double rank;
    if (exclusive) {
        // The exclusive rank is p(n + 1) - 1 and must land inside the list. The inclusive rank is
        // p(n - 1). With {1, 2, 3, 4} and p 0.5 both give rank 1.5, but p 0.1 exclusive gives -0.5
        // and #NUM!.
        rank = p * (n + 1) - 1;
        if (p <= 0 || p >= 1 || rank < 0 || rank > n - 1)
            return Err(errNum);
    } else {
        if (p < 0 || p > 1)
            return Err(errNum);
        rank = p * (n - 1);
    }
    const size_t lo = size_t(std::floor(rank));
    const double frac = rank - double(lo);
    // Interpolates linearly between neighbours, so rank 1.5 gives 2 + 0.5 * (3 - 2) = 2.5. The
    // last index has no neighbour, so its own value is used.
    const double hi = lo + 1 < xs.size() ? xs[lo + 1] : xs[lo];
    return result(xs[lo] + frac * (hi - xs[lo]));
}

enum Pick { Large, Small, PercInc, PercExc, QuartInc, QuartExc };

// Functions of a list and one number: LARGE, SMALL, PERCENTILE, QUARTILE.
V pick(Pick what, TXLSArgs list, TXLSArgs k, unsigned mode) {
    Numbers xs;
    if (V e; !CollectNumbers(list, xs, e, mode))
        return e;
    double x = 0;
    if (V e; !ArgNum(k, 0, x, e))
        return e;
    switch (what) {
    case Large:
    case Small: {
        std::sort(xs.begin(), xs.end());
        return ranked(xs, x, what == Large);
    }
    case PercInc:
    case PercExc: return percentile(std::move(xs), x, what == PercExc);
    case QuartInc:
    case QuartExc: {
        // The quartile is truncated and becomes the percentile q / 4. The exclusive form allows
        // only 1 to 3, the inclusive form 0 to 4.
        const double q = std::trunc(x);
        if (q < (what == QuartExc ? 1 : 0) || q > (what == QuartExc ? 3 : 4))
            return Err(errNum);
        return percentile(std::move(xs), q / 4, what == QuartExc);
    }
    }
    return Err(errNA);
}

template <Pick P> V pickFn(TXLSArgs a) { return pick(P, a.first(1), a.subspan(1, 1), xcPlain); }

V fnTrimMean(TXLSArgs a) {
    Numbers xs;
    if (V e; !CollectNumbers(a.first(1), xs, e))
        return e;
    XLS_NUM(pct, 1);
    if (pct < 0 || pct >= 1 || xs.empty())
        return Err(errNum);
    std::sort(xs.begin(), xs.end());
    // cut values drop from each end. Ten values at 0.25 give floor(1.25) = 1, which leaves 8 to
    // average.
    const size_t cut = size_t(std::floor(double(xs.size()) * pct / 2));
    return statistic(Average, Numbers(xs.begin() + ptrdiff_t(cut), xs.end() - ptrdiff_t(cut)));
}

V fnStandardize(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_NUM(m, 1);
    XLS_NUM(sd, 2);
    if (sd <= 0)
        return Err(errNum);
    return result((x - m) / sd);
}

V fnFisher(TXLSArgs a) {
    XLS_NUM(x, 0);
    if (x <= -1 || x >= 1)
        return Err(errNum);
    return result(0.5 * std::log((1 + x) / (1 - x)));
}

V fnFisherInv(TXLSArgs a) {
    XLS_NUM(y, 0);
    return result(std::tanh(y));
}

V fnProb(TXLSArgs a) {
    Numbers xs, ps;
    if (V e; !CollectNumbers(a.first(1), xs, e) || !CollectNumbers(a.subspan(1, 1), ps, e))
        return e;
    XLS_NUM(lower, 2);
    // Without an upper bound, the range is the single point lower.
    double upper = lower;
    if (a.size() > 3 && !a[3].Empty())
        if (V e; !ArgNum(a, 3, upper, e))
            return e;
    // The two lists must match in length. Each probability must lie between 0 and 1, and together
    // they must sum to 1 within 1e-6.
    if (xs.size() != ps.size())
        return Err(errNA);
    double total = 0, sum = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (ps[i] < 0 || ps[i] > 1)
            return Err(errNum);
        total += ps[i];
        if (xs[i] >= lower && xs[i] <= upper)
            sum += ps[i];
    }
    if (std::fabs(total - 1) > 1e-6)
        return Err(errNum);
    return result(sum);
}

// The statistics SUBTOTAL and AGGREGATE number 1 to 11 (and AGGREGATE
// further on up to 19).
const Kind subtotalKinds[] = {Average, Count, Count, Max, Min, Product, StdevS, StdevP, Sum, VarS, VarP,
                              Median, Mode};

V fnSubtotal(TXLSArgs a) {
    XLS_INT(fn, 0, 0);
    // Codes 101 to 111 are handled the same as 1 to 11.
    const int f = int(fn) > 100 ? int(fn) - 100 : int(fn);
    if (f < 1 || f > 11)
        return Err(errValue);
    Numbers xs;
    // Function 3 counts like COUNTA: every element of an area list, and every direct argument that
    // is not empty.
    if (f == 3) {
        double n = 0;
        for (const V& v : a.subspan(1))
            n += v.ValType == xfvtAreaList ? double(v.vArray->size()) : !v.Empty();
        return XLSNumber(n);
    }
    // Function 2 collects with xcArraysOnly.
    if (V e; !CollectNumbers(a.subspan(1), xs, e, f == 2 ? xcArraysOnly : xcPlain))
        return e;
    // The table is indexed from 1: 1 Average, 2 Count, 4 Max, 9 Sum, 11 VarP. AGGREGATE also
    // reaches 12 Median and 13 Mode.
    return statistic(subtotalKinds[f - 1], std::move(xs));
}

V fnAggregate(TXLSArgs a) {
    XLS_INT(fn, 0, 0);
    XLS_INT(options, 1, 0);
    if (fn < 1 || fn > 19 || options < 0 || options > 7)
        return Err(errValue);
    // Options 2, 3, 6 and 7 make CollectNumbers skip errors.
    const unsigned mode = (options == 2 || options == 3 || options == 6 || options == 7) ? xcSkipErrors : xcPlain;
    const int f = int(fn);
    if (f >= 14) {
        if (a.size() < 4)
            return Err(errValue);
        // Functions 14 to 19 map in order to LARGE, SMALL, PERCENTILE.INC, QUARTILE.INC,
        // PERCENTILE.EXC and QUARTILE.EXC. The list is argument 2 and k is argument 3.
        static const Pick picks[] = {Large, Small, PercInc, QuartInc, PercExc, QuartExc};
        return pick(picks[f - 14], a.subspan(2, 1), a.subspan(3, 1), mode);
    }
    if (f == 3)
        return fnSubtotal(a.subspan(1));
    Numbers xs;
    // The values start at argument 2, after the function number and the options.
    if (V e; !CollectNumbers(a.subspan(2), xs, e, mode | (f == 2 ? xcArraysOnly : 0u)))
        return e;
    return statistic(subtotalKinds[f - 1], std::move(xs));
}

constexpr TXc12FuncData functions[] = {
    {"AGGREGATE", 485, 3, XLSAnyCount, fnAggregate},
    {"AVEDEV", 269, 1, XLSAnyCount, aggregateFn<AveDev>},
    {"AVERAGE", 5, 1, XLSAnyCount, aggregateFn<Average>},
    {"AVERAGEA", 361, 1, XLSAnyCount, aggregateFn<Average, xcA>},
    {"DEVSQ", 318, 1, XLSAnyCount, aggregateFn<DevSq>},
    {"FISHER", 283, 1, 1, fnFisher},
    {"FISHERINV", 284, 1, 1, fnFisherInv},
    {"GEOMEAN", 319, 1, XLSAnyCount, aggregateFn<GeoMean>},
    {"HARMEAN", 320, 1, XLSAnyCount, aggregateFn<HarMean>},
    {"KURT", 322, 1, XLSAnyCount, aggregateFn<Kurt>},
    {"LARGE", 325, 2, 2, pickFn<Large>},
    {"MAX", 7, 1, XLSAnyCount, aggregateFn<Max>},
    {"MAXA", 362, 1, XLSAnyCount, aggregateFn<Max, xcA>},
    {"MEDIAN", 227, 1, XLSAnyCount, aggregateFn<Median>},
    {"MIN", 6, 1, XLSAnyCount, aggregateFn<Min>},
    {"MINA", 363, 1, XLSAnyCount, aggregateFn<Min, xcA>},
    {"MODE", 330, 1, XLSAnyCount, aggregateFn<Mode>},
    {"MODE.SNGL", 486, 1, XLSAnyCount, aggregateFn<Mode>},
    {"PERCENTILE", 328, 2, 2, pickFn<PercInc>},
    {"PERCENTILE.EXC", 487, 2, 2, pickFn<PercExc>},
    {"PERCENTILE.INC", 488, 2, 2, pickFn<PercInc>},
    {"PROB", 317, 3, 4, fnProb},
    {"QUARTILE", 327, 2, 2, pickFn<QuartInc>},
    {"QUARTILE.EXC", 489, 2, 2, pickFn<QuartExc>},
    {"QUARTILE.INC", 490, 2, 2, pickFn<QuartInc>},
    {"SKEW", 323, 1, XLSAnyCount, aggregateFn<Skew>},
    {"SMALL", 326, 2, 2, pickFn<Small>},
    {"STANDARDIZE", 297, 3, 3, fnStandardize},
    {"STDEV", 12, 1, XLSAnyCount, aggregateFn<StdevS>},
    {"STDEV.P", 491, 1, XLSAnyCount, aggregateFn<StdevP>},
    {"STDEV.S", 492, 1, XLSAnyCount, aggregateFn<StdevS>},
    {"STDEVA", 366, 1, XLSAnyCount, aggregateFn<StdevS, xcA>},
    {"STDEVP", 193, 1, XLSAnyCount, aggregateFn<StdevP>},
    {"STDEVPA", 364, 1, XLSAnyCount, aggregateFn<StdevP, xcA>},
    {"SUBTOTAL", 344, 2, XLSAnyCount, fnSubtotal},
    {"TRIMMEAN", 331, 2, 2, fnTrimMean},
    {"VAR", 46, 1, XLSAnyCount, aggregateFn<VarS>},
    {"VAR.P", 493, 1, XLSAnyCount, aggregateFn<VarP>},
    {"VAR.S", 494, 1, XLSAnyCount, aggregateFn<VarS>},
    {"VARA", 367, 1, XLSAnyCount, aggregateFn<VarS, xcA>},
    {"VARP", 194, 1, XLSAnyCount, aggregateFn<VarP>},
    {"VARPA", 365, 1, XLSAnyCount, aggregateFn<VarP, xcA>},
};

} // namespace

std::span<const TXc12FuncData> XLSStatFunctions() { return functions; }
