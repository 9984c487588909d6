// Text functions. The byte-counting variants (LEFTB, ...) count characters,
// as the spreadsheet does for single-byte languages.
#include "XLSFuncArgs.h"

#include "Win1252Codec.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

// Shared length guard: any result longer than XLSMaxText becomes #VALUE! instead of a string.
V text(const QString& s) { return s.size() > XLSMaxText ? Err(errValue) : V::String(s); }

V fnChar(TXLSArgs a) {
    XLS_INT(n, 0, 0);
    // Only codes 1 to 255 are accepted; the code becomes one byte and is decoded through the
    // Windows-1252 table, so 0 and 256 both give #VALUE!.
    if (n < 1 || n > 255)
        return Err(errValue);
    return V::String(Win1252::decode(QByteArray(1, char(int(n)))));
}

// Keeps every code unit from 32 upwards and drops the control characters below it; characters
// above 127 are kept.
V fnClean(TXLSArgs a) {
    XLS_TEXT(s, 0);
    QString out;
    for (QChar c : s)
        if (c.unicode() >= 32)
            out += c;
    return V::String(out);
}

V fnCode(TXLSArgs a) {
    XLS_TEXT(s, 0);
    if (s.isEmpty())
        return Err(errValue);
    // Only the first character is encoded, and the byte is read as unsigned so codes 128 to 255 do
    // not come out negative.
    return XLSNumber(uint8_t(Win1252::encode(s.left(1)).at(0)));
}

// Each argument is converted to text in order; the first one that fails to convert ends the call,
// and the joined result passes the XLSMaxText guard.
V fnConcatenate(TXLSArgs a) {
    QString out;
    for (size_t i = 0; i < a.size(); ++i) {
        XLS_TEXT(s, i);
        out += s;
    }
    return text(out);
}

// The number rounded to ADecimals (to tens, hundreds for negative counts)
// in the user's format with digit grouping.
QString grouped(double x, double decimals, bool grouping) {
    // Rounds at 10^decimals before formatting. Example: x = 1234.567 and decimals = -2 give m =
    // 0.01 and r = round(12.34567) / 0.01 = 1200, printed with no decimals because the count is
    // clamped to 0.
    const double m = std::pow(10.0, decimals);
    const double r = std::round(x * m) / m;
    QLocale locale;
    // A default-constructed QLocale follows the application's default locale, so separators and
    // the currency symbol change with it.
    locale.setNumberOptions(grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(r, 'f', int(std::max(0.0, decimals)));
}

V fnDollar(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_INT(d, 1, 2);
    // Large decimal counts are rejected before pow is called.
    if (d > 127)
        return Err(errValue);
    const QString digits = grouped(std::fabs(x), d, true);
    const QString symbol = QLocale().currencySymbol();
    const double m = std::pow(10.0, d);
    // The sign is taken after rounding, so -0.004 with 2 decimals rounds to zero and prints
    // without parentheses.
    const bool negative = std::round(x * m) < 0;
    // A negative amount is shown in parentheses with the symbol inside, e.g. (€1,234.57), and
    // never with a minus sign.
    return V::String(negative ? QStringLiteral("(%1%2)").arg(symbol, digits) : symbol + digits);
}

V fnExact(TXLSArgs a) {
    XLS_TEXT(x, 0);
    XLS_TEXT(y, 1);
    // A plain QString comparison, so case and every character must match.
    return V::Boolean(x == y);
}

// SEARCH patterns: ? one character, * any run, ~ takes the next literally.
QRegularExpression wildcard(const QString& pattern) {
    QString rx;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A tilde takes the next character literally; a tilde that ends the pattern falls through
        // to the last branch and is matched as itself.
        if (c == u'~' && i + 1 < pattern.size())
            rx += QRegularExpression::escape(pattern[++i]);
        else if (c == u'?')
            rx += u'.';
        else if (c == u'*')
            rx += QStringLiteral(".*?");
        else
            rx += QRegularExpression::escape(c);
    }
    // Case-insensitive, and with dot matching newlines so ? and * also cover line breaks.
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
}

template <bool Search> V findFn(TXLSArgs a) {
    XLS_TEXT(what, 0);
    XLS_TEXT(within, 1);
    XLS_INT(start, 2, 1);
    // The start may point one past the end, and then only an empty search text can match.
    if (start < 1 || start > within.size() + 1)
        return Err(errValue);
    qsizetype at;
    if (Search)
        at = within.indexOf(wildcard(what), qsizetype(start) - 1);
    else
        at = within.indexOf(what, qsizetype(start) - 1, Qt::CaseSensitive);
    // The 0-based index becomes 1-based. Example: FIND("b","abc") finds index 1 and returns 2; no
    // match gives #VALUE!.
    return at < 0 ? Err(errValue) : XLSNumber(double(at + 1));
}

