// EAN-8, EAN-13, UPC-A, UPC-E and the two- and five-digit add-ons
// (ISO/IEC 15420). The check digit is always computed: a retail symbol without
// it cannot be read.
#include "QvGDIBarcodeRetail.h"
#include "QvGDIBarcodeEncoders.h"

namespace QvGDIBarcodeEncoding {

namespace {

// Set A (odd parity) element widths, space first; set C is the same widths
// starting with a bar, set B the widths of set C reversed.
constexpr std::string_view SetA[10] = {
    "3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112",
};
// Parity of the six left digits, chosen by the leading digit of an EAN-13, which has no bars of
// its own.
constexpr std::string_view Ean13Parity[10] = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};
// UPC-E parity of number system 0 by check digit; number system 1 is inverted.
constexpr std::string_view UpcEParity[10] = {
    "BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
    "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB",
};
// Indexed by the five-digit supplement's weighted sum mod 10; Supp2Parity is indexed by the
// two-digit value mod 4.
constexpr std::string_view Supp5Parity[10] = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
};
constexpr std::string_view Supp2Parity[4] = {"AA", "AB", "BA", "BB"};

// Left digits are always space-first, so they end on a bar. Any set other than 'A' uses the
// reversed widths, so 1 in set B is "1222".
void appendLeft(std::string& out, char digit, char set) {
    const std::string_view widths = SetA[digit - '0'];
    if (set == 'A') {
        appendModuleWidths(out, widths, false);
    } else {
        const std::string reversed(widths.rbegin(), widths.rend());
        appendModuleWidths(out, reversed, false);
    }
}

// Right-half digits use the same widths bar-first, so they end on a space.
void appendRight(std::string& out, char digit) {
    appendModuleWidths(out, SetA[digit - '0'], true);
}

char flipped(char set) {
    return set == 'A' ? 'B' : 'A';
}

// The EAN-13/EAN-8 layout: guard, left half, centre guard, right half, guard.
void appendEan(std::string& out, std::string_view left, std::string_view parity,
               std::string_view right) {
    // An EAN-13 takes 95 modules (3 + 42 + 5 + 42 + 3), which matches the group ranges in
    // QvGDIRetailTextLayout. An empty parity puts every left digit in set A, as EAN-8 needs.
    appendModuleWidths(out, "111", true);
    for (std::size_t i = 0; i < left.size(); ++i)
        appendLeft(out, left[i], parity.empty() ? 'A' : parity[i]);
    // The centre guard starts with a space because the left half ends on a bar.
    appendModuleWidths(out, "11111", false);
    for (char digit : right)
        appendRight(out, digit);
    appendModuleWidths(out, "111", true);
}

// Rebuilds the eleven-digit UPC-A number (number system plus ten digits) that the check digit is
// computed over, with the layout chosen by the last compressed digit. System 0 with "123455"
// becomes "01234500005".
std::string expandUpcE(char numberSystem, std::string_view d) {
    std::string a(1, numberSystem);
    switch (d[5]) {
    case '0':
    case '1':
    case '2':
        a += std::string{d[0], d[1], d[5], '0', '0', '0', '0', d[2], d[3], d[4]};
        break;
    case '3':
        a += std::string{d[0], d[1], d[2], '0', '0', '0', '0', '0', d[3], d[4]};
        break;
    case '4':
        a += std::string{d[0], d[1], d[2], d[3], '0', '0', '0', '0', '0', d[4]};
        break;
    default:
        a += std::string{d[0], d[1], d[2], d[3], d[4], '0', '0', '0', '0', d[5]};
        break;
    }
    return a;
}

// A "112" guard, then space-first digits separated by a space-and-bar delineator.
void appendSupplement(std::string& out, std::string_view digits, std::string_view parity) {
    appendModuleWidths(out, "112", true);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0)
            appendModuleWidths(out, "11", false);
        appendLeft(out, digits[i], parity[i]);
    }
}

// The exact digit count the input must have. Supplements carry no check digit.
std::size_t lengthWithoutCheckDigit(TQvGDIBarcodeType type) {
    switch (type) {
    case qbctEAN8:
        return 7;
    case qbctEAN13:
        return 12;
    case qbctUPC_A:
        return 11;
    case qbctUPC_Supp2:
        return 2;
    case qbctUPC_Supp5:
        return 5;
    default:
        return 6; // UPC-E: the six digits of the compressed number
    }
}

char digitChar(int value) {
    return static_cast<char>('0' + value);
}

} // namespace

