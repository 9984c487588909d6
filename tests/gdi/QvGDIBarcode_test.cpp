// Encoder tests: expected module strings are worked out by hand from the
// Code 39 table of ISO/IEC 16388; check digits from the mod-10/mod-43 rules of
// the symbologies' published specifications.
#include "QvGDIBarcode.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Element codes of the Code 39 start/stop character; every expected string in these tests opens
// and closes with it.
constexpr const char* StartStop39 = "515060605";

// Builds a fresh encoder for each call, so no type, text or checksum setting carries over from an
// earlier case; the result is the element-code string from MakeData.
std::string encode(TQvGDIBarcodeType type, const QString& text, bool checkSum = false) {
    TQvGDIBarcode barcode;
    barcode.SetType_(type);
    barcode.SetText(text);
    barcode.SetChecksum(checkSum);
    return barcode.MakeData();
}

TEST(QvGDIBarcode, Code39ModuleStrings) {
    // Start character followed by the narrow-space gap code "0", which also follows each data
    // character, so an empty text encodes as start, gap, stop.
    const std::string frame = std::string(StartStop39) + "0";
    struct Case {
        const char* text;
        std::string expected;
    } cases[] = {
        {"", frame + StartStop39},
        // "1" is wide-n-n-w-n-n-n-n-wide: bars 6 5 5 6 and spaces 0 1 0 0.
        {"1", frame + "605150506" + "0" + StartStop39},
        // "A" is 100001001: wide bar, narrow elements, a wide space, a wide last bar.
        {"A", frame + "605051506" + "0" + StartStop39},
        // Characters outside the set (lower case too) are dropped.
        {"abc", frame + StartStop39},
        {"1a", frame + "605150506" + "0" + StartStop39},
    };
    // Each case compares the whole element string, so a dropped character shows up as a missing
    // nine-code block plus its gap.
    for (const Case& c : cases)
        EXPECT_EQ(encode(qbct39, QString::fromLatin1(c.text)), c.expected) << c.text;
}

// No type is set, so the default symbology is used; the sizes below match Code 39.
TEST(QvGDIBarcode, Code39WaybillNumberTakesTwelveModulesPerCharacter) {
    TQvGDIBarcode barcode;
    barcode.SetText(QStringLiteral("12345678"));
    const std::string data = barcode.MakeData();
    // Ten characters (start, eight digits, stop) of nine element codes each, plus nine single-code
    // gaps: 90 + 9 = 99.
    EXPECT_EQ(data.size(), 10u * 9 + 9); // start, eight digits, stop and nine gaps
    // With the default ratio of 2 a Code 39 character has three wide elements of 2 modules and six
    // narrow ones of 1, so 3 x 2 + 6 = 12; ten characters and nine one-module gaps give 129.
    EXPECT_EQ(barcode.Width(), 10 * 12 + 9);
    std::vector<std::uint8_t> lines;
    barcode.DoLines(data, lines);
    // One entry more than the 129 modules; the list starts on a bar and ends on a space.
    ASSERT_EQ(lines.size(), 130u);
    EXPECT_EQ(lines.back(), TQvGDIBarcode::LineSpace);
    EXPECT_EQ(lines.front(), TQvGDIBarcode::LineBar);
}

// The check character appears both in TextCS and in the encoded data, which must equal a plain
// encoding of the text with "W" appended.
TEST(QvGDIBarcode, Code39CheckCharacterIsSumModulo43) {
    // C12 + O24 + D13 + E14 + 3 + 9 = 75; 75 mod 43 = 32 = "W".
    TQvGDIBarcode barcode;
    barcode.SetText(QStringLiteral("CODE39"));
    barcode.SetChecksum(true);
    const std::string data = barcode.MakeData();
    EXPECT_EQ(barcode.TextCS(), QStringLiteral("CODE39W"));
    EXPECT_EQ(data, encode(qbct39, QStringLiteral("CODE39W")));
}

