// Value cells: conversions between types, the write protocol (what
// notifies, what sets the assigned flag), colour and length texts,
// transform lists and expressions.

#include "QvGDIColor.h"
#include "QvGDIManager.h"
#include "QvGDINumbers.h"
#include "QvGDIValue.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>

namespace {

// Switches the user's locale for one test.
class LocaleScope {
  public:
    // The FSaved member initializer runs before this body, so it records the default locale in
    // force before the switch.
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(FSaved); }

  private:
    // The destructor restores this saved default, and it also runs when an ASSERT returns from the
    // test early, so a failing case cannot leave a foreign locale behind for later tests.
    QLocale FSaved = QLocale();
};

TEST(QvGDIColorTest, ParsesTheKitsColourTexts) {
    struct Case {
        const char* text;
        TQvGDIColor color;
        float opacity;
    };
    // Short hex doubles each digit, percentages scale to 255 (50% gives 127.5, stored as 0x80),
    // out-of-range channels clamp (300 to 0xFF, -5 to 0) and names ignore case. Wrong argument
    // counts, five-digit hex and unknown words give qgcNotAColor. Opacity stays 1 unless rgba
    // supplies a fourth argument.
    const Case cases[] = {
        {"#0a0", 0x00AA00, 1},       {"#00AA00", 0x00AA00, 1},   {"rgb(0,170,0)", 0x00AA00, 1},
        {"rgb(0 170 0)", 0x00AA00, 1}, {"rgb(100%,0%,50%)", 0xFF0080, 1},
        {"rgb(300,-5,0)", 0xFF0000, 1}, {"rgba(255,0,0,0.5)", 0xFF0000, 0.5f},
        {"SiLvEr", 0xC0C0C0, 1},     {"silver", 0xC0C0C0, 1},    {"grey", 0x808080, 1},
        {"gray", 0x808080, 1},       {"white", 0xFFFFFF, 1},     {"black", 0, 1},
        {"none", qgcNone, 1},        {"rgb(0,170)", qgcNotAColor, 1},
        {"rgba(1,2,3)", qgcNotAColor, 1}, {"transparent", qgcNotAColor, 1},
        {"currentColor", qgcNotAColor, 1}, {"#12345", qgcNotAColor, 1},
        {"#ggg", qgcNotAColor, 1},   {"", qgcNotAColor, 1},
    };
    for (const Case& c : cases) {
        TQvGDIParsedColor parsed;
        const bool ok = QvGDIParseColor(QString::fromLatin1(c.text), parsed);
        EXPECT_EQ(parsed.FColor, c.color) << c.text;
        EXPECT_FLOAT_EQ(parsed.FOpacity, c.opacity) << c.text;
        // Success means anything but qgcNotAColor, so "none" parses successfully and yields
        // qgcNone.
        EXPECT_EQ(ok, c.color != qgcNotAColor) << c.text;
    }
}

TEST(QvGDINumbersTest, LengthsConvertToUserUnits) {
    struct Case {
        const char* text;
        float user;
    };
    // With 96 per inch and 12 as the last argument, one em is 16 user units, the same as 12pt. So
    // 2em is 32 and 50% is 8, and 10mm is 10 / 25.4 * 96. Angles come out in degrees (200grad is
    // 180) and times in seconds (1500ms is 1.5).
    const Case cases[] = {
        {"10mm", 37.795277f}, {"12pt", 16},      {"2em", 32},   {"1in", 96},  {"2.54cm", 96},
        {"1pc", 16},          {"50%", 8},        {"3px", 3},    {"7", 7},     {"90deg", 90},
        {"1turn", 360},       {"200grad", 180},  {"1e1px", 10}, {"1500ms", 1.5f}, {"2min", 120},
        {"4furlong", 4}, // unknown units leave the number as it is
    };
    for (const Case& c : cases) {
        TQvGDILength length;
        ASSERT_TRUE(QvGDIParseLength(QString::fromLatin1(c.text), length)) << c.text;
        EXPECT_NEAR(QvGDILengthToUser(length, 96, 12), c.user, 0.0005) << c.text;
    }
    // Infinities, NaN, a unit with no number, empty text and an exponent that overflows a float
    // are all rejected.
    for (const char* notNumbers : {"Infinity", "px", "", "nan", "--", "1e99999"}) {
        TQvGDILength length;
        EXPECT_FALSE(QvGDIParseLength(QString::fromLatin1(notNumbers), length)) << notNumbers;
    }
}

