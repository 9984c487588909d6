/*
 * Shared helpers for the barcode encoders that write element codes, plus the mod-10 check digit, a
 * digit filter and the Code 39 Full ASCII lookup. Each output character is one element: a bar is
 * '5' plus its width index and a space is '0' plus its width index. The width index is 0 for
 * narrow and 1 for wide, or a module width minus one. Bar and space alternate from the kind the
 * caller names, so callers chain patterns by starting each one with the kind that follows the
 * last.
 */
#include "QvGDIBarcodeEncoders.h"

namespace QvGDIBarcodeEncoding {

// Any character other than '1' counts as narrow: "0010" started with a bar gives "5060".
void appendNarrowWide(std::string& out, std::string_view pattern, bool startWithBar) {
    bool bar = startWithBar;
    for (char element : pattern) {
        const char index = element == '1' ? 1 : 0;
        out += static_cast<char>((bar ? '5' : '0') + index);
        bar = !bar;
    }
}

// Each width '1'..'4' becomes offset 0..3, so "3211" started with a space gives "2605".
void appendModuleWidths(std::string& out, std::string_view widths, bool startWithBar) {
    bool bar = startWithBar;
    for (char width : widths) {
        out += static_cast<char>((bar ? '5' : '0') + (width - '1'));
        bar = !bar;
    }
}

void appendNarrowSpace(std::string& out) {
    out += '0';
}

// Weights run 3, 1, 3 ... from the rightmost digit, and 4 - weight flips between them. For "123":
// 3*3 + 1*2 + 3*1 = 14, so the check is 6. Empty input gives 0.
int checkDigitMod10(std::string_view digits) {
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += weight * (*it - '0');
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

// Keeps the ASCII digits in their order and drops every other character.
std::string digitsOf(QStringView text) {
    std::string digits;
    digits.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits += static_cast<char>(c.unicode());
    }
    return digits;
}

std::string_view fullAsciiSequence(char16_t c) {
    // ISO/IEC 16388 Annex: every ASCII character as one or two Code 39 characters;
    // "$", "%", "/" and "+" act as shifts, so they are themselves shifted.
    static constexpr std::string_view table[128] = {
        "%U", "$A", "$B", "$C", "$D", "$E", "$F", "$G", "$H", "$I", "$J", "$K", "$L", "$M", "$N",
        "$O", "$P", "$Q", "$R", "$S", "$T", "$U", "$V", "$W", "$X", "$Y", "$Z", "%A", "%B", "%C",
        "%D", "%E", " ",  "/A", "/B", "/C", "/D", "/E", "/F", "/G", "/H", "/I", "/J", "/K", "/L",
        "-",  ".",  "/O", "0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "/Z", "%F",
        "%G", "%H", "%I", "%J", "%V", "A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "I",  "J",
        "K",  "L",  "M",  "N",  "O",  "P",  "Q",  "R",  "S",  "T",  "U",  "V",  "W",  "X",  "Y",
        "Z",  "%K", "%L", "%M", "%N", "%O", "%W", "+A", "+B", "+C", "+D", "+E", "+F", "+G", "+H",
        "+I", "+J", "+K", "+L", "+M", "+N", "+O", "+P", "+Q", "+R", "+S", "+T", "+U", "+V", "+W",
        "+X", "+Y", "+Z", "%P", "%Q", "%R", "%S", "%T",
    };
    // Characters from 128 up get an empty sequence, which callers encode as nothing.
    return c < 128 ? table[c] : std::string_view();
}

} // namespace QvGDIBarcodeEncoding
