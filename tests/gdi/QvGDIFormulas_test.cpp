// Formulas in drawings: compiled when an update ends, evaluated before each
// repaint, numeric results stored into their cells, everything else leaving
// the cells alone; names bound to object values; faults reported, never
// thrown at the repaint.

#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

// Sets the process-wide default QLocale for the lifetime of the object and restores the previous
// default when it is destroyed, so a case's locale cannot leak into later cases or tests.
class LocaleScope {
  public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(FSaved); }

  private:
    // This member initializer runs before the constructor body, so it captures the default in
    // force before setDefault replaces it.
    QLocale FSaved = QLocale();
};

// A manager holding two controls (edA, edB) and a text (fmSum), all built inside one update. fmSum
// starts as "old", which the tests use to tell whether an evaluation stored into the cell or left
// it alone.
struct Drawing {
    TQvGDIManager manager;
    TQvGDIControlObject* edA;
    TQvGDIControlObject* edB;
    TQvGDITextObject* fmSum;
    int repaints = 0;

    Drawing() {
        // Installed before the first BeginUpdate so the repaint set off by the constructor's
        // EndUpdate is already counted.
        manager.OnRepaint = [this] { ++repaints; };
        manager.BeginUpdate();
        edA = manager.RootSVG()->AddControl(0, 0, 10, 10);
        edA->SetId(QStringLiteral("edA"));
        edB = manager.RootSVG()->AddControl(0, 20, 10, 10);
        edB->SetId(QStringLiteral("edB"));
        fmSum = manager.RootSVG()->AddText(0, 40, QStringLiteral("old"));
        fmSum->SetId(QStringLiteral("fmSum"));
        manager.EndUpdate();
    }

    // Sets the expression inside an update, as document code does.
    void Formula(TQvGDIValue* cell, const QString& expr) {
        // The EndUpdate compiles the expression and repaints the changed drawing, which evaluates
        // it, so the cell's new value can be read as soon as this returns.
        manager.BeginUpdate();
        cell->SetExpression(expr);
        manager.EndUpdate();
    }
};

// Control texts are parsed with "." as the decimal separator in every locale, while the sum is
// formatted in the default locale. So 12 + 30.5 = 42.5 shows as "42,5" under Swedish and "42.5"
// under US English. "12,5" does not parse and counts as 0, so with "1" the sum is 1; "abc" and ""
// both count as 0.
TEST(QvGDIFormulasTest, SumOfControlValuesShowsInTheUsersFormat) {
    struct Case {
        const char* a;
        const char* b;
        QLocale locale;
        const char* shown;
    };
    const Case cases[] = {
        {"12", "30.5", QLocale(QLocale::Swedish, QLocale::Sweden), "42,5"},
        {"12", "30.5", QLocale(QLocale::English, QLocale::UnitedStates), "42.5"},
        // Cell texts are read with "." whatever the user's format.
        {"12,5", "1", QLocale(QLocale::Swedish, QLocale::Sweden), "1"},
        {"abc", "", QLocale(QLocale::English, QLocale::UnitedStates), "0"},
    };
    for (const Case& c : cases) {
        // Declared before the drawing, so the locale is in force while the drawing is built and
        // evaluated, and is restored only after the drawing is destroyed.
        LocaleScope locale(c.locale);
        Drawing d;
        // Values are set outside an update; they are read at the repaint run by Formula's
        // EndUpdate.
        d.edA->FCtrlValue->SetAsString(QString::fromLatin1(c.a));
        d.edB->FCtrlValue->SetAsString(QString::fromLatin1(c.b));
        d.Formula(d.fmSum->FText, QStringLiteral("edA.ControlValue+edB.ControlValue"));
        EXPECT_EQ(d.fmSum->FText->GetAsString(), QString::fromLatin1(c.shown)) << c.a << " + " << c.b;
    }
}