// The four widths work out as modul, the rounded and clamped ratio times modul, that width times
// 1.5 with the fraction cut off, and twice that width; for example ratio 2.5 gives wide 3, 4.5 cut
// to 4, and 6.
TEST(QvGDIBarcode, ElementWidthsFollowTheClampedRatio) {
    struct Case {
        TQvGDIBarcodeType type;
        double ratio;
        int modul;
        std::array<int, 4> widths;
    } cases[] = {
        {qbct39, 2.0, 1, {1, 2, 3, 4}},
        {qbct39, 1.0, 1, {1, 2, 3, 4}}, // below the range: 2
        {qbct39, 2.5, 1, {1, 3, 4, 6}}, // wide rounds up, 1.5 x wide drops the half
        {qbct39, 7.0, 1, {1, 3, 4, 6}}, // above the range: 3
        {qbct39, 2.0, 2, {2, 4, 6, 8}},
        {qbct2_5_matrix, 2.0, 1, {1, 2, 3, 4}}, // 2.25 rounds to 2
        {qbct2_5_matrix, 2.8, 1, {1, 3, 4, 6}},
        {qbctCodabar, 10.0, 1, {1, 3, 4, 6}},
        {qbctMSI, 5.0, 1, {1, 5, 7, 10}}, // no range for MSI
        // Module-exact symbologies keep 1, 2, 3, 4 whatever the ratio.
        {qbct128B, 3.0, 1, {1, 2, 3, 4}},
        {qbct93, 1.0, 1, {1, 2, 3, 4}},
        {qbctEAN13, 3.0, 2, {2, 4, 6, 8}},
    };
    for (const Case& c : cases) {
        TQvGDIBarcode barcode;
        barcode.SetType_(c.type);
        barcode.SetRatio(c.ratio);
        barcode.SetModul(c.modul);
        barcode.SetText(QStringLiteral("123456789012"));
        // MakeData is what sets the module widths read back on the next line.
        barcode.MakeData();
        const int* widths = barcode.ModuleWidths();
        EXPECT_EQ((std::array<int, 4>{widths[0], widths[1], widths[2], widths[3]}), c.widths)
            << QvGDIBarcodeNames[c.type] << " ratio " << c.ratio;
    }
}

// DoLines is called after MakeData here, the same order the other tests use; codes outside the
// accepted set must throw the internal error rather than be skipped.
TEST(QvGDIBarcode, ModuleArrayExpandsEveryElementCode) {
    TQvGDIBarcode barcode;
    std::vector<std::uint8_t> lines;
    barcode.MakeData();
    barcode.DoLines("58A2", lines);
    const std::vector<std::uint8_t> expected = {255, 255, 255, 255, 255, 127, 0, 0, 0, 0};
    EXPECT_EQ(lines, expected);
    EXPECT_THROW(barcode.DoLines("5X", lines), EQvGDIBarcode);
    try {
        barcode.DoLines("4", lines);
        FAIL() << "element code 4 accepted";
    } catch (const EQvGDIBarcode& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TQvGDIBarcode: internal Error"));
    }
}

TEST(QvGDIBarcode, UnknownSymbologiesRaise) {
    // A known but unsupported type (QR), the unknown type and a value past the enum all reach the
    // same "wrong BarcodeType" exception.
    for (TQvGDIBarcodeType type : {qbctUnknown, qbctQR, static_cast<TQvGDIBarcodeType>(200)}) {
        TQvGDIBarcode barcode;
        barcode.SetType_(type);
        barcode.SetText(QStringLiteral("123"));
        try {
            barcode.MakeData();
            FAIL() << "type " << int(type) << " accepted";
        } catch (const EQvGDIBarcode& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TQvGDIBarcode: wrong BarcodeType"));
        }
    }
}

// EAN-13 check: weights 3 and 1 from the right over 590123412345 sum to 83, so the check digit is
// 7; PostNet 1+2+3+4+5 = 15 needs 5 to reach a multiple of ten.
TEST(QvGDIBarcode, DigitsOnlyAndRetailLengths) {
    struct Case {
        TQvGDIBarcodeType type;
        const char* text;
        bool valid;
        const char* textCS; // with the computed check digit
    } cases[] = {
        {qbctEAN13, "12A", false, ""},
        {qbctEAN13, "1234", false, ""},
        {qbctEAN13, "5901234123457", false, ""}, // already with its check digit: one too many
        {qbctEAN13, "590123412345", true, "5901234123457"},
        {qbctEAN13, " 590123412345 ", true, "5901234123457"}, // trimmed
        {qbctEAN8, "9638507", true, "96385074"},
        {qbctUPC_A, "03600029145", true, "036000291452"},
        {qbctUPC_E0, "123456", true, "01234565"}, // check digit of 01234500006
        {qbctUPC_E1, "123456", true, "11234562"}, // check digit of 11234500006
        {qbctUPC_Supp2, "12", true, "12"},
        {qbctUPC_Supp5, "123", false, ""},
        {qbct2_5_interleaved, "12 34", false, ""},
        {qbctPostNet, "12345", true, "123455"}, // correction digit always added
        {qbctEAN128C, "01&FNC1;12", true, "01&FNC1;12"},
        {qbctEAN128C, "01&FNC1;1A", false, ""},
        {qbct39, "lower case", true, "lower case"},
    };
    // An invalid text must give both Valid() false and empty data; TextCS is only compared for
    // valid cases.
    for (const Case& c : cases) {
        TQvGDIBarcode barcode;
        barcode.SetType_(c.type);
        barcode.SetText(QString::fromLatin1(c.text));
        const std::string data = barcode.MakeData();
        EXPECT_EQ(barcode.Valid(), c.valid) << c.text;
        EXPECT_EQ(data.empty(), !c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(barcode.TextCS(), QString::fromLatin1(c.textCS)) << c.text;
        }
    }
}

