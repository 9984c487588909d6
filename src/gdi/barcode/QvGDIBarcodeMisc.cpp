// MSI (Modified Plessey), POSTNET and Codabar.
#include "QvGDIBarcodeEncoders.h"

namespace QvGDIBarcodeEncoding {

namespace {

// Luhn's mod-10 as used by MSI: every second digit from the right is doubled.
int checkDigitLuhn(std::string_view digits) {
    // Doubling starts at the rightmost digit because the check digit will follow it. For "12": 2
    // doubled is 4, plus 1 gives a sum of 5, so the check is 5. A doubled 7 becomes 14 - 9 = 5.
    int sum = 0;
    bool doubled = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int value = *it - '0';
        if (doubled) {
            value *= 2;
            if (value > 9)
                value -= 9;
        }
        sum += value;
        doubled = !doubled;
    }
    return (10 - sum % 10) % 10;
}

// Five bars per digit, where '1' is tall; each digit has exactly two tall bars.
constexpr std::string_view PostNetDigits[10] = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

constexpr std::string_view CodabarCharset = "0123456789-$:/.+ABCD";
// Seven elements, bar first, in the order of CodabarCharset.
constexpr std::string_view CodabarPatterns[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
    "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
    "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};

// Start and stop letters are accepted in either case.
bool isCodabarStartStop(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return u >= u'A' && u <= u'D';
}

} // namespace

// Each digit is written as four bits, most significant first. A 1 is a wide bar and narrow space,
// a 0 a narrow bar and wide space, so 5 (0101) gives "01", "10", "01", "10". The start is a wide
// bar; the stop is a narrow bar, a wide space and a narrow bar.
void encodeMSI(const TBarcodeInput& in, TBarcodeOutput& out) {
    std::string digits = digitsOf(in.text);
    if (in.checkSum && in.method == csmModulo10) {
        digits += static_cast<char>('0' + checkDigitLuhn(digits));
        out.textCS = QString::fromLatin1(digits);
    }
    appendNarrowWide(out.modules, "10", true);
    for (char digit : digits) {
        const int value = digit - '0';
        for (int bit = 3; bit >= 0; --bit)
            appendNarrowWide(out.modules, (value >> bit) & 1 ? "10" : "01", true);
    }
    appendNarrowWide(out.modules, "010", true);
}

void encodePostNet(const TBarcodeInput& in, TBarcodeOutput& out) {
    std::string digits = digitsOf(in.text);
    int sum = 0;
    for (char digit : digits)
        sum += digit - '0';
    // Brings the digit sum to a multiple of ten: "123" sums to 6, so 4 is added.
    digits += static_cast<char>('0' + (10 - sum % 10) % 10); // the correction digit is mandatory
    out.textCS = QString::fromLatin1(digits);

    // Each bar is '5' when tall or 'A' when short, followed by a '1' space.
    auto bar = [&](bool tall) {
        out.modules += tall ? '5' : 'A';
        out.modules += '1';
    };
    bar(true);
    for (char digit : digits) {
        for (char element : PostNetDigits[digit - '0'])
            bar(element == '1');
    }
    // Closing tall frame bar, with no space after it.
    out.modules += '5';
}

void encodeCodabar(const TBarcodeInput& in, TBarcodeOutput& out) {
    QString text = in.text.toString();
    // Text already framed by A-D at both ends keeps its own start and stop, upper-cased; otherwise
    // A and B are added. A single letter such as "A" does not count as framed and becomes "AAB".
    const bool framed =
        text.size() >= 2 && isCodabarStartStop(text.front()) && isCodabarStartStop(text.back());
    if (framed) {
        text.front() = text.front().toUpper();
        text.back() = text.back().toUpper();
    } else {
        text = QLatin1Char('A') + text + QLatin1Char('B');
    }
    bool first = true;
    for (QChar c : text) {
        const std::size_t pos = c.unicode() < 128
                                    ? CodabarCharset.find(static_cast<char>(c.unicode()))
                                    : std::string_view::npos;
        // Characters outside the set are skipped, including lower-case letters inside the text.
        if (pos == std::string_view::npos)
            continue;
        // A narrow gap goes between characters, but not before the first or after the last.
        if (!first)
            appendNarrowSpace(out.modules);
        first = false;
        appendNarrowWide(out.modules, CodabarPatterns[pos], true);
    }
}

} // namespace QvGDIBarcodeEncoding
