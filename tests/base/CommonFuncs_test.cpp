/*
 * Checks the shared string, number, date, unit and file-header helpers against case tables, mostly
 * under the Swedish default locale. The user-facing number conversions are also run under US
 * English through LocaleScope, which swaps the default locale for one scope. That shows they
 * follow the decimal separator but skip digit grouping and Qt's own minus and exponent forms. The
 * Xml conversions always use a point.
 */
#include "CommonFuncs.h"
#include "CoreTestSupport.h"
#include "WidgetFuncs.h"

#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The test programs run with Swedish format settings (decimal comma).

TEST(CommonFuncs, CPos)
{
    struct Case { char c; const char* s; int expected; };
    // The cases show that CPos counts from 1 and gives -1 when the character is absent, also in an
    // empty string.
    for (const Case& t : {Case{';', "a;b;c", 2}, {'a', "abc", 1}, {'c', "abc", 3}, {'x', "abc", -1}, {'x', "", -1}})
        EXPECT_EQ(CPos(QLatin1Char(t.c), QString::fromUtf8(t.s)), t.expected) << t.s;
}

TEST(CommonFuncs, GetFirstWord)
{
    struct Case { char c; const char* s; const char* word; const char* rest; };
    const Case cases[] = {
        {';', "0:1;1:0;", "0:1", "1:0;"},
        {';', "no separator", "no separator", ""},
        {';', ";lead", "", "lead"},
        {';', "trail;", "trail", ""},
        {':', "", "", ""},
    };
    // GetFirstWord returns the text before the first separator and leaves s holding what follows
    // it. Without a separator the whole text is the word and s becomes empty.
    for (const Case& t : cases) {
        QString s = QString::fromUtf8(t.s);
        EXPECT_EQ(GetFirstWord(QLatin1Char(t.c), s), QString::fromUtf8(t.word)) << t.s;
        EXPECT_EQ(s, QString::fromUtf8(t.rest)) << t.s;
    }
}

TEST(CommonFuncs, StrToIntDef)
{
    struct Case { const char* text; int expected; };
    // Blanks around the number are allowed, and both $ and 0x mark hexadecimal. Anything else
    // gives the default -1, including one past the int range.
    const Case cases[] = {
        {"25", 25}, {" 587 ", 587}, {"-12", -12}, {"+3", 3}, {"$FF", 255}, {"0x1f", 31},
        {"2147483647", std::numeric_limits<int>::max()}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", -1}, {"Normal", -1}, {"", -1}, {"12a", -1}, {"1 2", -1}, {"--1", -1}, {"1.0", -1},
    };
    for (const Case& t : cases)
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(t.text), -1), t.expected) << t.text;
}

