// The object classes: attribute names, defaults of the construction
// operations, text lines and markup, bounds and geometric edits.

#include "QvGDIManager.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh manager and its root svg object.
class QvGDIObjectsTest : public ::testing::Test {
  protected:
    TQvGDIManager manager;
    TQvGDISvgObject* root = manager.RootSVG();
};

// FindValue maps attribute names to the object's cells, with exact case. Several names may share a
// cell (text-anchor and halign, font-weight and bold). "coords[i].x" and "coords[i].y" index a
// polygon's points, giving null past the last point or for a non-numeric index. FindValueName maps
// a found cell back to a non-empty name.
TEST_F(QvGDIObjectsTest, FindValueKnowsEachClassesNames) {
    TQvGDILineObject* line = root->AddLine(1, 2, 3, 4);
    TQvGDIRoundRectObject* round = root->AddRoundedRect(0, 0, 5, 6, 1, 2);
    TQvGDICircleObject* circle = root->AddCircle(7, 8, 9);
    TQvGDITextObject* text = root->AddText(1, 2, QStringLiteral("t"));
    TQvGDIImageObject* image = root->AddImage(QImage());
    TQvGDIControlObject* control = root->AddControl(0, 0, 1, 1);
    TQvGDICtrlBarCodeObject* code = root->AddCtrlBarCode(0, 0, 1, 1);
    TQvGDIPolygonObject* polygon = root->AddPolygon({0, 0, 4, 0, 2, 3});

    struct Case {
        TQvGDIObject* object;
        const char* name;
        TQvGDIValue* cell;
    };
    const Case cases[] = {
        {line, "x1", line->FX},
        {line, "y2", line->FY2},
        {line, "stroke", line->FStroke.FColor.get()},
        {line, "stroke-width", line->FStroke.FWidth.get()},
        {line, "stroke-dashoffset", nullptr}, // no dash record yet
        {line, "fill", line->FFill.FColor},
        {line, "opacity", line->FFill.FOpacity},
        {line, "visibility", line->FVisible},
        {line, "Visibility", nullptr}, // names are exact
        {round, "rx", round->FRX},
        {round, "height", round->FHeight},
        {circle, "cx", circle->FX},
        {circle, "r", circle->FR},
        {text, "text", text->FText},
        {text, "x", text->FX},
        {text, "halign", text->FHAlign},
        {text, "text-anchor", text->FHAlign},
        {text, "vertical-align", text->FVAlign},
        {text, "bold", text->FFont.FBold},
        {text, "font-weight", text->FFont.FBold},
        {text, "italic", text->FFont.FItalic},
        {text, "font-family", text->FFont.FName},
        {image, "opacity", image->FOpacity}, // its own, not the fill's
        {control, "controlvalue", control->FCtrlValue},
        {control, "control", control->FControl},
        {code, "value", code->FValue},
        {code, "type", code->FBCType},
        {code, "qv:fontcolor", code->FFont.FColor},
        {code, "qv:ctrlstate", code->FState},
        {polygon, "coords[2].y", polygon->FCoords[2].FY},
        {polygon, "coords[3].x", nullptr},
        {polygon, "coords[x].x", nullptr},
        {polygon, "unknown", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->FindValue(QString::fromLatin1(c.name)), c.cell) << c.name;
        if (c.cell && !QString::fromLatin1(c.name).startsWith(u"coords")) {
            EXPECT_FALSE(c.object->FindValueName(c.cell).isEmpty()) << c.name;
        }
    }
    // Line() creates the dash record, after which stroke-dashoffset resolves to its offset cell.
    line->FStroke.Line();
    EXPECT_EQ(line->FindValue(QStringLiteral("stroke-dashoffset")), line->FStroke.FLine->FOffset.get());
    EXPECT_EQ(text->FindValueName(text->FX), u"x");
}

