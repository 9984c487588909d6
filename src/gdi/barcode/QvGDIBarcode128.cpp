// Code 128 subsets A, B and C (ISO/IEC 15417) and GS1-128, which is Code 128
// with a leading FNC1 and "&FNC1;" in the text as separator.
#include "QvGDIBarcodeEncoders.h"

#include <QList>

#include <vector>

namespace QvGDIBarcodeEncoding {

namespace {

// Symbol values 0 to 105 index this table, and each entry is handed unchanged to
// appendModuleWidths.
constexpr std::string_view Patterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232",
};
constexpr std::string_view Stop = "2331112";
constexpr int Fnc1 = 102;
// Adding the subset gives 103 for A, 104 for B and 105 for C.
constexpr int StartA = 103;
const QString Fnc1Marker = QStringLiteral("&FNC1;");

enum class Subset { A, B, C };

Subset subsetOf(TQvGDIBarcodeType type) {
    switch (type) {
    case qbct128A:
    case qbctEAN128A:
        return Subset::A;
    case qbct128B:
    case qbctEAN128B:
        return Subset::B;
    // Every other type maps to C, including 128C and EAN128C.
    default:
        return Subset::C;
    }
}

// Characters a subset cannot hold are dropped, as everywhere in the generator.
void appendSegment(std::vector<int>& values, QStringView segment, Subset subset) {
    // Subset C keeps only the digits found by digitsOf and left-pads an odd count: "123" becomes
    // "0123", giving the values 1 and 23.
    if (subset == Subset::C) {
        std::string digits = digitsOf(segment);
        if (digits.size() % 2 != 0)
            digits.insert(digits.begin(), '0');
        for (std::size_t i = 0; i < digits.size(); i += 2)
            values.push_back((digits[i] - '0') * 10 + (digits[i + 1] - '0'));
        return;
    }
    for (QChar qc : segment) {
        const int c = qc.unicode();
        // A and B map 32..95, and B also up to 127, to c - 32, so 'A' (65) becomes 33. A also maps
        // control codes to c + 64, and anything else is dropped.
        if (c >= 32 && c <= (subset == Subset::A ? 95 : 127))
            values.push_back(c - 32);
        else if (subset == Subset::A && c < 32)
            values.push_back(c + 64);
    }
}

} // namespace

void encode128(const TBarcodeInput& in, TBarcodeOutput& out) {
    const Subset subset = subsetOf(in.type);
    // Types 21 to 23 only.
    const bool gs1 = in.type >= qbctEAN128A;
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(in.text.size()) + 4);
    values.push_back(StartA + static_cast<int>(subset));
    if (gs1) {
        // The symbol always starts with FNC1; a marker at the very start of the
        // text is that same FNC1, not a second one.
        QStringView text = in.text;
        if (text.startsWith(Fnc1Marker))
            text = text.mid(Fnc1Marker.size());
        // "01&FNC1;10" gives two segments, each preceded by FNC1. An empty text, or one that ends
        // in a marker, yields an empty segment, which adds a lone FNC1.
        for (QStringView segment : text.split(Fnc1Marker)) {
            values.push_back(Fnc1);
            appendSegment(values, segment, subset);
        }
    } else {
        appendSegment(values, in.text, subset);
    }
    // The start value has weight 1 and each later value is weighted by its position. For B with
    // "AB", the values 104, 33 and 34 give 104 + 33 + 68 = 205, and 205 % 103 = 102.
    int sum = values.front();
    for (std::size_t i = 1; i < values.size(); ++i)
        sum += static_cast<int>(i) * values[i];
    values.push_back(sum % 103);

    out.modules.reserve(values.size() * 6 + Stop.size());
    for (int value : values)
        appendModuleWidths(out.modules, Patterns[value], true);
    // The stop pattern follows the check value.
    appendModuleWidths(out.modules, Stop, true);
}

} // namespace QvGDIBarcodeEncoding
