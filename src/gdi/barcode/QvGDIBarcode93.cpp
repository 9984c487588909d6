// Code 93 and Code 93 Full ASCII (AIM USS-93), with the two mandatory check
// characters C and K.
#include "QvGDIBarcodeEncoders.h"

#include <vector>

namespace QvGDIBarcodeEncoding {

namespace {

// Same order as Code 39, so values 0..42 match, and the patterns below are indexed by value.
constexpr std::string_view Charset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Values 43..46 are the shift characters ($) (%) (/) (+) of Full ASCII.
constexpr int ShiftDollar = 43, ShiftPercent = 44, ShiftSlash = 45, ShiftPlus = 46;

// Six element widths in modules, bar first. Every pattern ends on a space, so the next one starts
// with a bar.
constexpr std::string_view Patterns[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
    "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
    "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
    "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
    "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211",
};
constexpr std::string_view StartStop = "111141";

int valueOf(char c) {
    const auto pos = Charset.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Only called with the first character of a two-character Full ASCII sequence, which in that table
// is always one of the four shifts. Any other character would fall to ShiftPlus.
int shiftValue(char c) {
    switch (c) {
    case '$':
        return ShiftDollar;
    case '%':
        return ShiftPercent;
    case '/':
        return ShiftSlash;
    default:
        return ShiftPlus;
    }
}

// Unlike Code 39, the shift character of a Full ASCII pair becomes one of the dedicated values
// 43..46, not the ordinary '$', '%', '/' or '+'. Characters outside the set, or above 127, add
// nothing.
void appendValues(std::vector<int>& values, QStringView text, bool fullAscii) {
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (!fullAscii) {
            const int value = c < 128 ? valueOf(static_cast<char>(c)) : -1;
            if (value >= 0)
                values.push_back(value);
            continue;
        }
        const std::string_view sequence = fullAsciiSequence(c);
        if (sequence.size() == 2) {
            values.push_back(shiftValue(sequence[0]));
            values.push_back(valueOf(sequence[1]));
        } else if (sequence.size() == 1) {
            values.push_back(valueOf(sequence[0]));
        }
    }
}

// Weights run 1, 2, ... maxWeight from the rightmost value and then wrap back to 1. For "AB" (10,
// 11) with a maximum of 20: 1*11 + 2*10 = 31.
int weightedCheck(const std::vector<int>& values, int maxWeight) {
    int sum = 0;
    int weight = 1;
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        sum += weight * *it;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum % 47;
}

} // namespace

void encode93(const TBarcodeInput& in, TBarcodeOutput& out) {
    std::vector<int> values;
    // Leaves room for two values per character (Full ASCII pairs) plus C and K.
    values.reserve(static_cast<std::size_t>(in.text.size()) * 2 + 2);
    appendValues(values, in.text, in.type == qbct93Extended);
    values.push_back(weightedCheck(values, 20));
    // C is appended before K is computed, so K weighs C too. Over (10, 11, 31) with a maximum of
    // 15: 31 + 22 + 30 = 83, and 83 mod 47 = 36.
    values.push_back(weightedCheck(values, 15));

    appendModuleWidths(out.modules, StartStop, true);
    for (int value : values)
        appendModuleWidths(out.modules, Patterns[value], true);
    appendModuleWidths(out.modules, StartStop, true);
    appendModuleWidths(out.modules, "1", true); // termination bar
}

} // namespace QvGDIBarcodeEncoding