TEST(QvGDINumbersTest, PlainNumbersAcceptNoUnitsAndNoOverflow) {
    float v = -1;
    // Surrounding blanks, a leading sign and an exponent are accepted. Trailing units, a decimal
    // comma, hex and values beyond the float range (1e40) are not.
    EXPECT_TRUE(QvGDIStrToFloat(u" 12.5 ", v));
    EXPECT_FLOAT_EQ(v, 12.5f);
    EXPECT_TRUE(QvGDIStrToFloat(u"+3e2", v));
    EXPECT_FLOAT_EQ(v, 300);
    EXPECT_TRUE(QvGDIStrToFloat(u"-2.5E+20", v));
    EXPECT_FLOAT_EQ(v, -2.5e20f);
    for (const char* bad : {"10px", "1,5", "inf", "0x10", "1e40", "", "abc", "++3", "1+e2", "1e++2"})
        EXPECT_FALSE(QvGDIStrToFloat(QString::fromLatin1(bad), v)) << bad;
    // Rounding saturates at the int32 limits instead of overflowing, and NaN becomes 0.
    EXPECT_EQ(QvGDIRoundToInt(1e30), INT32_MAX);
    EXPECT_EQ(QvGDIRoundToInt(-1e30), INT32_MIN);
    EXPECT_EQ(QvGDIRoundToInt(NAN), 0);
}

TEST(QvGDINumbersTest, NumberListsSplitOnBlanksCommasAndSigns) {
    std::vector<float> out;
    // A minus sign or a second dot starts a new number, so "30-5" gives 30 and -5, and ".5.25"
    // gives .5 and .25. The token "x" is skipped and 7 is still read. The last argument caps how
    // many numbers are stored, as the second call shows with 3.
    QvGDIParseNumberList(u"10,20 30-5 .5.25 1e2 x 7", out, 100);
    EXPECT_EQ(out, (std::vector<float>{10, 20, 30, -5, .5f, .25f, 100, 7}));
    out.clear();
    QvGDIParseNumberList(u"1 2 3 4 5", out, 3);
    EXPECT_EQ(out.size(), 3u);
}

// One cell per type, read through every getter.
TEST(QvGDIValueTest, GettersConvertByCellType) {
    // These cells have no owner, so the getters and setters are exercised with no manager hooks
    // involved.
    TQvGDIValue b(nullptr, qgvtBoolean), i(nullptr, qgvtInteger), f(nullptr, qgvtFloat),
        s(nullptr, qgvtString), c(nullptr, qgvtColor);
    b.SetRawAsInt(1);
    i.SetRawAsInt(-7);
    f.SetRawAsFloat(2.5f);
    s.SetRawAsString(QStringLiteral("True"));
    c.SetRawAsInt(0x00AA00);

    EXPECT_TRUE(b.GetAsBoolean());
    EXPECT_EQ(b.GetAsInteger(), 1);
    // A true boolean reads as integer 1 and as colour 0xFFFFFF. Its text is lower case, while the
    // ANSI text is capitalised.
    EXPECT_EQ(b.GetAsColor(), 0xFFFFFFu);
    EXPECT_EQ(b.GetAsString(), u"true");
    EXPECT_EQ(b.GetAsAnsiString(), "True");

    EXPECT_TRUE(i.GetAsBoolean());
    EXPECT_FLOAT_EQ(i.GetAsFloat(), -7);
    EXPECT_EQ(i.GetAsString(), u"-7");

    EXPECT_TRUE(f.GetAsBoolean());
    // 2.5 becomes 3, and colour text is upper-case hex behind "#".
    EXPECT_EQ(f.GetAsInteger(), 3); // rounded
    EXPECT_EQ(c.GetAsString(), u"#00AA00");
    EXPECT_EQ(c.GetAsInteger(), 0x00AA00);

    EXPECT_TRUE(s.GetAsBoolean()); // lower-cased "true"
    s.SetRawAsString(QStringLiteral("1"));
    // As a getter, string text counts as true only for the word "true", yet the same "1" reads as
    // integer 1. Text that is not a number reads as 0.
    EXPECT_FALSE(s.GetAsBoolean()); // only the word reads as true
    EXPECT_EQ(s.GetAsInteger(), 1);
    s.SetRawAsString(QStringLiteral("x"));
    EXPECT_EQ(s.GetAsInteger(), 0);
    EXPECT_FLOAT_EQ(s.GetAsFloat(), 0);
    s.SetRawAsString(QStringLiteral("#abc"));
    EXPECT_EQ(s.GetAsColor(), 0xAABBCCu);

    TQvGDIValue tiny(nullptr, qgvtFloat);
    tiny.SetRawAsFloat(0.000001f);
    // A float this small still reads as false, so the boolean test is not a plain comparison with
    // zero.
    EXPECT_FALSE(tiny.GetAsBoolean());
}