// One expression is stored into three cells of different types. The expected texts show the value
// passing through single precision: 0.1+0.2 becomes 0.3f, printed to 15 significant digits as
// "0.300000011920929". 16777217 has no exact float, so all three cells get 16777216. Integer cells
// round halves to even (2.5 → 2, 3.5 → 4, -2.5 → -2). ^ groups from the left, so (2^3)^2 = 64, not
// 512. TRUE counts as 1.
TEST(QvGDIFormulasTest, NumericResultsAreStoredByCellType) {
    LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        const char* expr;
        const char* text;  // into a string cell
        int integer;       // into an integer cell
        float number;      // into a float cell
    };
    const Case cases[] = {
        {"0.1+0.2", "0.300000011920929", 0, 0.3f},
        {"16777217+0", "16777216", 16777216, 16777216.0f},
        {"2.5", "2.5", 2, 2.5f},  // halves go to the even neighbour
        {"3.5", "3.5", 4, 3.5f},
        {"-2.5", "-2.5", -2, -2.5f},
        {"2^3^2", "64", 64, 64.0f},
        {"TRUE+1", "2", 2, 2.0f},
    };
    for (const Case& c : cases) {
        Drawing d;
        // The bar code's type cell serves as the integer cell and the rectangle's width as the
        // float cell.
        TQvGDICtrlBarCodeObject* bar = d.manager.RootSVG()->AddCtrlBarCode(0, 0, 1, 1);
        TQvGDIRectObject* rect = d.manager.RootSVG()->AddRect(0, 0, 1, 1);
        // All three expressions are set in one update, so a single EndUpdate compiles them
        // together and one repaint evaluates them.
        d.manager.BeginUpdate();
        d.fmSum->FText->SetExpression(QString::fromLatin1(c.expr));
        bar->FBCType->SetExpression(QString::fromLatin1(c.expr));
        rect->FWidth->SetExpression(QString::fromLatin1(c.expr));
        d.manager.EndUpdate();
        EXPECT_EQ(d.fmSum->FText->GetAsString(), QString::fromLatin1(c.text)) << c.expr;
        EXPECT_EQ(bar->FBCType->GetAsInteger(), c.integer) << c.expr;
        EXPECT_FLOAT_EQ(rect->FWidth->GetAsFloat(), c.number) << c.expr;
    }
}

// No expression in this list stores anything into the string cell. fmSum keeps its initial "old"
// both after the compiling update and after one more forced pass.
TEST(QvGDIFormulasTest, ResultsThatAreNoNumbersLeaveTheCell) {
    const char* const exprs[] = {"-2^2", "1/0", "\"a\"&1", "1<2", "\"text\"", "NA()",
                                 "abc12", "SUM()", "TEXT(1,\"0\")", "1 2", "A1:B2"};
    for (const char* expr : exprs) {
        Drawing d;
        d.Formula(d.fmSum->FText, QString::fromLatin1(expr));
        // Forces another repaint, and with it another evaluation, to show the cell stays unchanged
        // on later passes too.
        d.manager.SetDirty(true);
        EXPECT_EQ(d.fmSum->FText->GetAsString(), u"old") << expr;
    }
}

// An unresolved name is reported twice at compile time. One message names the value and the
// object, whose id appears lowercased ("eda"); the other gives the whole dotted name. So the two
// bad names give four messages, and the compiled formula never changes the cell.
TEST(QvGDIFormulasTest, UnknownNamesAreReportedAndKeepTheCell) {
    Drawing d;
    d.Formula(d.fmSum->FText, QStringLiteral("nosuch.value+edA.nosuch+1"));
    EXPECT_EQ(d.manager.Errors().Messages(),
              QStringList({QStringLiteral("Unknown value \"value\" in object nosuch"),
                           QStringLiteral("Unknown value nosuch.value"),
                           QStringLiteral("Unknown value \"nosuch\" in object eda"),
                           QStringLiteral("Unknown value edA.nosuch")}));
    // Each forced repaint evaluates the formula again; the cell stays "old" on every pass, and the
    // repaints add no messages.
    for (int pass = 0; pass < 3; ++pass) {
        d.manager.SetDirty(true);
        EXPECT_EQ(d.fmSum->FText->GetAsString(), u"old");
    }
    // Compiled with #NAME? in place: not compiled (nor reported) again.
    d.manager.BeginUpdate();
    d.edA->FCtrlValue->SetExpression(QStringLiteral("1"));
    d.manager.EndUpdate();
    // Still only the four messages from the first compile.
    EXPECT_EQ(d.manager.Errors().Messages().size(), 4);
}

// Parse faults reach the error sink as "Error <code>: <detail>" messages instead of exceptions;
// the ABS call with two arguments is reported too.
TEST(QvGDIFormulasTest, SyntaxErrorsGoToTheErrorSink) {
    Drawing d;
    d.Formula(d.fmSum->FText, QStringLiteral("(1+2"));
    d.Formula(d.edA->FCtrlValue, QStringLiteral("ABS(1,2)"));
    EXPECT_EQ(d.manager.Errors().Messages(),
              QStringList({QStringLiteral("Error 4007: "), QStringLiteral("Error 4021: ABS(1)")}));
    // Despite its report, the unclosed parenthesis still yields 1+2 = 3.
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"3");
}

