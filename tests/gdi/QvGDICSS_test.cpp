// The style-sheet subset: which selectors a sheet may use, how rules land
// on the drawing, widget-state rules, and a sheet linked by a drawing that
// the view control loads.
#include "QvGDICSS.h"
#include "QvGDICtrlObjects.h"
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"
#include "QvGDIShapeObjects.h"
#include "QvGDITextObject.h"
#include "QvSVGImage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The head markup (for example a stylesheet link) is placed before the body inside the root
// element.
QString svg(const QString& body, const QString& head = QString()) {
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\" "
                          "width=\"400\" height=\"300\">%1%2</svg>")
        .arg(head, body);
}

// Fixture drawing: two bare rects, a group carrying two classes with a rect and a text, a free
// text and a check-box control, so id, element, class and state selectors each have a target.
const QString kBody = QStringLiteral(
    "<rect id=\"rHead\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"white\"/>"
    "<rect id=\"rOther\" x=\"0\" y=\"20\" width=\"10\" height=\"10\" fill=\"white\"/>"
    "<g class=\"boxes wide\"><rect id=\"rMember\" x=\"0\" y=\"40\" width=\"10\" height=\"10\"/>"
    "<text id=\"tMember\" x=\"5\" y=\"60\">Vikt</text></g>"
    "<text id=\"tFree\" x=\"5\" y=\"80\" font-size=\"10\">Kolli</text>"
    "<qv:ctrlCheckBox id=\"cbPaid\" x=\"0\" y=\"90\" width=\"12\" height=\"12\" fill=\"white\"/>");

// Loads the drawing, then parses the sheet, then applies it; ApplyCSS must come after Parse or
// there are no rules to apply.
struct Styled {
    explicit Styled(const QString& sheet) {
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromBytes(svg(kBody).toUtf8());
        manager.CSS()->Parse(sheet);
        manager.ApplyCSS();
    }
    // Returns null both when the id is absent and when the object is of another type, so tests
    // check the pointers before use.
    template <class T> T* find(const char* id) {
        return dynamic_cast<T*>(manager.Find(QString::fromLatin1(id)));
    }
    TQvGDIManager manager;
};

TEST(QvGDICSSTest, ParsesTheSelectorsItKnowsAndSkipsTheRest) {
    TQvGDICSS css;
    // The sheet mixes supported selectors with ones that must be dropped: a descendant selector,
    // an unknown element, an unsupported state, an at-rule; malformed declarations inside a kept
    // block are dropped one by one.
    css.Parse(QStringLiteral(
        "/* header */ #rHead, rect { fill: red; stroke-width : 2px ; } "
        ".boxes { stroke: navy } qv|ctrlCheckBox:disabled { fill: silver !important }"
        "g rect { fill: blue } div { fill: blue } rect:hover { fill: blue } "
        "@media print { } text { font-weight: bold; broken; :x; y: }"
        "#tail { fill: green"));
    struct Expected {
        TQvGDICSSRule::Kind kind;
        const char* name;
        int state;
        int declarations;
    };
    // "#rHead, rect" splits into two rules that each carry both declarations; the element name
    // keeps its qv| prefix but is lower-cased, and its state is stored apart from the name.
    const Expected expected[] = {
        {TQvGDICSSRule::Id, "rHead", -1, 2},
        {TQvGDICSSRule::Element, "rect", -1, 2},
        {TQvGDICSSRule::Class, "boxes", -1, 1},
        {TQvGDICSSRule::Element, "qv|ctrlcheckbox", qgcosDisabled, 1},
        {TQvGDICSSRule::Element, "text", -1, 1},
        {TQvGDICSSRule::Id, "tail", -1, 1}, // an unclosed block ends with the sheet
    };
    ASSERT_EQ(css.Rules().size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TQvGDICSSRule& rule = css.Rules().at(qsizetype(i));
        EXPECT_EQ(rule.FKind, expected[i].kind) << i;
        EXPECT_EQ(rule.FName, QString::fromLatin1(expected[i].name)) << i;
        EXPECT_EQ(rule.FState, expected[i].state) << i;
        EXPECT_EQ(rule.FDeclarations.size(), expected[i].declarations) << i;
    }
    // "!important" is stripped and only the bare value kept.
    EXPECT_EQ(css.Rules().at(3).FDeclarations.at(0).second, u"silver");

    // Garbage and an unclosed comment yield no rules at all.
    css.Parse(QStringLiteral("}}{{ ;;: /* never closed"));
    EXPECT_TRUE(css.Rules().isEmpty()); // a new sheet replaces the old rules
}

