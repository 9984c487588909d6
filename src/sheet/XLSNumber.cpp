#include "XLSNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

std::string_view trimmedSpaces(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

double XLSParseNumber(std::string_view text)
{
    text = trimmedSpaces(text);
    std::size_t i = text.starts_with('-') ? 1 : 0;
    const std::size_t intStart = i;
    i = skipDigits(text, i);
    bool anyDigit = i > intStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracStart = ++i;
        i = skipDigits(text, i);
        anyDigit = anyDigit || i > fracStart;
    }
    if (!anyDigit)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        const std::size_t expEnd = skipDigits(text, j);
        if (expEnd == j)
            return 0;
        i = expEnd;
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + i, value);
    if (ec != std::errc() || end != text.data() + i)
        return 0;
    return value;
}

namespace {

// The significant digits of a finite non-zero value rounded to at most 15,
// trailing zeros dropped, and the decimal exponent of the first one.
struct TDigits {
    char Text[24];
    int Count = 0;
    int Exponent = 0;
    bool Negative = false;
};

// Takes the digits and exponent of a scientific text such as "-1.25e+03".
void takeScientific(std::string_view sci, TDigits& out)
{
    out.Negative = sci.front() == '-';
    const std::size_t ePos = sci.find('e');
    out.Count = 0;
    for (std::size_t i = out.Negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.')
            out.Text[out.Count++] = sci[i];
    while (out.Count > 1 && out.Text[out.Count - 1] == '0')
        --out.Count;
    const char* expText = sci.data() + ePos + 1;
    std::from_chars(*expText == '+' ? expText + 1 : expText, sci.data() + sci.size(), out.Exponent);
}

TDigits significantDigits(double value)
{
    // Powers of ten a double holds exactly.
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    TDigits out;
    out.Negative = value < 0;
    // When the value times 10^k is a whole number n below 10^15 (such as
    // the value itself, or 0.25 times 100), n / 10^k is the value rounded
    // to 15 digits: the product is rounded once, and a double is finer
    // than the 15-digit grid. The digits are then those of n.
    const double magnitude = std::abs(value);
    for (int k = 0; k < static_cast<int>(std::size(kPowersOfTen)); ++k) {
        const double scaled = magnitude * kPowersOfTen[k];
        if (scaled >= 1e15)
            break;
        if (scaled != std::trunc(scaled))
            continue;
        const auto end = std::to_chars(out.Text, out.Text + sizeof out.Text, static_cast<long long>(scaled)).ptr;
        out.Count = static_cast<int>(end - out.Text);
        out.Exponent = out.Count - 1 - k;
        while (out.Count > 1 && out.Text[out.Count - 1] == '0')
            --out.Count;
        return out;
    }
    // Scientific with 14 decimals rounds to 15 significant digits; the
    // layout is then chosen from the rounded exponent.
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    takeScientific(std::string_view(buf, static_cast<std::size_t>(result.ptr - buf)), out);
    return out;
}

// Writes the text into a buffer of UTF-16 units.
class TTextWriter {
public:
    explicit TTextWriter(char16_t* at) : FAt(at) {}
    void Char(char c) { *FAt++ = static_cast<char16_t>(c); }
    void Chars(const char* text, int count)
    {
        for (int i = 0; i < count; ++i)
            Char(text[i]);
    }
    void Repeat(char c, int count)
    {
        for (int i = 0; i < count; ++i)
            Char(c);
    }
    void Text(const QString& text)
    {
        FAt = std::copy(text.utf16(), text.utf16() + text.size(), FAt);
    }
    char16_t* End() const { return FAt; }

private:
    char16_t* FAt;
};

} // namespace

QString XLSNumberToText(double value, const QString& decimalPoint)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    const TDigits digits = significantDigits(value);
    const int count = digits.Count;
    const int exponent = digits.Exponent;

    // Sign, 15 digits, separator, up to 14 padding zeros or an exponent.
    QString out(40 + decimalPoint.size(), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    TTextWriter write(start);
    if (digits.Negative)
        write.Char('-');
    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0) {
            const int intDigits = exponent + 1;
            write.Chars(digits.Text, std::min(intDigits, count));
            if (count < intDigits) {
                write.Repeat('0', intDigits - count);
            } else if (count > intDigits) {
                write.Text(decimalPoint);
                write.Chars(digits.Text + intDigits, count - intDigits);
            }
        } else {
            write.Char('0');
            write.Text(decimalPoint);
            write.Repeat('0', -exponent - 1);
            write.Chars(digits.Text, count);
        }
    } else {
        write.Char(digits.Text[0]);
        if (count > 1) {
            write.Text(decimalPoint);
            write.Chars(digits.Text + 1, count - 1);
        }
        write.Char('E');
        char expText[8];
        const auto end = std::to_chars(expText, expText + sizeof expText, exponent).ptr;
        write.Chars(expText, static_cast<int>(end - expText));
    }
    out.truncate(write.End() - start);
    return out;
}