TEST(QvGDIValueTest, SettersConvertIntoTheCellsType) {
    TQvGDIValue b(nullptr, qgvtBoolean);
    b.SetAsInteger(2);
    // Integers other than 1 store false. The string setter, unlike the string getter, also takes
    // "1" as true.
    EXPECT_FALSE(b.GetAsBoolean()); // true only for 1
    b.SetAsFloat(1);
    EXPECT_TRUE(b.GetAsBoolean());
    b.SetAsString(QStringLiteral("1"));
    EXPECT_TRUE(b.GetAsBoolean());
    b.SetAsString(QStringLiteral("TRUE"));
    EXPECT_TRUE(b.GetAsBoolean());

    TQvGDIValue i(nullptr, qgvtInteger);
    i.SetAsFloat(2.6);
    EXPECT_EQ(i.GetAsInteger(), 3);
    i.SetAsString(QStringLiteral("nope"));
    EXPECT_EQ(i.GetAsInteger(), 0);
    i.SetAsFloat(1e20);
    // Float-to-integer writes round, and they saturate like QvGDIRoundToInt, so 1e20 stores
    // INT32_MAX.
    EXPECT_EQ(i.GetAsInteger(), INT32_MAX);

    TQvGDIValue s(nullptr, qgvtString);
    s.SetAsColor(0xC0C0C0);
    EXPECT_EQ(s.GetAsString(), u"#C0C0C0");
    s.SetAsBoolean(false);
    EXPECT_EQ(s.GetAsString(), u"false");
    s.SetAsFloat(0.5);
    EXPECT_EQ(s.GetAsString(), u"0.5");

    TQvGDIValue c(nullptr, qgvtColor);
    c.SetAsString(QStringLiteral("rgb(0,170,0)"));
    EXPECT_EQ(c.GetAsColor(), 0x00AA00u);
    c.SetAsString(QStringLiteral("none"));
    EXPECT_EQ(c.GetAsColor(), qgcNone);
    // "none" survives a text round trip instead of turning black.
    EXPECT_EQ(c.GetAsString(), u"none");
    c.SetAsString(QStringLiteral("#000000"));
    EXPECT_EQ(c.GetAsColor(), 0u);
}

TEST(QvGDIValueTest, FloatTextFollowsTheLocaleAndReadsBack) {
    TQvGDIValue f(nullptr, qgvtFloat);
    f.SetRawAsFloat(12.15f);
    {
        LocaleScope c(QLocale::c());
        // The C locale gives 15 significant digits, so the stored float's binary error shows, and
        // no digit grouping is added.
        EXPECT_EQ(f.GetAsString(), u"12.1499996185303");
        f.SetRawAsFloat(1234567.0f);
        EXPECT_EQ(f.GetAsString(), u"1234567"); // no group separator
    }
    LocaleScope swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
    f.SetRawAsFloat(1.5f);
    EXPECT_EQ(f.GetAsString(), u"1,5");
    f.SetRawAsFloat(0);
    // Under Swedish settings the comma text produced by GetAsString is accepted, and dot notation
    // is still accepted too.
    f.SetAsString(QStringLiteral("1,5"));
    EXPECT_FLOAT_EQ(f.GetAsFloat(), 1.5f); // the shown text reads back
    f.SetAsString(QStringLiteral("2.25"));
    EXPECT_FLOAT_EQ(f.GetAsFloat(), 2.25f); // file notation as before
}

