// Property assignments of hosted controls: the text form and what each
// control accepts.
#include "QvGDITypes.h"
#include "QvSVGControlValues.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// Whitespace around the name, the equals sign and the value is ignored. Quoted values are text,
// where a doubled quote stands for one quote and an equals sign inside quotes is kept. Unquoted
// True or false, in either case, are booleans, and unquoted digits are integers or doubles.
TEST(QvSVGControlValues, ParsesTheAssignmentForms) {
    const struct {
        const char* text;
        const char* name;
        QVariant value;
    } cases[] = {
        {"Text='Spara'", "Text", QStringLiteral("Spara")},
        {"  Text = 'Spara som mall'  ", "Text", QStringLiteral("Spara som mall")},
        {"Text='It''s'", "Text", QStringLiteral("It's")},
        {"Text=''''", "Text", QStringLiteral("'")},
        {"Text=''", "Text", QString()},
        {"Text='a=b'", "Text", QStringLiteral("a=b")},
        {"IsChecked=True", "IsChecked", true},
        {"Enabled=false", "Enabled", false},
        {"MaxLength=12", "MaxLength", 12},
        {"Value=-2.5", "Value", -2.5},
    };
    for (const auto& c : cases) {
        const auto parsed = QvSVGParseAssignments(QString::fromUtf8(c.text));
        ASSERT_EQ(parsed.size(), 1u) << c.text;
        EXPECT_EQ(parsed[0].FName, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(parsed[0].FValue, c.value) << c.text;
    }
    // Lines may end in CRLF or LF, and blank lines yield no assignment, so three line breaks here
    // still give two entries.
    const auto lines = QvSVGParseAssignments(QStringLiteral("Text='A'\r\n\n  TextPrompt='B'\n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].FName, u"TextPrompt");
    EXPECT_EQ(lines[1].FValue, QStringLiteral("B"));
}

// Rejected are a name alone, no name, a space or leading digit in the name, an unclosed or stray
// quote, a bare word or empty value, and a bad second line. In the last case the whole text throws
// even though its first line parses.
TEST(QvSVGControlValues, RejectsTextThatIsNoAssignment) {
    for (const char* text : {"Text", "='x'", "Te xt='x'", "1Text='x'", "Text='open", "Text='a'b'",
                             "Text=Spara", "Text=", "Text='a'\nbroken"}) {
        EXPECT_THROW(QvSVGParseAssignments(QString::fromUtf8(text)), EQvGDIError) << text;
    }
}

// Each name maps to a widget property: Text to the caption or content, Hint to the tool tip,
// TextPrompt to placeholder text, plus MaxLength, ReadOnly, IsChecked and Value. One text may set
// several properties, one per line.
TEST(QvSVGControlValues, SetsThePropertiesOfEachControlKind) {
    QPushButton button;
    QvSVGApplyAssignments(button, QStringLiteral("Text='Spara'\nHint='Sparar'"));
    EXPECT_EQ(button.text(), u"Spara");
    EXPECT_EQ(button.toolTip(), u"Sparar");

    QLineEdit edit;
    QvSVGApplyAssignments(edit, QStringLiteral("Text='Åkeri'\nTextPrompt='Söktext (Namn/Ort)'\n"
                                               "MaxLength=20\nReadOnly=True"));
    EXPECT_EQ(edit.text(), u"Åkeri");
    EXPECT_EQ(edit.placeholderText(), u"Söktext (Namn/Ort)");
    EXPECT_EQ(edit.maxLength(), 20);
    EXPECT_TRUE(edit.isReadOnly());

    QCheckBox box;
    QvSVGApplyAssignments(box, QStringLiteral("Text='Farligt gods'\nIsChecked=True"));
    EXPECT_EQ(box.text(), u"Farligt gods");
    EXPECT_TRUE(box.isChecked());

    QPlainTextEdit memo;
    QvSVGApplyAssignments(memo, QStringLiteral("Text='rad'"));
    EXPECT_EQ(memo.toPlainText(), u"rad");

    QComboBox combo;
    combo.setEditable(true);
    QvSVGApplyAssignments(combo, QStringLiteral("Text='kg'"));
    EXPECT_EQ(combo.currentText(), u"kg");

    QDoubleSpinBox number;
    number.setRange(-100, 100);
    QvSVGApplyAssignments(number, QStringLiteral("Value=3"));
    EXPECT_DOUBLE_EQ(number.value(), 3);
}

// A name the widget lacks, or a value of the wrong type, throws. Examples are a quoted text for a
// switch, a number for a text, a fraction for an integer, or Text on a spin box. The unique_ptr
// frees each widget after its check.
TEST(QvSVGControlValues, UnknownPropertiesAndMismatchedValuesThrow) {
    const struct {
        std::function<QWidget*()> make;
        const char* text;
    } cases[] = {
        {[] { return new QPushButton; }, "Colour='red'"},
        {[] { return new QPushButton; }, "TextPrompt='x'"},  // buttons have no prompt
        {[] { return new QCheckBox; }, "IsChecked='yes'"},   // a text is no switch
        {[] { return new QLineEdit; }, "Text=12"},           // a number is no text
        {[] { return new QLineEdit; }, "MaxLength=1.5"},
        {[] { return new QDoubleSpinBox; }, "Text='1,5'"},   // its text is read-only
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> control(c.make());
        EXPECT_THROW(QvSVGApplyAssignments(*control, QString::fromUtf8(c.text)), EQvGDIError)
            << c.text;
    }
}

} // namespace
