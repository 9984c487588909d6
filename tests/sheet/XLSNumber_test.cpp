// Numbers and dates of cells: from value text to number, number to text.

#include "XLSDate.h"
#include "XLSNumber.h"

#include <gtest/gtest.h>

// Leading white space and trailing characters after the number are ignored ("3abc" gives 3), but a
// leading '+' gives 0.
TEST(XLSNumber, ParsesTheValueTextOfNumberCells)
{
    const struct {
        const char* Text;
        double Value;
    } cases[] = {
        {"1", 1},           {"-2.5", -2.5},      {"1.5E+20", 1.5e20}, {"1.5E20", 1.5e20},
        {"1.5e-3", 1.5e-3}, {"0.1", 0.1},        {"12345", 12345},    {"1.", 1},
        {"-.5", -0.5},      {" 7\n", 7},         {"3abc", 3},
        // no number, or an exponent without digits, gives 0
        {"2E", 0},          {"2E+", 0},          {"E5", 0},           {"abc", 0},
        {"", 0},            {"-", 0},            {".", 0},            {"+5", 0},
        // beyond the range of a double
        {"1E999", 0},       {"1E-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XLSParseNumber(c.Text), c.Value) << c.Text;
}

// At most 15 significant digits are shown. The text is fixed-point from 0.0001 up to 15 integer
// digits, and otherwise uses an exponent with E, no plus sign and no leading zeros.
// 9999999999999999 rounds to 1.00000000000000 at 15 digits, which moves the exponent, giving
// "1E16". Both zeros give "0".
TEST(XLSNumber, WritesTheShortestGeneralText)
{
    const QString comma = QStringLiteral(",");
    const struct {
        double Value;
        const char* Text;
    } cases[] = {
        {1, "1"},
        {12345, "12345"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {0.1 + 0.2, "0,3"},                          // 15 significant digits
        {1.0 / 3, "0,333333333333333"},
        {45292, "45292"},
        {0.0001, "0,0001"},                          // smallest fixed-point magnitude
        {0.00012345, "0,00012345"},
        {0.00001, "1E-5"},
        {-0.000015, "-1,5E-5"},
        {999999999999999, "999999999999999"},        // 15 integer digits
        {1234567890123456, "1,23456789012346E15"},
        {9999999999999999.0, "1E16"},                  // rounding moves the exponent
        {1.5e20, "1,5E20"},
        {1e100, "1E100"},
        {-1e-100, "-1E-100"},
        {7.3713030335399493e-311, "7,37130303353995E-311"},  // subnormal: coarser than 15 digits
        {0.1428571428571428, "0,142857142857143"},           // 16 digits written, 15 shown
        {0, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XLSNumberToText(c.Value, comma), QString::fromLatin1(c.Text)) << c.Text;
    // The separator is a parameter and not taken from the locale.
    EXPECT_EQ(XLSNumberToText(1.5, QStringLiteral(".")), "1.5");
}

// Dates count days, 2024-01-01 being 45292, and times add fractions of a day. Zones are not
// applied: 18:00 with +02:00 still gives .75. From 1900-01-01 (1) to 1900-03-01 (61), the count
// includes a 29 February.
TEST(XLSNumber, IsoDatesBecomeSerialNumbers)
{
    const struct {
        const char* Text;
        bool Ok;
        double Serial;
    } cases[] = {
        {"2024-01-01", true, 45292},
        {"2024-01-01T12:00:00", true, 45292.5},
        {"2024-01-01T06:00:00Z", true, 45292.25},
        {"2024-01-01T18:00:00.000+02:00", true, 45292.75},
        {"1900-03-01", true, 61},
        {"1900-01-01", true, 1},
        {"12:00:00", true, 0.5},
        {"someday", false, 0},
        {"2024-13-01", false, 0},
        {"2024-01-01T25:00:00", false, 0},
    };
    for (const auto& c : cases) {
        // Preset to -1, so a result left unwritten cannot pass; it is only checked when the call
        // reports success.
        double serial = -1;
        EXPECT_EQ(XLSIsoDateToSerial(c.Text, serial), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_DOUBLE_EQ(serial, c.Serial) << c.Text;
        }
    }
}