V fnFixed(TXLSArgs a) {
    XLS_NUM(x, 0);
    XLS_INT(d, 1, 2);
    XLS_BOOL(noCommas, 2, false);
    if (d > 127)
        return Err(errValue);
    QString s = grouped(std::fabs(x), d, !noCommas);
    const double m = std::pow(10.0, d);
    // The minus is added only when the rounded value is non-zero, so FIXED(-0.001) gives 0.00, not
    // -0.00.
    if (std::round(std::fabs(x) * m) != 0 && x < 0)
        s.prepend(u'-');
    return V::String(s);
}

template <bool FromLeft> V sideFn(TXLSArgs a) {
    XLS_TEXT(s, 0);
    XLS_INT(n, 1, 1);
    if (n < 0)
        return Err(errValue);
    // The count is clamped to the length, so LEFT("abc",10) returns "abc".
    const qsizetype count = qsizetype(std::min<double>(n, double(s.size())));
    return V::String(FromLeft ? s.left(count) : s.right(count));
}

V fnLen(TXLSArgs a) {
    XLS_TEXT(s, 0);
    return XLSNumber(double(s.size()));
}

V fnLower(TXLSArgs a) {
    XLS_TEXT(s, 0);
    return V::String(s.toLower());
}

V fnUpper(TXLSArgs a) {
    XLS_TEXT(s, 0);
    return V::String(s.toUpper());
}

V fnMid(TXLSArgs a) {
    XLS_TEXT(s, 0);
    XLS_INT(start, 1, 0);
    XLS_INT(n, 2, 0);
    if (start < 1 || n < 0)
        return Err(errValue);
    // A start past the end is not an error and gives an empty string.
    if (start > s.size())
        return V::String(QString());
    // MID("abc",2,10) takes mid(1, 3) and returns "bc"; QString::mid stops at the end of the text.
    return V::String(s.mid(qsizetype(start) - 1, qsizetype(std::min<double>(n, double(s.size())))));
}

// Each character is upper-cased unless the one before it is a letter, so "hello world2x" becomes
// "Hello World2X": the digit is no letter.
V fnProper(TXLSArgs a) {
    XLS_TEXT(s, 0);
    bool afterLetter = false;
    for (QChar& c : s) {
        c = afterLetter ? c.toLower() : c.toUpper();
        afterLetter = c.isLetter();
    }
    return V::String(s);
}

V fnReplace(TXLSArgs a) {
    XLS_TEXT(s, 0);
    XLS_INT(start, 1, 0);
    XLS_INT(n, 2, 0);
    XLS_TEXT(with, 3);
    if (start < 1 || n < 0)
        return Err(errValue);
    // Start and count are both clamped to the text. REPLACE("abcdef",3,2,"XY") keeps "ab", skips
    // "cd" and gives "abXYef".
    const qsizetype from = qsizetype(std::min<double>(start - 1, double(s.size())));
    const qsizetype count = qsizetype(std::min<double>(n, double(s.size() - from)));
    return text(s.left(from) + with + s.mid(from + count));
}

V fnRept(TXLSArgs a) {
    XLS_TEXT(s, 0);
    XLS_INT(n, 1, 0);
    // The product is checked before any text is built, so an oversized request never allocates.
    if (n < 0 || double(s.size()) * n > XLSMaxText)
        return Err(errValue);
    return V::String(s.repeated(qsizetype(n)));
}

// Form 0 is the classic notation; each higher form lets a subtracted
// symbol move one more step down (499: CDXCIX, LDVLIV, XDIX, VDIV, ID) as
// long as the pair stays within the number.
V fnRoman(TXLSArgs a) {
    XLS_INT(n, 0, 0);
    XLS_INT(form, 1, 0);
    // A logical second argument overrides the number: TRUE means form 0 and FALSE form 4.
    if (a.size() > 1 && a[1].ValType == xfvtBoolean)
        form = a[1].vBool ? 0 : 4;
    if (n < 0 || n > 3999 || form < 0 || form > 4)
        return Err(errValue);
    static const char symbols[] = "MDCLXVI";
    static const int values[] = {1000, 500, 100, 50, 10, 5, 1};
    int rest = int(n);
    QString out(qsizetype(rest / 1000), u'M');
    rest %= 1000;
    // Thousands are written as plain M's above; this pass handles hundreds (C), tens (X) and units
    // (I), with symbols indexed M0 D1 C2 L3 X4 V5 I6.
    for (int one = 2; one <= 6; one += 2) {
        const int digit = rest / values[one];
        // A digit of 4 or 9 is written as a subtractive pair; big is the five symbol for 4 and the
        // next ten symbol for 9.
        if (digit % 5 == 4) {
            const int big = digit == 4 ? one - 1 : one - 2;
            int small = one;
            // Form 1 with 499: the subtracted symbol moves from C to L because 500 - 50 <= 499,
            // giving LD and leaving 49, which turns into VL and then IV.
            for (int steps = 0; steps < form && small < 6 && values[big] - values[small + 1] <= rest; ++steps)
                ++small;
            out += QLatin1Char(symbols[small]);
            out += QLatin1Char(symbols[big]);
            rest -= values[big] - values[small];
        } else {
            // Other digits are written additively, e.g. 7 tens become LXX.
            if (digit >= 5)
                out += QLatin1Char(symbols[one - 1]);
            out += QString(digit % 5, QLatin1Char(symbols[one]));
            rest %= values[one];
        }
    }
    return V::String(out);
}