// Under any settings a float's text has "-" and "e" (not Qt's Swedish minus
// sign U+2212 and "×10^") and reads back as the very same float.
TEST(QvGDIValueTest, FloatTextsReadBackEqualUnderSwedishAndEnglishSettings) {
    struct Case {
        float value;
        const char* sv;
        const char* en;
    };
    const Case cases[] = {
        {-1.5f, "-1,5", "-1.5"},
        {1e20f, "1,00000002004088e+20", "1.00000002004088e+20"},
        {-2.5e-20f, "-2,49999992066381e-20", "-2.49999992066381e-20"},
        {3.40282347e38f, "3,40282346638529e+38", "3.40282346638529e+38"},
        {0.1f, "0,100000001490116", "0.100000001490116"},
        {-12.15f, "-12,1499996185303", "-12.1499996185303"},
    };
    // Each value must print in the current locale's decimal style and then parse back bit-for-bit,
    // including values near the float limit.
    for (const QLocale& locale : {QLocale(QLocale::Swedish, QLocale::Sweden),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        LocaleScope scope(locale);
        const bool swedish = locale.language() == QLocale::Swedish;
        for (const Case& c : cases) {
            TQvGDIValue f(nullptr, qgvtFloat);
            f.SetRawAsFloat(c.value);
            const QString text = f.GetAsString();
            EXPECT_EQ(text, QString::fromLatin1(swedish ? c.sv : c.en));
            TQvGDIValue back(nullptr, qgvtFloat);
            back.SetAsString(text);
            EXPECT_EQ(back.GetAsFloat(), c.value) << text.toStdString();
        }
    }
}

TEST(QvGDIValueTest, EnumerationsByNameWithAlternatives) {
    TQvGDIValues owner;
    TQvGDIValue* align = owner.AddValueEnum_(qgvetAlign, qgaLeading);
    TQvGDIValue* vert = owner.AddValueEnum_(qgvetVertAlign, qgvaCenter);
    TQvGDIValue* cap = owner.AddValueEnum_(qgvetLineCap, qglcSquare);
    EXPECT_EQ(align->EnumKind(), qgvetAlign);
    EXPECT_EQ(vert->GetEnumAsString(), u"center");

    struct Case {
        TQvGDIValue* cell;
        const char* name;
        int value;
    };
    // Alternatives map onto the same value, for example "middle" onto qgaCenter for alignment and
    // onto qglcRound for line caps. "bogus" directly follows "start", so that case shows only that
    // the cell ends on qgaLeading.
    const Case cases[] = {
        {align, "middle", qgaCenter},  {align, "trailing", qgaTrailing}, {align, "start", qgaLeading},
        {align, "bogus", qgaLeading},  {vert, "bottom", qgvaTrailing},   {vert, "baseline", qgvaBaseline},
        {cap, "butt", qglcFlat},       {cap, "round", qglcRound},        {cap, "middle", qglcRound},
    };
    for (const Case& c : cases) {
        c.cell->SetAsString(QString::fromLatin1(c.name));
        EXPECT_EQ(c.cell->GetEnumValue(), c.value) << c.name;
    }
    TQvGDIValue plain(nullptr, qgvtFloat);
    EXPECT_EQ(plain.EnumKind(), qgvetUnknown);
}

TEST(QvGDIValueTest, StringListsUseQuotedSemicolonText) {
    TQvGDIValue list(nullptr, qgvtObjStringList);
    // Quotes protect semicolons, a doubled quote is one literal quote, and a trailing semicolon
    // adds an empty last item. GetAsString rebuilds exactly the same text.
    list.SetAsString(QStringLiteral("a;'b;c';'it''s';"));
    EXPECT_EQ(list.GetStringList(),
              (QStringList{QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("it's"),
                           QString()}));
    EXPECT_EQ(list.GetAsString(), u"a;'b;c';'it''s';");
}

// Records what a manager sees of value writes.
struct WriteLog {
    int dirtyWrites = 0;
    int ends = 0;
    int begins = 0;
    void Hook(TQvGDIManager& manager) {
        // Both hooks capture this WriteLog, so log must stay alive while the manager can still
        // fire them.
        manager.FEvEndValueChanged = [this](TQvGDIValue*) { ++ends; };
        manager.FEvBeginValueChanged = [this](TQvGDIValue*) { ++begins; };
    }
};

TEST(QvGDIValueTest, WritesNotifyAndMarkAssignedExceptTheIgnoredOnes) {
    TQvGDIManager manager;
    WriteLog log;
    log.Hook(manager);
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    TQvGDIValue* visible = rect->FVisible;
    ASSERT_FALSE(visible->Assigned());
    const int before = log.ends;

    // FVisible starts true, so each of these writes equals the stored value. They neither notify
    // nor mark the cell assigned.
    visible->SetAsBoolean(true); // already true: ignored
    visible->SetAsInteger(1);
    visible->SetAsString(QStringLiteral("true"));
    EXPECT_FALSE(visible->Assigned());
    EXPECT_EQ(log.ends, before);

    visible->SetAsInteger(5); // not 1 or 0: stores false and notifies
    EXPECT_FALSE(visible->GetAsBoolean());
    EXPECT_TRUE(visible->Assigned());
    EXPECT_EQ(log.ends, before + 1);
    visible->SetAsFloat(0); // 0 while false: ignored
    visible->SetAsColor(0);
    EXPECT_EQ(log.ends, before + 1);

    // Equal numbers still notify; equal text does not.
    manager.FDirty = false;
    // Number writes notify and set FDirty even when unchanged, while a text write equal to the
    // current text does not.
    rect->FX->SetAsFloat(rect->FX->GetAsFloat());
    EXPECT_EQ(log.ends, before + 2);
    EXPECT_TRUE(manager.FDirty);
    rect->FX->SetAsString(rect->FX->GetAsString());
    EXPECT_EQ(log.ends, before + 2);

    // Undo recording adds the begin hook.
    EXPECT_EQ(log.begins, 0);
    manager.BeginUndo();
    rect->FY->SetAsFloat(3);
    manager.EndUndo();
    // The begin hook fires only inside BeginUndo/EndUndo. The FY write there is also the third end
    // notification.
    EXPECT_EQ(log.begins, 1);

    // A disabled cell stores silently and stays unassigned.
    rect->FWidth->SetFlag(qgvoDisabled, true);
    rect->FWidth->SetAsFloat(42);
    EXPECT_FLOAT_EQ(rect->FWidth->GetAsFloat(), 42);
    // The count is unchanged from the FY write, so the disabled cell took 42 without notifying.
    EXPECT_EQ(log.ends, before + 3);
}

TEST(QvGDIValueTest, ExpressionsAreStoredForTheFormulaEngine) {
    TQvGDIManager manager;
    TQvGDIRectObject* rect = manager.RootSVG()->AddRect(0, 0, 1, 1);
    manager.FDirty = false;
    // Setting an expression marks the cell assigned and the manager dirty, and adds the cell to
    // the manager's count of uncompiled formulas.
    rect->FFill.FColor->SetExpression(QStringLiteral("edX.ControlValue"));
    EXPECT_EQ(rect->FFill.FColor->GetExpression(), u"edX.ControlValue");
    EXPECT_TRUE(rect->FFill.FColor->Assigned());
    EXPECT_TRUE(manager.FDirty);
    EXPECT_EQ(manager.Uncompiled(), 1);
    // A cell that goes away leaves the list of pending formulas.
    manager.Delete(rect);
    EXPECT_EQ(manager.Uncompiled(), 0);
}

TEST(QvGDIValueTest, AssignCopiesValueFlagsAndFormulaDeeply) {
    TQvGDIValue source(nullptr, qgvtObjFloatList);
    TQvGDIFloatList list;
    list.SetItems({1, 2, 3});
    source.SetFloatList(list);
    source.SetExpression(QStringLiteral("a+b"));
    // Clone carries the list items, the formula and the assigned flag, and the list's text is its
    // numbers separated by blanks.
    std::unique_ptr<TQvGDIValue> copy = source.Clone();
    EXPECT_EQ(copy->GetFloatList().Items(), list.Items());
    EXPECT_EQ(copy->GetExpression(), u"a+b");
    EXPECT_TRUE(copy->Assigned());
    EXPECT_EQ(copy->GetAsString(), u"1 2 3");
}

TEST(QvGDITransformsTest, ReadsListsAndReportsFaults) {
    TQvGDIManager manager;
    TQvGDITransforms transforms(manager.RootSVG());
    transforms.Add(QStringLiteral("translate(10) rotate(90 5,5) matrix(1,2,3,4,5) frob(1) scale(2)"));
    // Bad items are reported and dropped without stopping the parse, so scale after frob still
    // gets in and three of five survive.
    ASSERT_EQ(transforms.Count(), 3u);
    EXPECT_EQ(transforms.GetItems(0)->FType, qgmtTranslate);
    EXPECT_EQ(transforms.GetItems(1)->FType, qgmtRotate);
    EXPECT_EQ(transforms.GetItems(2)->FType, qgmtScale);
    // The matrix message gives the argument count it found, and an unknown name is reported by
    // name.
    EXPECT_EQ(manager.Errors().Messages(),
              (QStringList{QStringLiteral("Invalid number of arguments (5) in Transform/matrix"),
                           QStringLiteral("Unknown function frob in Transform")}));
    // The last step applies to a point first: (1,0) scaled is (2,0),
    // turned 90 degrees about (5,5) is (10,2), moved by 10 is (20,2).
    const QPointF p = transforms.Matrix().map(QPointF(1, 0));
    EXPECT_NEAR(p.x(), 20, 1e-4);
    EXPECT_NEAR(p.y(), 2, 1e-4);
}

} // namespace
