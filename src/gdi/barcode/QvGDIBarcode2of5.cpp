// The 2 of 5 family: Interleaved (ISO/IEC 16390), Industrial (Standard) and
// Matrix 2 of 5. Every digit has two wide elements among five.
#include "QvGDIBarcodeEncoders.h"

namespace QvGDIBarcodeEncoding {

namespace {

constexpr std::string_view Digits[10] = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010",
};

std::string_view patternOf(char digit) {
    return Digits[digit - '0'];
}

void encodeInterleaved(std::string digits, std::string& out) {
    if (digits.size() % 2 != 0)
        digits.insert(digits.begin(), '0');
    appendNarrowWide(out, "0000", true);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const std::string_view bars = patternOf(digits[i]);
        const std::string_view spaces = patternOf(digits[i + 1]);
        for (std::size_t e = 0; e < 5; ++e) {
            out += static_cast<char>('5' + (bars[e] - '0'));
            out += static_cast<char>('0' + (spaces[e] - '0'));
        }
    }
    appendNarrowWide(out, "100", true);
}

// Industrial 2 of 5 carries its data in the bars only; every space is narrow.
void appendBarsOnly(std::string& out, std::string_view bars) {
    for (char bar : bars) {
        out += static_cast<char>('5' + (bar - '0'));
        appendNarrowSpace(out);
    }
}

void encodeIndustrial(const std::string& digits, std::string& out) {
    appendBarsOnly(out, "110");
    for (char digit : digits)
        appendBarsOnly(out, patternOf(digit));
    appendNarrowWide(out, "10001", true);
}

// Start and stop begin with a bar one and a half times as wide as a wide element.
void encodeMatrix(const std::string& digits, std::string& out) {
    out += '7';
    appendNarrowWide(out, "00000", false);
    for (char digit : digits) {
        appendNarrowWide(out, patternOf(digit), true);
        appendNarrowSpace(out);
    }
    out += '7';
    appendNarrowWide(out, "0000", false);
}

} // namespace

void encode2of5(const TBarcodeInput& in, TBarcodeOutput& out) {
    std::string digits = digitsOf(in.text);
    if (in.checkSum && in.method == csmModulo10) {
        digits += static_cast<char>('0' + checkDigitMod10(digits));
        out.textCS = QString::fromLatin1(digits);
    }
    switch (in.type) {
    case qbct2_5_interleaved:
        encodeInterleaved(digits, out.modules);
        break;
    case qbct2_5_industrial:
        encodeIndustrial(digits, out.modules);
        break;
    default:
        encodeMatrix(digits, out.modules);
        break;
    }
}

} // namespace QvGDIBarcodeEncoding
