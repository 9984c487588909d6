// Code 39 and Code 39 Full ASCII (ISO/IEC 16388).
#include "QvGDIBarcodeEncoders.h"

namespace QvGDIBarcodeEncoding {

namespace {

// A character's position here is its value: it picks the pattern in Patterns and feeds the mod-43
// check sum, so 'A' is 10.
constexpr std::string_view Charset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Bar, space, bar ... of each character in Charset order; '1' is a wide element.
constexpr std::string_view Patterns[43] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010",
};
constexpr std::string_view StartStop = "010010100";

// Characters above 127 are rejected before the narrowing cast, so a wide character cannot wrap
// onto a valid one. Lower-case letters are not in Charset and give -1.
int valueOf(char16_t c) {
    if (c > 127)
        return -1;
    const auto pos = Charset.find(static_cast<char>(c));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Nine elements, bar first, then the narrow gap that separates characters.
void appendCharacter(std::string& out, int value) {
    appendNarrowWide(out, Patterns[value], true);
    appendNarrowSpace(out);
}

} // namespace

// The order is start, gap, data, optional check character, stop, and the stop pattern has no
// trailing gap. The check is the sum of the values actually encoded, modulo 43, so dropped
// characters do not count: "AB" gives 10 + 11 = 21, which is 'L'.
void encode39(const TBarcodeInput& in, TBarcodeOutput& out) {
    appendNarrowWide(out.modules, StartStop, true);
    appendNarrowSpace(out.modules);
    int sum = 0;
    auto add = [&](char16_t c) {
        const int value = valueOf(c);
        if (value < 0)
            return; // outside the character set: dropped
        appendCharacter(out.modules, value);
        sum += value;
    };
    for (QChar c : in.text) {
        if (in.type == qbct39Extended) {
            // Full ASCII mode turns each character into one or two set characters. Characters
            // above 127 give an empty sequence and encode nothing.
            for (char shifted : fullAsciiSequence(c.unicode()))
                add(static_cast<char16_t>(shifted));
        } else {
            add(c.unicode());
        }
    }
    if (in.checkSum) {
        appendCharacter(out.modules, sum % 43);
        out.textCS += QLatin1Char(Charset[static_cast<std::size_t>(sum % 43)]);
    }
    appendNarrowWide(out.modules, StartStop, true);
}

} // namespace QvGDIBarcodeEncoding