TEST(CommonFuncs, XmlFloatToStrUsesAPointWhateverTheUserSettings)
{
    // This guards the premise: under a comma locale, a point in the output proves the function
    // ignores the user's settings.
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    struct Case { double value; const char* expected; };
    // 1.0 / 3 shows the limit of 15 significant digits, and 1e20 shows the switch to exponent
    // form.
    const Case cases[] = {
        {1234.5, "1234.5"}, {12.5, "12.5"}, {3, "3"}, {-0.25, "-0.25"}, {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"}, {1e20, "1e+20"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(XmlFloatToStr(t.value), QString::fromLatin1(t.expected)) << t.expected;
}

TEST(CommonFuncs, XmlStrToFloatDefReadsOnlyThePointForm)
{
    struct Case { const char* text; double expected; };
    // A comma, digit grouping, trailing text, nan and inf all fall back to the default -1.
    const Case cases[] = {
        {"1234.5", 1234.5}, {"1234,5", -1}, {"1,234.5", -1}, {" 3 ", 3}, {"-0.25", -0.25}, {"1e3", 1000},
        {"", -1}, {"abc", -1}, {"nan", -1}, {"inf", -1}, {"12.5x", -1},
    };
    for (const Case& t : cases)
        EXPECT_DOUBLE_EQ(XmlStrToFloatDef(QString::fromLatin1(t.text), -1), t.expected) << t.text;
}

// Switches the user's format settings for one test and puts the previous
// ones back.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(FSaved); }

private:
    // Member initializers run before the constructor body, so this captures the locale in effect
    // before the switch.
    QLocale FSaved = QLocale();
};

const QLocale kSwedish(QLocale::Swedish, QLocale::Sweden);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(CommonFuncs, UserNumbersUseTheDecimalSeparatorButAPlainMinusAndExponent)
{
    struct Case { double value; const char* sv; const char* en; };
    const Case cases[] = {
        {1234.5, "1234,5", "1234.5"},  // no digit grouping
        {-2.75, "-2,75", "-2.75"},     // not the minus sign U+2212
        {1e20, "1e+20", "1e+20"},      // not "1×10^+20"
        {-1.5e-20, "-1,5e-20", "-1.5e-20"},
        {1.0 / 3, "0,333333333333333", "0.333333333333333"},
    };
    for (const Case& t : cases) {
        // Each value is formatted under both locales. LocaleScope restores the previous default at
        // the end of each pass.
        for (const auto& [locale, expected] : {std::pair{kSwedish, t.sv}, std::pair{kEnglish, t.en}}) {
            LocaleScope scope(locale);
            const QString text = FloatToStr(t.value);
            EXPECT_EQ(text, QString::fromLatin1(expected)) << locale.name().toStdString();
            // 15 digits: the same number as the file form gives
            EXPECT_EQ(StrToFloatDef(text, 99), XmlStrToFloatDef(XmlFloatToStr(t.value), 98)) << expected;
            const QString shortest = FloatToStrShortest(t.value);
            // The shortest form must give back exactly the same double. 0.1 + 0.2 below needs all
            // 17 digits for that.
            EXPECT_EQ(StrToFloatDef(shortest, 99), t.value) << shortest.toStdString(); // exactly
        }
    }
    LocaleScope swedish(kSwedish);
    EXPECT_EQ(FloatToStrShortest(0.1 + 0.2), QStringLiteral("0,30000000000000004"));
    // FloatToStrF pads to the given number of decimals and never groups thousands.
    EXPECT_EQ(FloatToStrF(-12.5, 2), QStringLiteral("-12,50"));
    EXPECT_EQ(FloatToStrF(1234567.891, 2), QStringLiteral("1234567,89"));
}

// What a user types is read as meant whatever the settings: either decimal
// separator, Qt's own minus sign, blanks between groups of three digits.
TEST(CommonFuncs, UserNumbersReadEitherDecimalSeparator)
{
    // -99 marks a text that must be rejected. It also seeds value, so a rejected parse must leave
    // value at -99.
    constexpr double no = -99;
    struct Case { const char* text; double expected; };
    // A blank or no-break space groups digits only in threes after the first group, so "12 34" and
    // "1234 567" fail. A comma is always decimal, so mixing it with a point fails.
    const Case cases[] = {
        {"12,5", 12.5}, {"12.5", 12.5}, {" 7 ", 7}, {"-2,75", -2.75}, {"\u22122,75", -2.75},
        {"+3", 3}, {",5", 0.5}, {"1,5e3", 1500}, {"1.5E-3", 0.0015}, {"-1e+20", -1e20},
        {"1,234", 1.234},                       // a comma is never digit grouping
        {"1 234,5", 1234.5}, {"1\u00a0234\u00a0567.5", 1234567.5}, {"-12 345", -12345},
        {"1,234.5", no}, {"1.234,5", no}, {"1,2,3", no}, {"1.2.3", no},
        {"12 34", no}, {"1234 567", no}, {"1  234", no}, {"1 234,5 6", no}, {"- 1", no},
        {"", no}, {"x", no}, {"12,5 kg", no}, {"0x10", no}, {"inf", no}, {"nan", no}, {"1e999", no},
    };
    // One edit is reused for every case. EditToFloat gives 0 where TryStrToFloat rejects the text.
    QLineEdit edit;
    for (const QLocale& locale : {kSwedish, kEnglish}) {
        LocaleScope scope(locale);
        for (const Case& t : cases) {
            const QString text = QString::fromUtf8(t.text);
            double value = no;
            EXPECT_EQ(TryStrToFloat(text, value), t.expected != no) << t.text;
            EXPECT_DOUBLE_EQ(value, t.expected) << t.text << " " << locale.name().toStdString();
            edit.setText(text);
            EXPECT_DOUBLE_EQ(EditToFloat(&edit), t.expected == no ? 0 : t.expected) << t.text;
        }
    }
}

TEST(CommonFuncs, XmlDateTimeToStrKeepsTheLocalClock)
{
    struct Case { QDateTime value; const char* expected; };
    // Local, UTC and Tokyo times all print their own clock reading followed by Z, without
    // converting to UTC.
    const Case cases[] = {
        {QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3)), "2026-01-05T09:07:03Z"},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), QTimeZone::utc()), "1999-12-31T23:59:59Z"},
        {QDateTime(QDate(2026, 6, 30), QTime(0, 0), QTimeZone(QByteArrayLiteral("Asia/Tokyo"))), "2026-06-30T00:00:00Z"},
    };
    for (const Case& t : cases)
        EXPECT_EQ(XmlDateTimeToStr(t.value), QString::fromLatin1(t.expected));
}

TEST(CommonFuncs, CmToPix)
{
    // The cases fit inches times dpi divided by 96: 5.08 cm is 2 inches, and 2 × 600 / 96 = 12.5.
    EXPECT_DOUBLE_EQ(CmToPix(2.54, 96), 1.0);
    EXPECT_DOUBLE_EQ(CmToPix(5.08, 600), 12.5);
    EXPECT_DOUBLE_EQ(CmToPix(0, 300), 0.0);
}

TEST(CommonFuncs, ITPD)
{
    // ITPD adds a trailing slash only when one is missing.
    EXPECT_EQ(ITPD(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(ITPD(QStringLiteral("/data/")), QStringLiteral("/data/"));
}

TEST(CommonFuncs, LNotaDocIsVersion5)
{
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray head; bool expected; };
    // Only a header holding the lowercase name utf-8 within its first 50 bytes counts. An
    // uppercase name, a later one, the older header, an empty file and a missing file are all
    // rejected.
    const Case cases[] = {
        {"v5.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata/>", true},
        {"v3.xml", "<?xml version=\"1.0\"?>\r\n<RECORDS><METADATA><FORMDATA NAME='SIS_LASTNOTA'/>", false},
        {"late.xml", QByteArray(50, ' ') + "utf-8", false},     // beyond the first 50 bytes
        {"upper.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
        {"empty.xml", "", false},
    };
    for (const Case& t : cases) {
        WriteBytes(dir.filePath(t.name), t.head);
        EXPECT_EQ(LNotaDocIsVersion5(dir.filePath(t.name)), t.expected) << t.name;
    }
    EXPECT_FALSE(LNotaDocIsVersion5(dir.filePath(QStringLiteral("missing.xml"))));
}

} // namespace