// An expression set outside any update counts as uncompiled, and repaints ignore it until an
// EndUpdate compiles it. Even an update that changes nothing compiles it.
TEST(QvGDIFormulasTest, ExpressionSetOutsideAnUpdateWaitsForTheNextEndUpdate) {
    Drawing d;
    d.fmSum->FText->SetExpression(QStringLiteral("1+1"));
    EXPECT_EQ(d.manager.Uncompiled(), 1);
    d.manager.SetDirty(true);
    // The pending formula is not evaluated by this repaint, so the cell keeps "old".
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"old");
    d.manager.BeginUpdate();
    d.manager.EndUpdate();
    EXPECT_EQ(d.manager.Uncompiled(), 0);
    // Compiled by the empty update and evaluated by its repaint: 1+1 = 2.
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"2");
    // A changed input shows at the next repaint.
    d.manager.BeginUpdate();
    // Names resolve regardless of case: "controlvalue" finds the ControlValue cell.
    d.fmSum->FText->SetExpression(QStringLiteral("edA.controlvalue*3"));
    d.manager.EndUpdate();
    d.edA->FCtrlValue->SetAsString(QStringLiteral("4"));
    d.manager.SetDirty(true);
    // The new input 4 is read at this pass: 4*3 = 12.
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"12");
}

// Formulas that read each other are evaluated once per pass in list order, with no repetition
// until the values settle. First pass: edA = edB (empty, 0) + 1 = 1; edB = 1 + 1 = 2; fmSum =
// "old" (read as 0) + 1 = 1.
TEST(QvGDIFormulasTest, FormulasReadingEachOtherEndEachPass) {
    Drawing d;
    d.manager.BeginUpdate();
    d.edA->FCtrlValue->SetExpression(QStringLiteral("edB.ControlValue+1"));
    d.edB->FCtrlValue->SetExpression(QStringLiteral("edA.ControlValue+1"));
    d.fmSum->FText->SetExpression(QStringLiteral("fmSum.text+1"));
    d.manager.EndUpdate();
    // One pass in list order: edA sees edB's value of the previous pass.
    EXPECT_EQ(d.edA->FCtrlValue->GetAsString(), u"1");
    EXPECT_EQ(d.edB->FCtrlValue->GetAsString(), u"2");
    // Second pass: edA = 2 + 1 = 3, edB = 3 + 1 = 4, fmSum = 1 + 1 = 2.
    d.manager.SetDirty(true);
    EXPECT_EQ(d.edA->FCtrlValue->GetAsString(), u"3");
    EXPECT_EQ(d.edB->FCtrlValue->GetAsString(), u"4");
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"2");
}

// Numbers read from texts and result texts are remembered between passes;
// whatever changed since the last pass still shows in the next.
TEST(QvGDIFormulasTest, EachPassFollowsWhatChangedSinceTheLast) {
    // Each case builds a fresh drawing showing 12 + 2.5 = 14.5, applies one change and evaluates
    // once more.
    struct Case {
        const char* what;
        std::function<void(Drawing&)> change;
        const char* shown;
    };
    // Typing 7 gives 7 + 2.5 = 9.5. A raw store of 1 still gives 1 + 2.5 = 3.5. Copying edB's text
    // gives 2.5 + 2.5 = 5, and clearing gives 0 + 2.5 = 2.5. A result overwritten with "x" is
    // recomputed to 14.5. Switching to Swedish reformats the same sum as "14,5".
    const Case cases[] = {
        {"nothing", [](Drawing&) {}, "14.5"},
        {"a control's text typed", [](Drawing& d) { d.edA->FCtrlValue->SetAsString(QStringLiteral("7")); }, "9.5"},
        {"a control's text stored silently",
         [](Drawing& d) { d.edA->FCtrlValue->SetRawAsString(QStringLiteral("1")); }, "3.5"},
        {"a control's text copied from another", [](Drawing& d) { d.edA->FCtrlValue->Assign(*d.edB->FCtrlValue); }, "5"},
        {"a control's text cleared", [](Drawing& d) { d.edA->FCtrlValue->Clear(); }, "2.5"},
        {"the result overwritten with another text",
         [](Drawing& d) { d.fmSum->FText->SetRawAsString(QStringLiteral("x")); }, "14.5"},
        {"the user's decimal separator",
         [](Drawing&) { QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden)); }, "14,5"},
    };
    for (const Case& c : cases) {
        // Set up again for each case, so the Swedish case's setDefault is undone before the next
        // case starts.
        LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        Drawing d;
        d.edA->FCtrlValue->SetAsString(QStringLiteral("12"));
        d.edB->FCtrlValue->SetAsString(QStringLiteral("2.5"));
        d.Formula(d.fmSum->FText, QStringLiteral("edA.ControlValue+edB.ControlValue"));
        ASSERT_EQ(d.fmSum->FText->GetAsString(), u"14.5") << c.what;
        c.change(d);
        // Calls the evaluation pass directly instead of forcing a repaint.
        d.manager.Evaluate();
        EXPECT_EQ(d.fmSum->FText->GetAsString(), QString::fromLatin1(c.shown)) << c.what;
    }
}