TEST(QvGDICSSTest, RulesLandOnTheObjectsTheySelectInSheetOrder) {
    // "#RHEAD" still selects rHead, so id matching ignores case; lengths in mm and pt are
    // converted at 96 units per inch, 5mm to 18.9 and 14pt to 18.67.
    Styled d(QStringLiteral(
        "rect { fill: yellow; stroke: black; stroke-width: 2 }"
        "#RHEAD { fill: #ff0000; x: 5mm; radius: 3 }"
        ".boxes { stroke-width: 4; font-weight: bold; text: 'Brutto' }"
        "#tFree { font-size: 14pt; font-style: italic; font-family: 'Liberation Sans';"
        " text-anchor: middle; vertical-align: baseline; fill-opacity: 0.5 }"));
    auto* head = d.find<TQvGDIRectObject>("rHead");
    auto* other = d.find<TQvGDIRectObject>("rOther");
    auto* member = d.find<TQvGDIRectObject>("rMember");
    auto* memberText = d.find<TQvGDITextObject>("tMember");
    auto* free = d.find<TQvGDITextObject>("tFree");
    ASSERT_TRUE(head && other && member && memberText && free);

    // Both the rect rule and the id rule set the fill; the id rule comes later in the sheet and
    // its value stays.
    EXPECT_EQ(head->FFill.FColor->GetAsColor(), 0xFF0000u); // the later id rule wins
    EXPECT_NEAR(head->FX->GetAsFloat(), 18.9f, 0.01f);      // lengths in user units
    EXPECT_EQ(other->FFill.FColor->GetAsColor(), 0xFFFF00u);
    EXPECT_FLOAT_EQ(other->FStroke.FWidth->GetAsFloat(), 2);
    // The class sits on the group, yet its declarations reach the rect and text inside it.
    EXPECT_FLOAT_EQ(member->FStroke.FWidth->GetAsFloat(), 4); // class of its group
    EXPECT_TRUE(memberText->FFont.FBold->GetAsBoolean());
    EXPECT_EQ(memberText->FText->GetAsString(), u"Brutto"); // any value by its name, as text

    EXPECT_NEAR(free->FFont.FSize->GetAsFloat(), 18.67f, 0.01f);
    EXPECT_TRUE(free->FFont.FItalic->GetAsBoolean());
    EXPECT_EQ(free->FFont.FName->GetAsString(), u"Liberation Sans");
    EXPECT_EQ(free->FHAlign->GetAsInteger(), qgaCenter);
    EXPECT_EQ(free->FVAlign->GetAsInteger(), qgvaBaseline);
    EXPECT_FLOAT_EQ(free->FFill.FOpacity->GetAsFloat(), 0.5f);
    EXPECT_FALSE(free->FFont.FBold->GetAsBoolean()); // not a member of the class
}

TEST(QvGDICSSTest, StateRulesFollowTheWidgetsState) {
    // Rules with a state are not applied by ApplyCSS; they take effect only when SetCtrlState
    // moves the control into that state.
    Styled d(QStringLiteral("qv|ctrlCheckBox:disabled { fill: silver }"
                            "#cbPaid:normal { fill: white } #cbPaid:focus { fill: yellow }"));
    auto* box = d.find<TQvGDICtrlCheckBoxObject>("cbPaid");
    ASSERT_NE(box, nullptr);
    // White here comes from the SVG fill attribute, not from the :normal rule.
    EXPECT_EQ(box->FFill.FColor->GetAsColor(), 0xFFFFFFu); // state rules wait for a state
    d.manager.SetCtrlState(box, qgcosDisabled);
    EXPECT_EQ(box->FFill.FColor->GetAsColor(), 0xC0C0C0u);
    d.manager.SetCtrlState(box, qgcosFocused);
    EXPECT_EQ(box->FFill.FColor->GetAsColor(), 0xFFFF00u);
    // Going back to normal reapplies the :normal rule, which undoes the yellow of the focus rule.
    d.manager.SetCtrlState(box, qgcosNormal);
    EXPECT_EQ(box->FFill.FColor->GetAsColor(), 0xFFFFFFu);
}

TEST(QvGDICSSTest, TheViewControlAppliesTheSheetTheDrawingLinks) {
    QTemporaryDir dir;
    // Writes each file into the temporary directory, which is removed with the test.
    auto write = [&](const char* name, const QString& text) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    };
    write("form.css", QStringLiteral("#rHead { fill: navy }"));
    // The link href is relative, so it resolves against the drawing's own directory.
    write("form.svg", svg(kBody, QStringLiteral("<link href=\"form.css\" type=\"text/css\"/>")));
    write("plain.svg", svg(kBody));

    TQvSVGImage image;
    image.LoadFromFile(dir.filePath(QStringLiteral("form.svg")));
    auto colour = [&] {
        return dynamic_cast<TQvGDIRectObject*>(image.SVG()->Find(QStringLiteral("rHead")))
            ->FFill.FColor->GetAsColor();
    };
    // CSSFile reports the href as written in the drawing, not a full path.
    EXPECT_EQ(image.CSSFile(), u"form.css");
    EXPECT_EQ(colour(), 0x000080u);

    // Loading a drawing without a link must not keep the sheet of the previous load.
    image.LoadFromFile(dir.filePath(QStringLiteral("plain.svg")));
    EXPECT_EQ(colour(), 0xFFFFFFu);
}

} // namespace
