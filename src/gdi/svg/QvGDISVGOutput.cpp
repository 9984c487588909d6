/*
 * Builds the byte forms that the SVG writer appends: rounded numbers, and text escaped one code
 * point at a time. A number is scaled by a power of ten, rounded, and split into whole digits and
 * fraction digits with integer arithmetic, so below 9e15 neither locale nor printf formatting is
 * involved. Text passes through forEachCodePoint, which joins surrogate pairs. Each form then
 * chooses, per code point, between a literal byte, an entity, a numeric reference and "?".
 */
#include "QvGDISVGOutput.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int MaxDecimals = 9;
constexpr double Powers[MaxDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr long long IntPowers[MaxDecimals + 1] = {1,      10,      100,      1000,      10000,
                                                  100000, 1000000, 10000000, 100000000, 1000000000};

// Writes the decimal digits of value, most significant first, padded with leading zeros to at
// least width digits: (7, 3) gives "007". The 24-byte buffer holds the 20 digits of any 64-bit
// value.
void appendDigits(QByteArray& out, unsigned long long value, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < width);
    while (n > 0)
        out.append(digits[--n]);
}

void appendReference(QByteArray& out, char32_t code) {
    out.append("&#");
    appendDigits(out, code, 1);
    out.append(';');
}

// XML 1.0 cannot carry these, not even as references.
bool forbidden(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0xD800 && c <= 0xDFFF) ||
           c == 0xFFFE || c == 0xFFFF;
}

// Calls AVisit with each code point of AText; surrogate pairs are joined,
// a lone surrogate is passed on as it is (and is then forbidden).
template <class Visit> void forEachCodePoint(QStringView text, Visit visit) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        visit(c);
    }
}

bool appendMarkupEscape(QByteArray& out, char32_t c) {
    switch (c) {
    case '&': out.append("&amp;"); return true;
    case '<': out.append("&lt;"); return true;
    case '>': out.append("&gt;"); return true;
    default: return false;
    }
}

} // namespace

void QvGDIAppendNiceNumber(QByteArray& out, double value, int decimals) {
    // Clamped to 0..9, so Powers and IntPowers are only indexed inside their ten entries.
    decimals = decimals < 0 ? 0 : decimals > MaxDecimals ? MaxDecimals : decimals;
    if (!std::isfinite(value)) {
        out.append('0');
        return;
    }
    // Example: 17.0149 with 2 decimals scales to 1701.49 and rounds to 1701.
    const double scaled = std::nearbyint(value * Powers[decimals]); // ties to even
    // Above about 9e15 a double no longer holds every integer exactly. Such a value is written
    // rounded to a whole number, with at most 15 significant digits.
    if (std::fabs(scaled) >= 9e15) {
        char text[40];
        const int n = std::snprintf(text, sizeof text, "%.15g", std::nearbyint(value));
        out.append(text, n);
        return;
    }
    long long whole = static_cast<long long>(scaled);
    // Checked after rounding, so -0.001 with 2 decimals comes out as "0", not "-0".
    if (whole == 0) {
        out.append('0');
        return;
    }
    if (whole < 0) {
        out.append('-');
        whole = -whole;
    }
    const long long unit = IntPowers[decimals];
    // With 1701 and unit 100, the whole part is 17 and the remainder 1 is the fraction.
    appendDigits(out, static_cast<unsigned long long>(whole / unit), 1);
    long long fraction = whole % unit;
    if (fraction == 0)
        return;
    int width = decimals;
    // Trailing zeros are dropped and the width shrinks with them, while leading zeros are kept.
    // For example, 0.05 at 3 decimals gives fraction 50 with width 3, then 5 with width 2, written
    // as "0.05". The loop ends because the fraction is not zero here.
    while (fraction % 10 == 0) {
        fraction /= 10;
        --width;
    }
    out.append('.');
    appendDigits(out, static_cast<unsigned long long>(fraction), width);
}

void QvGDIAppendAttributeText(QByteArray& out, QStringView text) {
    forEachCodePoint(text, [&out](char32_t c) {
        // Printable ASCII is kept as it is. Only the quote that would close the value and the
        // markup characters are escaped. Everything from 0x7F upward becomes a numeric reference,
        // so the value stays ASCII.
        if (c >= 0x20 && c < 0x7F) {
            if (c == '"')
                out.append("&quot;");
            else if (!appendMarkupEscape(out, c))
                out.append(char(c));
        } else if (forbidden(c)) {
            out.append('?');
        } else {
            // Also tabs and line breaks, which a reader would otherwise
            // turn into blanks.
            appendReference(out, c);
        }
    });
}

void QvGDIAppendElementText(QByteArray& out, QStringView text) {
    forEachCodePoint(text, [&out](char32_t c) {
        // ASCII goes out as single bytes. The exceptions are forbidden controls, carriage return
        // and markup characters; tab and line feed stay literal, since element text keeps them.
        if (c < 0x80) {
            if (forbidden(c))
                out.append('?');
            else if (c == '\r') // a reader would take it for a line end
                out.append("&#13;");
            else if (!appendMarkupEscape(out, c))
                out.append(char(c));
        } else if (forbidden(c)) {
            out.append('?');
        } else if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    });
}