// Looking up a viewBox name such as "width" on the root creates the coordinate rectangle on
// demand, with width 100. A width of 0 stops the root from painting, and removing the rectangle
// lets it paint again.
TEST_F(QvGDIObjectsTest, ViewBoxNamesCreateTheCoordinateRectangle) {
    ASSERT_EQ(root->FCoords, nullptr);
    TQvGDIValue* width = root->FindValue(QStringLiteral("width"));
    ASSERT_NE(root->FCoords, nullptr);
    EXPECT_EQ(width, root->FCoords->FWidth.get());
    EXPECT_FLOAT_EQ(width->GetAsFloat(), 100);
    EXPECT_TRUE(root->CanPaint());
    width->SetAsFloat(0);
    EXPECT_FALSE(root->CanPaint());
    root->RemoveCoords();
    EXPECT_TRUE(root->CanPaint());
}

// Defaults of the Add methods: line and rect strokes are black, the line's stroke is set with
// width 1, and a rect has no fill. A bar code shows "123456" with type 4, but its value is not
// marked assigned. Controls start as "TControl" in Arial 12.
TEST_F(QvGDIObjectsTest, ConstructionDefaults) {
    TQvGDILineObject* line = root->AddLine(0, 10, 100, 10);
    EXPECT_EQ(line->FStroke.FColor->GetAsColor(), 0u);
    EXPECT_TRUE(line->FStroke.IsSet());
    EXPECT_FLOAT_EQ(line->FStroke.FWidth->GetAsFloat(), 1);

    TQvGDIRectObject* rect = root->AddRect(1, 2, 3, 4);
    EXPECT_EQ(rect->FStroke.FColor->GetAsColor(), 0u);
    EXPECT_EQ(rect->FFill.FColor->GetAsColor(), qgcNone); // outline only

    TQvGDICtrlBarCodeObject* code = root->AddCtrlBarCode(0, 0, 10, 10);
    EXPECT_EQ(code->FValue->GetAsString(), u"123456");
    EXPECT_EQ(code->FBCType->GetAsInteger(), 4);
    EXPECT_FALSE(code->FValue->Assigned());

    TQvGDIControlObject* control = root->AddControl(0, 0, 1, 1);
    EXPECT_EQ(control->FControl->GetAsString(), u"TControl");
    EXPECT_EQ(control->FFont.FName->GetAsString(), u"Arial");
    EXPECT_FLOAT_EQ(control->FFont.FSize->GetAsFloat(), 12);

    // A stroke built without an owner defaults to white and counts as not set. ARGB packs opacity
    // as alpha: 0.5 × 255 = 127.5 rounds to 0x80. SetColorARGB splits 0x40123456 into colour
    // 0x123456 and opacity 0x40/255 ≈ 0.251.
    TQvGDIStroke stroke(nullptr);
    EXPECT_EQ(stroke.FColor->GetAsColor(), 0xFFFFFFu);
    EXPECT_FALSE(stroke.IsSet());
    stroke.FOpacity->SetAsFloat(0.5);
    EXPECT_EQ(stroke.GetColorARGB(), 0x80FFFFFFu);
    stroke.SetColorARGB(0x40123456);
    EXPECT_EQ(stroke.FColor->GetAsColor(), 0x123456u);
    EXPECT_NEAR(stroke.FOpacity->GetAsFloat(), 0x40 / 255.0, 1e-6);
}