// Deleting edA repaints, and at that repaint the formula reading edA.ControlValue must not touch
// the freed cell. The formula is compiled anew, the name no longer resolves and is reported, and
// fmSum keeps the text set after the last evaluation.
TEST(QvGDIFormulasTest, DeletedObjectIsNeverReadAgain) {
    Drawing d;
    d.edA->FCtrlValue->SetAsString(QStringLiteral("5"));
    d.Formula(d.fmSum->FText, QStringLiteral("edA.ControlValue*2"));
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"10");
    // Replaces the result 5*2 = 10, so any later store into fmSum would show.
    d.fmSum->FText->SetAsString(QStringLiteral("kept"));
    d.manager.Delete(d.edA); // repaints: the formula must not read the freed cell
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"kept");
    // Compiled again, the name no longer resolves.
    EXPECT_TRUE(d.manager.Errors().Messages().contains(QStringLiteral("Unknown value edA.ControlValue")));
    // A later pass still stores nothing into the cell.
    d.manager.SetDirty(true);
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"kept");
}

// The visibility cell takes no number. Storing 0 into it goes to the error sink instead of being
// thrown from EndUpdate or the repaint, and the control stays visible.
TEST(QvGDIFormulasTest, NumberForACellThatCannotHoldOneIsReportedNotThrown) {
    Drawing d;
    d.manager.BeginUpdate();
    d.edA->FVisible->SetExpression(QStringLiteral("0"));
    EXPECT_NO_THROW(d.manager.EndUpdate());
    EXPECT_NO_THROW(d.manager.SetDirty(true));
    EXPECT_TRUE(d.edA->Visible());
    // One message in total across the compile and both evaluations.
    EXPECT_EQ(d.manager.Errors().Messages().size(), 1);
}

// A sum of 6001 ones is too long for the formula encoder. Compiled through an update, the overflow
// is reported and the cell keeps "old". Evaluated through EvaluateAsFloat, the same text throws
// EXLSFormulaError instead.
TEST(QvGDIFormulasTest, EncoderBufferOverflowIsReported) {
    Drawing d;
    QString sum = QStringLiteral("1");
    for (int i = 0; i < 6000; ++i)
        sum += QStringLiteral("+1");
    d.Formula(d.fmSum->FText, sum);
    EXPECT_EQ(d.manager.Errors().Messages(), QStringList(QStringLiteral("Out of memory in Encode Formula")));
    EXPECT_EQ(d.fmSum->FText->GetAsString(), u"old");
    EXPECT_THROW(d.manager.EvaluateAsFloat(sum), EXLSFormulaError);
}

// EvaluateAsFloat returns the number for a numeric result (2.5*4 = 10). It returns 0 for a text,
// an error such as 1/0, or blank input.
TEST(QvGDIFormulasTest, EvaluateAsFloatGivesNumbersOnly) {
    Drawing d;
    d.edA->FCtrlValue->SetAsString(QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(d.manager.EvaluateAsFloat(QStringLiteral("edA.controlvalue*4")), 10.0f);
    EXPECT_FLOAT_EQ(d.manager.EvaluateAsFloat(QStringLiteral("\"a\"")), 0.0f);
    EXPECT_FLOAT_EQ(d.manager.EvaluateAsFloat(QStringLiteral("1/0")), 0.0f);
    EXPECT_FLOAT_EQ(d.manager.EvaluateAsFloat(QStringLiteral("  ")), 0.0f);
}

// The SVG reader treats an attribute value starting with "=" as an expression and stores it
// without the "=". r2's width, 3+4 = 7, is ready after loading. r1 comes before r2 in list order,
// so it sees 7 only at the next pass: 7*2 = 14.
TEST(QvGDIFormulasTest, AttributeStartingWithEqualsIsAnExpression) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(QByteArrayLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
        "<rect id='r1' x='1' y='2' width='=r2.width*2' height='5'/>"
        "<rect id='r2' x='1' y='2' width='=3+4' height='5'/></svg>"));
    // The casts rely on both ids naming rect elements; the assertion only guards against a failed
    // lookup.
    auto* r1 = static_cast<TQvGDIRectObject*>(manager.Find(QStringLiteral("r1")));
    auto* r2 = static_cast<TQvGDIRectObject*>(manager.Find(QStringLiteral("r2")));
    ASSERT_TRUE(r1 && r2);
    EXPECT_EQ(r1->FWidth->GetExpression(), u"r2.width*2");
    EXPECT_FLOAT_EQ(r2->FWidth->GetAsFloat(), 7);
    manager.SetDirty(true); // r1 reads r2 of the pass before
    EXPECT_FLOAT_EQ(r1->FWidth->GetAsFloat(), 14);
}

} // namespace