// Interleaved "1234567": weights 3,1 from the right give 21+6+15+4+9+2+3 = 60, check 0; industrial
// "123": 9+2+3 = 14, check 6; MSI "1234": 8+3+4+1 = 16, check 4.
TEST(QvGDIBarcode, OptionalMod10CheckDigits) {
    struct Case {
        TQvGDIBarcodeType type;
        const char* text;
        const char* textCS;
    } cases[] = {
        {qbct2_5_interleaved, "1234567", "12345670"}, // 3-1 weights from the right
        {qbct2_5_industrial, "123", "1236"},
        {qbctMSI, "1234", "12344"}, // Luhn: every second digit from the right doubled
    };
    for (const Case& c : cases) {
        TQvGDIBarcode barcode;
        barcode.SetType_(c.type);
        barcode.SetText(QString::fromLatin1(c.text));
        barcode.SetChecksum(true);
        barcode.MakeData();
        EXPECT_EQ(barcode.TextCS(), QString::fromLatin1(c.textCS));
        // The method setting overrides the earlier SetChecksum(true): with csmNone TextCS is the
        // bare text again.
        barcode.SetCheckSumMethod(csmNone);
        barcode.MakeData();
        EXPECT_EQ(barcode.TextCS(), QString::fromLatin1(c.text));
    }
}

// Code 128 symbol characters take 11 modules and the stop 13; Code 93 characters take 9, start
// "AB" C K stop give 6 x 9 plus the one-module termination bar = 55.
TEST(QvGDIBarcode, SymbolWidthsInModules) {
    struct Case {
        TQvGDIBarcodeType type;
        const char* text;
        int modules;
    } cases[] = {
        {qbct128B, "Hello", (1 + 5 + 1) * 11 + 13}, // start, data, check, stop
        {qbct128C, "123456", (1 + 3 + 1) * 11 + 13},
        {qbctEAN128C, "0112", (1 + 1 + 2 + 1) * 11 + 13}, // FNC1 counts as one symbol character
        {qbct93, "AB", (1 + 2 + 2 + 1) * 9 + 1},          // C and K, termination bar
        {qbctEAN13, "590123412345", 95},
        {qbctEAN8, "9638507", 67},
        {qbctUPC_A, "03600029145", 95},
        {qbctUPC_E0, "123456", 51},
        {qbctUPC_Supp2, "12", 20},
        {qbctUPC_Supp5, "12345", 47},
    };
    for (const Case& c : cases) {
        TQvGDIBarcode barcode;
        barcode.SetType_(c.type);
        barcode.SetText(QString::fromLatin1(c.text));
        // Width() is read without a prior MakeData call, so it must compute the symbol itself.
        EXPECT_EQ(barcode.Width(), c.modules) << QvGDIBarcodeNames[c.type];
    }
}

TEST(QvGDIBarcode, Code128SubsetCPadsOddDigitCounts) {
    // An odd digit count is padded with a leading zero, so "123" encodes as the pairs 01 and 23.
    EXPECT_EQ(encode(qbct128C, QStringLiteral("123")), encode(qbct128C, QStringLiteral("0123")));
    // A leading separator is the symbol's own FNC1, not a second one.
    EXPECT_EQ(encode(qbctEAN128B, QStringLiteral("&FNC1;01AB")),
              encode(qbctEAN128B, QStringLiteral("01AB")));
}

TEST(QvGDIBarcode, TypeNamesAndNumbers) {
    // Names match without regard to case, "Codebar" is an accepted spelling, and a plain number is
    // taken as the type's enum value; "25" and unknown names give -1.
    EXPECT_EQ(QvGDIBarcodeTypeFromString(QStringLiteral("code39")), qbct39);
    EXPECT_EQ(QvGDIBarcodeTypeFromString(QStringLiteral("Codebar")), qbctCodabar);
    EXPECT_EQ(QvGDIBarcodeTypeFromString(QStringLiteral("15")), qbctEAN13);
    EXPECT_EQ(QvGDIBarcodeTypeFromString(QStringLiteral("25")), -1);
    EXPECT_EQ(QvGDIBarcodeTypeFromString(QStringLiteral("Code11")), -1);
    // EAN-128 C accepts digits only while plain Code 128 C does not count as digits-only.
    EXPECT_TRUE(QvGDIBarcodeDigitsOnly(qbctEAN128C));
    EXPECT_FALSE(QvGDIBarcodeDigitsOnly(qbct128C));
}

} // namespace
