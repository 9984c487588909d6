#include "XLSNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

QString XLSNumberToText(double value, const QString& decimalPoint)
{
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Scientific with 14 decimals rounds to 15 significant digits; the
    // layout is then chosen from the rounded exponent.
    char buf[40];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
    const bool negative = sci.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < ePos; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    int exponent = 0;
    const char* expText = sci.data() + ePos + 1;
    std::from_chars(*expText == '+' ? expText + 1 : expText, sci.data() + sci.size(), exponent);
    const int count = static_cast<int>(digits.size());

    QString out;
    if (negative)
        out += QLatin1Char('-');
    if (exponent >= -4 && exponent <= 14) {
        if (exponent >= 0) {
            const int intDigits = exponent + 1;
            out += QLatin1String(digits.data(), std::min(intDigits, count));
            if (count < intDigits)
                out += QString(intDigits - count, QLatin1Char('0'));
            else if (count > intDigits)
                out += decimalPoint + QLatin1String(digits.data() + intDigits, count - intDigits);
        } else {
            out += QLatin1Char('0') + decimalPoint + QString(-exponent - 1, QLatin1Char('0')) +
                   QLatin1String(digits.data(), count);
        }
    } else {
        out += QLatin1Char(digits[0]);
        if (count > 1)
            out += decimalPoint + QLatin1String(digits.data() + 1, count - 1);
        out += QLatin1Char('E') + QString::number(exponent);
    }
    return out;
}
