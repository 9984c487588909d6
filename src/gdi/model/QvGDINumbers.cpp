/*
 * Text-to-number helpers for drawings. Each entry point first trims blanks and then hands a plain
 * ASCII copy of the text to std::from_chars, so results never depend on the locale.
 * QvGDIParseLength splits a leading number from its unit name, and QvGDILengthToUser scales that
 * number by the unit. QvGDIParseNumberList walks a free-form list and reuses the same float parser
 * for each number it finds.
 */
#include "QvGDINumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Treats every code unit up to and including the space as blank, so tabs, newlines and other
// control characters are trimmed too.
bool isBlank(QChar c) { return c.unicode() <= ' '; }

// from_chars over a Latin-1 copy; the text has been stripped of blanks.
bool parseAsciiFloat(QStringView text, float& value) {
    char buffer[64];
    const qsizetype n = text.size();
    // Texts of 64 or more characters are rejected so that the copy always fits the buffer.
    if (n == 0 || n >= qsizetype(sizeof buffer))
        return false;
    qsizetype start = 0;
    // A leading "+" is dropped because std::from_chars does not accept one.
    if (text[0] == u'+')
        start = 1;
    qsizetype len = 0;
    for (qsizetype i = start; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // Only what a decimal number may contain: keeps "inf", "nan" and
        // hexadecimal forms of from_chars out. An exponent may carry a "+"
        // ("1e+20", as numbers are written).
        const bool exponentSign = c == u'+' && len > 0 && (buffer[len - 1] == 'e' || buffer[len - 1] == 'E');
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E' ||
              exponentSign))
            return false;
        buffer[len++] = char(c);
    }
    if (len == 0)
        return false;
    float result = 0;
    auto [end, ec] = std::from_chars(buffer, buffer + len, result, std::chars_format::general);
    // The whole text must be consumed and the result finite. "1.5x" fails because "x" is left
    // over, and an out-of-range value such as "1e99" fails as well.
    if (ec != std::errc() || end != buffer + len || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

QStringView trimmed(QStringView text) {
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

} // namespace

bool QvGDIStrToFloat(QStringView text, float& value) { return parseAsciiFloat(trimmed(text), value); }

float QvGDIStrToFloatDef(QStringView text, float def) {
    float v;
    return QvGDIStrToFloat(text, v) ? v : def;
}

bool QvGDIStrToInt(QStringView text, int32_t& value) {
    bool ok = false;
    // Fails on non-digits or on values outside int's range, and then leaves the output untouched.
    const int v = trimmed(text).toInt(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

// std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Infinities clamp to
// the int32 limits.
int32_t QvGDIRoundToInt(double value) {
    if (std::isnan(value))
        return 0;
    const double r = std::round(value);
    if (r >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(r);
}

namespace {

qsizetype numberRunEnd(QStringView text, qsizetype i) {
    while (i < text.size()) {
        const QChar c = text[i];
        if (!(c.isDigit() || c == u'+' || c == u'-' || c == u'.'))
            break;
        ++i;
    }
    return i;
}

} // namespace

// For "2em" the run ends at "e", and the digit scan after it finds nothing, so the number stays
// "2" and the unit is "em". For "1.5e-3px" the exponent run "-3" is taken, which leaves "px" as
// the unit.
bool QvGDIParseLength(QStringView text, TQvGDILength& length) {
    const QStringView t = trimmed(text);
    qsizetype end = numberRunEnd(t, 0);
    if (end > 0 && end < t.size() && (t[end] == u'e' || t[end] == u'E')) {
        const qsizetype expEnd = numberRunEnd(t, end + 1);
        if (expEnd > end + 1)
            end = expEnd;
    }
    float v;
    // A run such as "1-2" fails here, because from_chars stops at the second sign.
    if (!parseAsciiFloat(t.left(end), v))
        return false;
    const QStringView unit = t.mid(end);
    TQvGDIValueUnit found = unit.isEmpty() ? qgvuDefault : qgvuUnknown;
    if (!unit.isEmpty()) {
        // Unit names are compared case-sensitively against the table entries from qgvuPercent up
        // to qgvuUnknown.
        for (int u = qgvuPercent; u < qgvuUnknown; ++u) {
            if (unit == QLatin1StringView(QvGDIValueUnitNames[u])) {
                found = TQvGDIValueUnit(u);
                break;
            }
        }
    }
    length.FValue = v;
    length.FUnit = found;
    return true;
}

float QvGDILengthToUser(const TQvGDILength& length, float ppi, float fontSize) {
    const double v = length.FValue;
    const double f = fontSize;
    double r = v;
    // Example: "12pt" at 96 ppi gives 12 * 96 / 72 = 16. Units not listed here, including
    // qgvuDefault and qgvuUnknown, keep the number unchanged.
    switch (length.FUnit) {
    case qgvuPercent: r = f * v / 100 / 0.75; break;
    case qgvuIn: r = v * ppi; break;
    case qgvuCm: r = v * ppi / 2.54; break;
    case qgvuMm: r = v * ppi / 25.4; break;
    case qgvuPt: r = v * ppi / 72; break;
    case qgvuPc: r = v * ppi / 6; break;
    case qgvuEm: r = v * f / 0.75; break;
    case qgvuEx: r = v * f * 0.75; break;
    case qgvuCh: r = v * f * 0.5; break;
    case qgvuRem: r = v * f; break;
    case qgvuVw:
    case qgvuVh:
    case qgvuVMin:
    case qgvuVMax: r = v / 100; break;
    case qgvuRad: r = v * 180 / M_PI; break;
    case qgvuGrad: r = v / 400 * 360; break;
    case qgvuTurn: r = v * 360; break;
    case qgvuMs: r = v / 1000; break;
    case qgvuMin: r = v * 60; break;
    case qgvuH: r = v * 3600; break;
    default: break;
    }
    const float out = float(r);
    // An overflow to a non-finite value gives 0.
    return std::isfinite(out) ? out : 0.0f;
}

void QvGDIParseNumberList(QStringView text, std::vector<float>& out, size_t maxCount) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // The limit counts what out already held, because the function only appends to it.
    while (i < n && out.size() < maxCount) {
        while (i < n && (isBlank(text[i]) || text[i] == u','))
            ++i;
        if (i >= n)
            break;
        qsizetype j = i;
        // A sign is only accepted at the start of a number, so in "30-5" the "-" ends 30 and then
        // begins -5.
        if (text[j] == u'+' || text[j] == u'-')
            ++j;
        bool seenDot = false;
        while (j < n) {
            const QChar c = text[j];
            if (c.isDigit()) {
                ++j;
            } else if (c == u'.' && !seenDot) {
                seenDot = true;
                ++j;
            } else if ((c == u'e' || c == u'E') && j + 1 < n &&
                       (text[j + 1].isDigit() ||
                        ((text[j + 1] == u'-' || text[j + 1] == u'+') && j + 2 < n &&
                         text[j + 2].isDigit()))) {
                // Skips the "e" and its first digit or sign; the exponent's remaining digits end
                // the number, so "1e5.3" yields 1e5 and .3.
                j += 2;
                while (j < n && text[j].isDigit())
                    ++j;
                break;
            } else {
                break;
            }
        }
        float v;
        // A lone sign such as "-x" consumes one character but adds nothing.
        if (j > i && parseAsciiFloat(text.mid(i, j - i), v))
            out.push_back(v);
        if (j == i) // a character that starts no number: skip it
            ++j;
        i = j;
    }
}