V fnSubstitute(TXLSArgs a) {
    XLS_TEXT(s, 0);
    XLS_TEXT(from, 1);
    XLS_TEXT(to, 2);
    // With no instance, every occurrence is replaced; an empty search text leaves the string as it
    // is.
    if (a.size() < 4) {
        if (!from.isEmpty())
            s.replace(from, to);
        return text(s);
    }
    XLS_INT(instance, 3, 0);
    if (instance < 1)
        return Err(errValue);
    if (from.isEmpty())
        return V::String(s);
    qsizetype at = -1;
    // Each search starts one past the last hit, so overlapping hits count: the second "aa" in
    // "aaa" is found at index 1.
    for (double k = 0; k < instance; ++k) {
        at = s.indexOf(from, at + 1);
        if (at < 0)
            return V::String(s);
    }
    // SUBSTITUTE("a-b-c","-","+",2) finds hits at 1 and 3 and returns "a-b+c"; with too few hits
    // the text comes back unchanged.
    return text(s.left(at) + to + s.mid(at + from.size()));
}

V fnT(TXLSArgs a) {
    // For an area list, only its first value is looked at.
    const V& v = a[0].ValType == xfvtAreaList && !a[0].vArray->empty() ? a[0].vArray->front() : a[0];
    if (v.IsError())
        return v;
    // Error values pass through, and anything that is not a string gives empty text.
    return V::String(v.ValType == xfvtString ? v.vStr : QString());
}

V fnTrim(TXLSArgs a) {
    XLS_TEXT(s, 0);
    QString out;
    for (QChar c : s) {
        // Drops leading blanks and shrinks every run to one; only the space character counts, not
        // tabs.
        if (c == u' ' && (out.isEmpty() || out.back() == u' '))
            continue;
        out += c;
    }
    // After the runs are shrunk, at most one trailing space can remain, so one chop is enough.
    if (out.endsWith(u' '))
        out.chop(1);
    return V::String(out);
}

V fnValue(TXLSArgs a) {
    const V& v = a[0];
    // Logical values are refused before the number conversion.
    if (v.ValType == xfvtBoolean)
        return Err(errValue);
    XLS_NUM(x, 0);
    return XLSNumber(x);
}

V fnHyperlink(TXLSArgs a) {
    // A non-empty friendly name is returned as the value; otherwise it is the link text.
    if (a.size() > 1 && !a[1].Empty())
        return a[1];
    XLS_TEXT(link, 0);
    return V::String(link);
}

V fnText(TXLSArgs) { throw EXLSFormulaError(QStringLiteral("__TODO__")); }

// The byte variants (FINDB, LEFTB, LENB, MIDB, REPLACEB, RIGHTB, SEARCHB) share the bodies of
// their character versions.
constexpr TXc12FuncData functions[] = {
    {"CHAR", 111, 1, 1, fnChar},
    {"CLEAN", 162, 1, 1, fnClean},
    {"CODE", 121, 1, 1, fnCode},
    {"CONCATENATE", 336, 1, XLSAnyCount, fnConcatenate},
    {"DOLLAR", 13, 1, 2, fnDollar},
    {"EXACT", 117, 2, 2, fnExact},
    {"FIND", 124, 2, 3, findFn<false>},
    {"FINDB", 205, 2, 3, findFn<false>},
    {"FIXED", 14, 1, 3, fnFixed},
    {"HYPERLINK", 359, 1, 2, fnHyperlink},
    {"LEFT", 115, 1, 2, sideFn<true>},
    {"LEFTB", 208, 1, 2, sideFn<true>},
    {"LEN", 32, 1, 1, fnLen},
    {"LENB", 211, 1, 1, fnLen},
    {"LOWER", 112, 1, 1, fnLower},
    {"MID", 31, 3, 3, fnMid},
    {"MIDB", 210, 3, 3, fnMid},
    {"PROPER", 114, 1, 1, fnProper},
    {"REPLACE", 119, 4, 4, fnReplace},
    {"REPLACEB", 207, 4, 4, fnReplace},
    {"REPT", 30, 2, 2, fnRept},
    {"RIGHT", 116, 1, 2, sideFn<false>},
    {"RIGHTB", 209, 1, 2, sideFn<false>},
    {"ROMAN", 354, 1, 2, fnRoman},
    {"SEARCH", 82, 2, 3, findFn<true>},
    {"SEARCHB", 206, 2, 3, findFn<true>},
    {"SUBSTITUTE", 120, 3, 4, fnSubstitute},
    {"T", 130, 1, 1, fnT},
    {"TEXT", 48, 2, 2, fnText},
    {"TRIM", 118, 1, 1, fnTrim},
    {"UPPER", 113, 1, 1, fnUpper},
    {"VALUE", 33, 1, 1, fnValue},
};

} // namespace

// The array has static storage, so the span and the pointers the lookup tables take from it stay
// valid.
std::span<const TXc12FuncData> XLSTextFunctions() { return functions; }
