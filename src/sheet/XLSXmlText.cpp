/*
 * Turns raw XML character data into UTF-8. XLSAppendText copies runs with nothing to replace
 * whole, and hands each '&' to appendEntity and each '_' to escapeValue. XLSAttrValue replaces
 * entities only. XLSTextIsPlain lets a caller skip the copy when neither an '&' nor the pair "_x"
 * occurs.
 */
#include "XLSXmlText.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Encodes a code point as 1 to 4 UTF-8 bytes; for example U+00E9 is below 0x800 and becomes 0xC0|3
// = 0xC3 followed by 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t ch)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// A numeric character reference body such as "#65" or "#x41"; -1 when it
// is malformed or names no Unicode scalar value.
long numericReference(std::string_view body)
{
    // The body holds at most ten bytes, a '#' and up to nine more, so many leading zeros make an
    // otherwise valid reference malformed.
    if (body.size() < 2 || body.size() > 10)
        return -1;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty())
        return -1;
    long value = 0;
    for (char c : digits) {
        const int digit = hex ? hexValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (digit < 0)
            return -1;
        value = value * (hex ? 16 : 10) + digit;
        // Stopping as soon as the value passes 0x10FFFF also keeps the long from overflowing.
        if (value > 0x10FFFF)
            return -1;
    }
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return -1;
    return value;
}

// Appends the replacement of the entity starting at raw[at] ('&') and
// returns the number of bytes it took; 0 when it is no entity we know.
std::size_t appendEntity(std::string& out, std::string_view raw, std::size_t at)
{
    const std::size_t semi = raw.find(';', at);
    // The ';' must come within twelve bytes of the '&'; a longer or unterminated run is left to
    // the caller as literal text.
    if (semi == std::string_view::npos || semi - at > 12)
        return 0;
    const std::string_view body = raw.substr(at + 1, semi - at - 1);
    static constexpr struct {
        std::string_view name;
        char ch;
    } named[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& entity : named) {
        if (body == entity.name) {
            out += entity.ch;
            return semi - at + 1;
        }
    }
    // An unknown name such as "&nbsp;" returns 0, and the caller then copies the '&' as one byte
    // and goes on.
    if (!body.starts_with('#'))
        return 0;
    const long value = numericReference(body);
    // A malformed numeric reference is still consumed, so "&#0;" yields U+FFFD.
    appendUtf8(out, value < 0 ? U'\uFFFD' : static_cast<char32_t>(value));
    return semi - at + 1;
}

// The escape _xHHHH_ at raw[at]: its value, or -1 when it is not one.
int escapeValue(std::string_view raw, std::size_t at)
{
    if (at + 7 > raw.size() || raw[at + 1] != 'x' || raw[at + 6] != '_')
        return -1;
    int value = 0;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        const int digit = hexValue(raw[i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

bool XLSTextIsPlain(std::string_view raw)
{
    // Most texts have neither mark at all: one pass without branches.
    static constexpr std::array<std::uint8_t, 256> kMarks = [] {
        std::array<std::uint8_t, 256> table{};
        table['&'] = table['_'] = 1;
        return table;
    }();
    std::uint8_t marks = 0;
    for (char c : raw)
        marks |= kMarks[static_cast<unsigned char>(c)];
    // A mark was seen, but only an '&' or the pair "_x" can start a replacement, so "a_b" is still
    // plain.
    return !marks || (std::memchr(raw.data(), '&', raw.size()) == nullptr &&
                      raw.find("_x") == std::string_view::npos);
}

void XLSAppendText(std::string& out, std::string_view raw, bool cdata)
{
    std::size_t i = 0;
    while (i < raw.size()) {
        // Runs with nothing to replace are copied whole.
        std::size_t plain = i;
        // In CDATA an '&' is ordinary text, but '_' still stops the run because escapes apply
        // there too.
        while (plain < raw.size() && raw[plain] != '_' && (raw[plain] != '&' || cdata))
            ++plain;
        out.append(raw.data() + i, plain - i);
        i = plain;
        if (i == raw.size())
            break;
        const char c = raw[i];
        if (c == '&' && !cdata) {
            if (const std::size_t taken = appendEntity(out, raw, i)) {
                i += taken;
                continue;
            }
        } else if (c == '_') {
            // Control characters are stored escaped; an escaped underscore
            // protects literal text that looks like an escape.
            const int value = escapeValue(raw, i);
            // Example: "_x000D_" gives 13 and becomes one carriage return; "_x005F_" becomes a
            // single '_'.
            if (value >= 0 && (value < 32 || value == '_')) {
                out += static_cast<char>(value);
                i += 7;
                continue;
            }
            // A well-formed escape of any other value, such as "_x0041_", is kept as its seven
            // literal bytes, not as "A".
            if (value >= 0) {
                out.append(raw.substr(i, 7));
                i += 7;
                continue;
            }
        }
        // An '&' that is no known entity, or a '_' that starts no escape, is copied as one byte
        // and the scan goes on after it.
        out += c;
        ++i;
    }
}

// Unlike XLSAppendText, replaces entities only; _xHHHH_ escapes in an attribute stay as they are.
std::string XLSAttrValue(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        if (raw[i] == '&') {
            if (const std::size_t taken = appendEntity(out, raw, i)) {
                i += taken;
                continue;
            }
        }
        out += raw[i++];
    }
    return out;
}

QString XLSAttrString(std::string_view raw)
{
    const std::string value = XLSAttrValue(raw);
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

// Bytes are compared as unsigned, so the bytes of multibyte characters, all 0x80 or more, are
// never removed.
std::string_view XLSTrimmed(std::string_view utf8)
{
    // Spaces and control characters are single bytes in UTF-8.
    while (!utf8.empty() && static_cast<unsigned char>(utf8.front()) <= ' ')
        utf8.remove_prefix(1);
    while (!utf8.empty() && static_cast<unsigned char>(utf8.back()) <= ' ')
        utf8.remove_suffix(1);
    return utf8;
}