// SetLines with an empty list returns 0, empties the text's own text and keeps its spans. With
// lines, the spans are replaced by one per line. Each sits at the text's x, 15 apart from y 20
// (20, 35, 50), with the text's font and group. Here the return value is 15, the same as that
// step.
TEST_F(QvGDIObjectsTest, SetLinesMakesOneSpanPerLine) {
    TQvGDITextObject* text = root->AddText(10, 20, QStringLiteral("own"), QStringLiteral("Arial"),
                                           12, true, false);
    text->Add()->FText->SetAsString(QStringLiteral("kept"));
    EXPECT_FLOAT_EQ(text->SetLines({}), 0);
    EXPECT_EQ(text->SpanCount(), 1u); // no lines: spans stay
    EXPECT_EQ(text->FText->GetAsString(), u""); // the own text is emptied all the same

    EXPECT_FLOAT_EQ(text->SetLines({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                   99),
                    15);
    ASSERT_EQ(text->SpanCount(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const TQvGDITextSpanObject* span = text->Span(i);
        EXPECT_FLOAT_EQ(span->FY->GetAsFloat(), 20 + 15 * float(i));
        EXPECT_FLOAT_EQ(span->FX->GetAsFloat(), 10);
        EXPECT_TRUE(span->FFont.FBold->GetAsBoolean());
        EXPECT_EQ(span->Group(), text->Group());
    }
    EXPECT_EQ(text->GetPlainText(), u"abc");

    // SetLinesEx splits a line at tabs using the given stops. "x\ty" with a stop at 50 gives two
    // spans, the second at 10 + 50 = 60.
    text->SetLinesEx({QStringLiteral("x\ty")}, {50});
    ASSERT_EQ(text->SpanCount(), 2u);
    EXPECT_FLOAT_EQ(text->Span(1)->FX->GetAsFloat(), 60);
}

// SetExtText reads \B (bold on), \b (bold off) and \n (new line). A single run goes into the
// text's own text and applies bold to the text itself. A new line goes into a span one font size
// lower (30 + 10 = 40), and a style change mid-line starts a new span. An unknown escape throws
// EQvGDIError, and spans made before it remain.
TEST_F(QvGDIObjectsTest, ExtendedTextMarkup) {
    TQvGDITextObject* text = root->AddText(0, 30, QString());
    text->FFont.FSize->SetAsFloat(10);

    text->SetExtText(QStringLiteral("\\BWord\\b"));
    EXPECT_EQ(text->FText->GetAsString(), u"Word");
    EXPECT_TRUE(text->FFont.FBold->GetAsBoolean());
    EXPECT_EQ(text->SpanCount(), 0u);

    text->FFont.FBold->SetAsBoolean(false);
    text->SetExtText(QStringLiteral("first\\nsecond"));
    EXPECT_EQ(text->FText->GetAsString(), u"first");
    ASSERT_EQ(text->SpanCount(), 1u);
    EXPECT_EQ(text->Span(0)->FText->GetAsString(), u"second");
    EXPECT_FLOAT_EQ(text->Span(0)->FY->GetAsFloat(), 40);

    text->SetExtText(QStringLiteral("a\\Bb\\bc"));
    ASSERT_EQ(text->SpanCount(), 2u);
    EXPECT_TRUE(text->Span(0)->FFont.FBold->GetAsBoolean());
    EXPECT_FALSE(text->Span(1)->FFont.FBold->GetAsBoolean());
    EXPECT_EQ(text->GetPlainText(), u"abc");

    try {
        text->SetExtText(QStringLiteral("x\\By\\qrest"));
        FAIL();
    } catch (const EQvGDIError& e) {
        EXPECT_EQ(e.Message(), u"__TODO__ qrest");
    }
    EXPECT_EQ(text->SpanCount(), 1u); // the span made before the fault stays
}

// FindText walks to the first element that holds text, here the inner span two levels down, and
// copies its font into the given font, so the size reads 20. SetPlainText writes to that element
// unless a target is set.
TEST_F(QvGDIObjectsTest, PlainTextGoesToTheTargetOrTheFirstTextBearingElement) {
    TQvGDITextObject* text = root->AddText(0, 0, QString());
    TQvGDITextSpanObject* outer = text->Add();
    TQvGDITextSpanObject* inner = outer->Add();
    inner->FText->SetAsString(QStringLiteral("deep"));
    inner->FFont.FSize->SetAsFloat(20);
    TQvGDIFont font(*text); // a scratch font in the text's value list
    EXPECT_EQ(text->FindText(&font), inner);
    EXPECT_FLOAT_EQ(font.FSize->GetAsFloat(), 20);

    text->SetPlainText(QStringLiteral("new"));
    EXPECT_EQ(inner->FText->GetAsString(), u"new");

    TQvGDITextSpanObject* other = text->Add();
    other->FText->SetAsString(QStringLiteral("label"));
    // SetTarget picks the span whose text is "label", so SetPlainText now writes there.
    // GetPlainText joins all texts: "new" + "changed".
    text->SetTarget(QStringLiteral("label"));
    text->SetPlainText(QStringLiteral("changed"));
    EXPECT_EQ(other->FText->GetAsString(), u"changed");
    EXPECT_EQ(text->GetPlainText(), u"newchanged");

    // A target that went away with its span is forgotten, not used.
    text->SetLines({QStringLiteral("one")});
    EXPECT_EQ(text->Target(), nullptr);
    text->SetPlainText(QStringLiteral("two"));
    EXPECT_EQ(text->GetPlainText(), u"two");
}

// GetBounds fills the corners and returns false when the object has no extent. A rect with width
// -4 at x 10 spans 6..10. The line grows by its stroke width 2 on every side (0..10 becomes
// -2..12, y 5 becomes 3..7). Circle and ellipse extend by their radii. The 40×10 text, centred on
// x 100 with its baseline at y 50, spans 80..120 and 42..52. The two-point polygon gives no
// extent.
TEST_F(QvGDIObjectsTest, BoundsByKind) {
    struct Case {
        TQvGDIObject* object;
        bool extent;
        float x1, y1, x2, y2;
    };
    TQvGDITextObject* text = root->AddText(100, 50, QStringLiteral("t"));
    text->SetBounds(40, 10);
    text->FHAlign->SetEnumAlign(qgaCenter);
    text->FVAlign->SetEnumVertAlign(qgvaBaseline);
    TQvGDILineObject* line = root->AddLine(10, 5, 0, 5);
    line->FStroke.FWidth->SetAsFloat(2);
    const Case cases[] = {
        {root->AddRect(10, 10, -4, 6), true, 6, 10, 10, 16},
        {line, true, -2, 3, 12, 7},
        {root->AddCircle(5, 5, 2), true, 3, 3, 7, 7},
        {root->AddEllipse(5, 5, 2, 1), true, 3, 4, 7, 6},
        {text, true, 80, 42, 120, 52},
        {root->AddPolygon({0, 0, 1, 1}), false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        float x1, y1, x2, y2;
        EXPECT_EQ(c.object->GetBounds(x1, y1, x2, y2), c.extent) << c.object->Id().toStdString();
        if (c.extent) {
            EXPECT_FLOAT_EQ(x1, c.x1) << c.object->Id().toStdString();
            EXPECT_FLOAT_EQ(y1, c.y1) << c.object->Id().toStdString();
            EXPECT_FLOAT_EQ(x2, c.x2) << c.object->Id().toStdString();
            EXPECT_FLOAT_EQ(y2, c.y2) << c.object->Id().toStdString();
        }
    }
}

// A group computes its bounds from all its children and caches them, while moving the group
// recomputes them. After the move the rect, now 100 wide, spans 1..101 and the circle 16..26,
// giving x2 = 101 and y1 = 1.
TEST_F(QvGDIObjectsTest, GroupBoundsAreCachedUntilTheChildrenChange) {
    TQvGDIGroupObject* group = root->AddGroup();
    float x1, y1, x2, y2;
    EXPECT_FALSE(group->GetBounds(x1, y1, x2, y2));
    TQvGDIRectObject* rect = group->AddRect(0, 0, 10, 10);
    rect->FVisible->SetAsBoolean(false); // invisible children count
    group->AddCircle(20, 20, 5);
    ASSERT_TRUE(group->GetBounds(x1, y1, x2, y2));
    EXPECT_FLOAT_EQ(x2, 25);
    rect->FWidth->SetAsFloat(100); // value changes keep the cache
    group->GetBounds(x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x2, 25);
    group->Move(1, 1); // moving the group refreshes it
    group->GetBounds(x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x2, 101);
    EXPECT_FLOAT_EQ(y1, 1);
    // Without a coordinate rectangle the root measures its content.
    root->RemoveCoords();
    root->GetBounds(x1, y1, x2, y2);
    EXPECT_FLOAT_EQ(x2, 101);
}

// Move shifts every coordinate of a polygon: (10, 10) + (5, -1) = (15, 9). MoveAbs puts the rect
// at 0,0, Scale turns 20×10 into 40×30, and Aspect is width divided by height.
TEST_F(QvGDIObjectsTest, GeometricEditsMoveEveryCoordinate) {
    TQvGDIPolygonObject* polygon = root->AddPolygon({0, 0, 10, 0, 10, 10});
    polygon->Move(5, -1);
    EXPECT_FLOAT_EQ(polygon->FCoords[2].FX->GetAsFloat(), 15);
    EXPECT_FLOAT_EQ(polygon->FCoords[2].FY->GetAsFloat(), 9);
    TQvGDIRectObject* rect = root->AddRect(10, 10, 20, 10);
    rect->MoveAbs(0, 0);
    rect->Scale(2, 3);
    EXPECT_FLOAT_EQ(rect->FWidth->GetAsFloat(), 40);
    EXPECT_FLOAT_EQ(rect->FHeight->GetAsFloat(), 30);
    rect->FlipX(50); // mirrored at x = 50: 0..40 becomes 60..100
    EXPECT_FLOAT_EQ(rect->FX->GetAsFloat(), 60);
    EXPECT_FLOAT_EQ(rect->Aspect(), 40.0f / 30.0f);
    TQvGDITextObject* text = root->AddText(1, 2, QString());
    TQvGDITextSpanObject* span = text->Add(); // no own position: follows its text
    text->Move(10, 10);
    EXPECT_FLOAT_EQ(text->FX->GetAsFloat(), 11);
    EXPECT_FALSE(span->FX->Assigned());
}

// MoveDown swaps a with the next item, MoveUp on the first item changes nothing, and Find(object)
// gives the index. Find(kind, list) collects matches from nested groups too, in tree order.
// GetItems throws std::out_of_range past the end.
TEST_F(QvGDIObjectsTest, ContainerListOperations) {
    TQvGDIGroupObject* group = root->AddGroup();
    TQvGDIObject* a = group->AddRect(0, 0, 1, 1);
    TQvGDIObject* b = group->AddLine(0, 0, 1, 1);
    TQvGDIGroupObject* inner = group->AddGroup();
    TQvGDIObject* c = inner->AddRect(0, 0, 1, 1);
    group->MoveDown(a);
    EXPECT_EQ(group->First(), b);
    group->MoveUp(b); // already first: no change
    EXPECT_EQ(group->First(), b);
    EXPECT_EQ(group->Find(a), 1);
    TQvGDIObjectList rects;
    group->Find(qgotRect, rects);
    EXPECT_EQ(rects, (TQvGDIObjectList{a, c}));
    EXPECT_THROW(group->GetItems(7), std::out_of_range);

    // Remove hands ownership back and takes the object out of the list, but not out of the
    // manager's index. Adding it to the root makes the root its group, and Find by kind then gives
    // the two rects, a and c.
    std::unique_ptr<TQvGDIObject> taken = group->Remove(a);
    ASSERT_EQ(taken.get(), a);
    EXPECT_EQ(group->Count(), 2u);
    EXPECT_EQ(manager.Find(a->Id()), a); // out of the tree, still alive and findable
    root->Add(std::move(taken));
    EXPECT_EQ(a->Group(), root);
    EXPECT_EQ(manager.Find(qgotRect).size(), 2u);
}

} // namespace
