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
    for (const Case& t : cases) {
        QString s = QString::fromUtf8(t.s);
        EXPECT_EQ(GetFirstWord(QLatin1Char(t.c), s), QString::fromUtf8(t.word)) << t.s;
        EXPECT_EQ(s, QString::fromUtf8(t.rest)) << t.s;
    }
}

TEST(CommonFuncs, StrToIntDef)
{
    struct Case { const char* text; int expected; };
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
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    struct Case { double value; const char* expected; };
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
    const Case cases[] = {
        {"1234.5", 1234.5}, {"1234,5", -1}, {"1,234.5", -1}, {" 3 ", 3}, {"-0.25", -0.25}, {"1e3", 1000},
        {"", -1}, {"abc", -1}, {"nan", -1}, {"inf", -1}, {"12.5x", -1},
    };
    for (const Case& t : cases)
        EXPECT_DOUBLE_EQ(XmlStrToFloatDef(QString::fromLatin1(t.text), -1), t.expected) << t.text;
}

TEST(CommonFuncs, UserNumbersUseTheDecimalCommaOnly)
{
    EXPECT_EQ(FloatToStr(1234.5), QStringLiteral("1234,5"));  // no digit grouping
    EXPECT_EQ(FloatToStr(-2.75), QStringLiteral("-2,75"));    // a plain minus
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"1234,5", 1234.5}, {"-2,75", -2.75}, {"7", 7}, {"1234.5", 0}, {"1 234,5", 0}, {"", 0}, {"x", 0},
    };
    QLineEdit edit;
    for (const Case& t : cases) {
        edit.setText(QString::fromUtf8(t.text));
        EXPECT_DOUBLE_EQ(EditToFloat(&edit), t.expected) << t.text;
    }
}

TEST(CommonFuncs, XmlDateTimeToStrKeepsTheLocalClock)
{
    struct Case { QDateTime value; const char* expected; };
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
    EXPECT_DOUBLE_EQ(CmToPix(2.54, 96), 1.0);
    EXPECT_DOUBLE_EQ(CmToPix(5.08, 600), 12.5);
    EXPECT_DOUBLE_EQ(CmToPix(0, 300), 0.0);
}

TEST(CommonFuncs, ITPD)
{
    EXPECT_EQ(ITPD(QStringLiteral("/data")), QStringLiteral("/data/"));
    EXPECT_EQ(ITPD(QStringLiteral("/data/")), QStringLiteral("/data/"));
}

TEST(CommonFuncs, LNotaDocIsVersion5)
{
    QTemporaryDir dir;
    struct Case { const char* name; QByteArray head; bool expected; };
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