void encodeRetail(const TBarcodeInput& in, TBarcodeOutput& out) {
    const std::string digits = digitsOf(in.text);
    // Non-digits have already been dropped. A wrong count marks the symbol invalid and leaves
    // modules and textCS untouched.
    if (digits.size() != lengthWithoutCheckDigit(in.type)) {
        out.valid = false;
        return;
    }
    std::string full = digits;
    switch (in.type) {
    case qbctEAN8:
        full += digitChar(checkDigitMod10(digits));
        appendEan(out.modules, std::string_view(full).substr(0, 4), {},
                  std::string_view(full).substr(4));
        break;
    case qbctEAN13:
    case qbctUPC_A: {
        full += digitChar(checkDigitMod10(digits));
        // UPC-A is an EAN-13 with a leading 0, whose parity is all set A. The first digit of ean
        // picks the parity and is not drawn.
        const std::string ean = in.type == qbctUPC_A ? "0" + full : full;
        const std::string_view view(ean);
        appendEan(out.modules, view.substr(1, 6), Ean13Parity[ean[0] - '0'], view.substr(7));
        break;
    }
    case qbctUPC_E0:
    case qbctUPC_E1: {
        const char numberSystem = in.type == qbctUPC_E0 ? '0' : '1';
        // The check digit comes from the expanded UPC-A form, but textCS keeps the eight
        // compressed characters (system, six digits, check) that the text layout expects.
        const int check = checkDigitMod10(expandUpcE(numberSystem, digits));
        full = numberSystem + digits + digitChar(check);
        appendModuleWidths(out.modules, "111", true);
        for (std::size_t i = 0; i < 6; ++i) {
            // The check digit selects the parity pattern, and number system 1 inverts it.
            const char set = UpcEParity[check][i];
            appendLeft(out.modules, digits[i], numberSystem == '0' ? set : flipped(set));
        }
        // UPC-E has no right half, so its end guard is six modules, space first.
        appendModuleWidths(out.modules, "111111", false);
        break;
    }
    case qbctUPC_Supp2:
        // For example "34": 34 mod 4 = 2, which gives pattern "BA".
        appendSupplement(out.modules, digits, Supp2Parity[std::stoi(digits) % 4]);
        break;
    default: {
        // Subtracting the '0' codes turns characters into digits. "12345" gives 3*(1+3+5) +
        // 9*(2+4) = 81, so pattern 1, "BABAA".
        const int sum = 3 * (digits[0] + digits[2] + digits[4] - 3 * '0') +
                        9 * (digits[1] + digits[3] - 2 * '0');
        appendSupplement(out.modules, digits, Supp5Parity[sum % 10]);
        break;
    }
    }
    // For supplements this is just the digits.
    out.textCS = QString::fromLatin1(full);
}

} // namespace QvGDIBarcodeEncoding

bool QvGDIRetailTextLayout(TQvGDIBarcodeType AType, const QString& ATextCS,
                           TQvGDIRetailText& ALayout) {
    // The layout is reset first, so a false return leaves it empty.
    ALayout = {};
    const QString& t = ATextCS;
    switch (AType) {
    case qbctEAN8:
        if (t.size() != 8)
            return false;
        // The left digits span modules 3 to 3 + 4*7 = 31, the centre guard ends at 36, and the
        // right digits end at 64.
        ALayout.groups = {{t.mid(0, 4), 3, 31}, {t.mid(4, 4), 36, 64}};
        return true;
    case qbctEAN13:
        if (t.size() != 13)
            return false;
        ALayout.left = t.left(1);
        ALayout.groups = {{t.mid(1, 6), 3, 45}, {t.mid(7, 6), 50, 92}};
        return true;
    case qbctUPC_A:
        if (t.size() != 12)
            return false;
        ALayout.left = t.left(1);
        // The first and last digits are printed outside, so their bars (3..10 and 85..92) are left
        // out of the groups.
        ALayout.groups = {{t.mid(1, 5), 10, 45}, {t.mid(6, 5), 50, 85}};
        ALayout.right = t.right(1);
        return true;
    case qbctUPC_E0:
    case qbctUPC_E1:
        if (t.size() != 8)
            return false;
        ALayout.left = t.left(1);
        ALayout.groups = {{t.mid(1, 6), 3, 45}};
        ALayout.right = t.right(1);
        return true;
    // Supplements and non-retail symbologies have no layout.
    default:
        return false;
    }
}
