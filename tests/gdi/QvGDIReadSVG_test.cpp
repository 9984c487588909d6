// The SVG reader over small drawings: elements, attribute rules, texts,
// images, references, the extension elements and bad input.

#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"
#include "QvGDITextNormalize.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

namespace {

// A drawing read from text into a fresh manager.
struct Drawing {
    // Wraps the body in an svg root that declares the SVG and qv namespaces; rootAttributes lets a
    // test add a version, size or view box to that root.
    explicit Drawing(const QString& body, const QString& rootAttributes = QString()) {
        const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                           "xmlns:qv=\"urn:lastnota:qv\" %1>%2</svg>")
                                .arg(rootAttributes, body);
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromBytes(svg.toUtf8());
    }
    template <class T> T* find(const char* id) {
        // dynamic_cast yields null both for an unknown id and for an object of another type, so
        // the null checks below also catch a wrong type.
        return dynamic_cast<T*>(manager.Find(QString::fromLatin1(id)));
    }
    QStringList errors() const { return const_cast<TQvGDIManager&>(manager).Errors().Messages(); }
    TQvGDIManager manager;
};

TEST(QvGDIReadSVGTest, TextNormalisation) {
    struct Case {
        const char* raw;
        const char* text;
    };
    // Only strings holding a line break change: each run of whitespace around a break folds into
    // one blank, as in the a, b, c case; whitespace alone is not folded, as the last two cases
    // show.
    const Case cases[] = {
        {"Avsandaren \n        ", "Avsandaren "},
        {"abc\ndef", " abc def"},
        {"  two  spaces  ", "  two  spaces  "}, // no line break: unchanged
        {"\n   lead", " lead"},
        {"a\r\n b\n\n c", " a b c"},
        {"", ""},
        {" \n", " \n"},     // blanks alone, the break last
        {"\t\n ", "\t\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvGDINormalizeText(QString::fromUtf8(c.raw)), QString::fromUtf8(c.text)) << c.raw;
}

TEST(QvGDIReadSVGTest, RootSizeViewBoxAndVersion) {
    // Sizes convert at 96 units per inch: 210 mm is 210 / 25.4 × 96 ≈ 793.7008 and 10 in is 960;
    // the view box accepts a comma between numbers.
    Drawing d(QString(), QStringLiteral("version=\"1.1\" width=\"210mm\" height=\"10in\" "
                                        "viewBox=\"0,0 793 960\""));
    TQvGDISvgObject* root = d.manager.RootSVG();
    EXPECT_EQ(root->FVersion, u"1.1");
    ASSERT_NE(root->FCoords, nullptr);
    EXPECT_NEAR(root->FCoords->FWidth->GetAsFloat(), 793.7008f, 1e-3);
    EXPECT_FLOAT_EQ(root->FCoords->FHeight->GetAsFloat(), 960);
    ASSERT_NE(root->FViewBox, nullptr);
    EXPECT_FLOAT_EQ(root->FViewBox->FWidth->GetAsFloat(), 793);

    // A width that is not a number leaves the original width at 100; a missing height, or a view
    // box of only three numbers, creates neither object.
    Drawing partial(QString(), QStringLiteral("width=\"wide\" viewBox=\"0 0 10\""));
    EXPECT_FLOAT_EQ(partial.manager.RootSVG()->FOrigWidth, 100); // not a number
    EXPECT_EQ(partial.manager.RootSVG()->FCoords, nullptr);        // height missing
    EXPECT_EQ(partial.manager.RootSVG()->FViewBox, nullptr);       // three numbers
}

TEST(QvGDIReadSVGTest, RectangleRadiiRules) {
    struct Case {
        const char* attributes;
        TQvGDIObjectType type;
        float radius;
    };
    // Any rx, even 0 or not a number, makes a rounded rect, unless it is as tiny as 0.00001 with
    // no ry; a given ry sets both radii, so rx 2 with ry 5 gives 5 and 5.
    const Case cases[] = {
        {"rx=\"4\"", qgotRoundRect, 4},          {"rx=\"0\"", qgotRoundRect, 0},
        {"", qgotRect, 0},                       {"rx=\"0.00001\"", qgotRect, 0},
        {"rx=\"abc\"", qgotRoundRect, 0},        {"rx=\"2\" ry=\"5\"", qgotRoundRect, 5},
        {"rx=\"0.00001\" ry=\"3\"", qgotRoundRect, 3},
    };
    for (const Case& c : cases) {
        Drawing d(QStringLiteral("<rect id=\"r\" x=\"1\" y=\"2\" width=\"30\" height=\"40\" %1/>")
                      .arg(QLatin1StringView(c.attributes)));
        TQvGDIRectBaseObject* rect = d.find<TQvGDIRectBaseObject>("r");
        ASSERT_NE(rect, nullptr) << c.attributes;
        EXPECT_EQ(rect->Type_(), c.type) << c.attributes;
        // Checked in every case, since both rect kinds share the height through
        // TQvGDIRectBaseObject.
        EXPECT_FLOAT_EQ(rect->FHeight->GetAsFloat(), 40);
        if (auto* round = dynamic_cast<TQvGDIRoundRectObject*>(rect)) {
            EXPECT_FLOAT_EQ(round->FRX->GetAsFloat(), c.radius) << c.attributes;
            EXPECT_FLOAT_EQ(round->FRY->GetAsFloat(), c.radius) << c.attributes;
        }
    }
}

TEST(QvGDIReadSVGTest, StyleAttributeOrderAndStrokeRules) {
    Drawing d(QStringLiteral(
        "<rect id=\"a\" style=\"fill:red; stroke : blue\" fill=\"green\"/>"
        "<rect id=\"b\" fill=\"green\" style=\"fill:red\"/>"
        "<line id=\"c\" stroke-width=\"3\" stroke-opacity=\"0.5\"/>"
        "<line id=\"d\" stroke=\"rgba(0,0,255,0.5)\" stroke-opacity=\"0.5\" stroke-width=\"3\"/>"
        "<line id=\"e\" stroke=\"none\" stroke-width=\"3\"/>"
        "<line id=\"f\" stroke=\"bogus\" stroke-dasharray=\"5 2 1\" stroke-linecap=\"butt\"/>"
        "<rect id=\"g\" fill=\"rgba(255,0,0,0.5)\" fill-opacity=\"0.5\"/>"
        "<rect id=\"h\" opacity=\"0.3\" fill-opacity=\"0.9\" fill=\"none\"/>"
        "<rect id=\"i\" fill=\"=edX.ControlValue\" visibility=\"hidden\"/>"
        "<rect id=\"j\" display=\"none\" qv:anchorRight=\"true\"/>"));
    // Attributes apply in the order written: fill after the style wins in a, the style after fill
    // wins in b, and blanks around the style's colon are accepted.
    auto* a = d.find<TQvGDIRectObject>("a");
    EXPECT_EQ(a->FFill.FColor->GetAsColor(), 0x008000u); // written after the style
    EXPECT_EQ(a->FStroke.FColor->GetAsColor(), 0x0000FFu);
    EXPECT_EQ(d.find<TQvGDIRectObject>("b")->FFill.FColor->GetAsColor(), 0xFF0000u);

    // A stroke width without a stroke is dropped, leaving width 1 and the stroke unset; stroke
    // none also keeps width 1.
    auto* c = d.find<TQvGDILineObject>("c");
    EXPECT_FLOAT_EQ(c->FStroke.FWidth->GetAsFloat(), 1); // no stroke: width ignored
    EXPECT_FALSE(c->FStroke.IsSet());
    auto* dl = d.find<TQvGDILineObject>("d");
    EXPECT_EQ(dl->FStroke.FColor->GetAsColor(), 0x0000FFu);
    // The rgba alpha multiplies with stroke-opacity, 0.5 × 0.5 = 0.25; fill-opacity on g works the
    // same way.
    EXPECT_FLOAT_EQ(dl->FStroke.FOpacity->GetAsFloat(), 0.25f);
    EXPECT_FLOAT_EQ(dl->FStroke.FWidth->GetAsFloat(), 3);
    auto* e = d.find<TQvGDILineObject>("e");
    EXPECT_EQ(e->FStroke.FColor->GetAsColor(), qgcNone);
    EXPECT_FLOAT_EQ(e->FStroke.FWidth->GetAsFloat(), 1);
    auto* f = d.find<TQvGDILineObject>("f");
    // An unknown colour still marks the stroke as set, with qgcNotAColor as its value.
    EXPECT_EQ(f->FStroke.FColor->GetAsColor(), qgcNotAColor);
    EXPECT_TRUE(f->FStroke.IsSet()); // set even though it is no colour
    ASSERT_NE(f->FStroke.FLine, nullptr);
    // A dash list of odd length is repeated once to make its count even, so 5 2 1 becomes 5 2 1 5
    // 2 1; butt maps to qglcFlat.
    EXPECT_EQ(f->FStroke.FLine->FDashes->GetFloatList().Items(),
              (std::vector<float>{5, 2, 1, 5, 2, 1}));
    EXPECT_EQ(f->FStroke.FLine->FEndCap->GetEnumLineCap(), qglcFlat);

    EXPECT_FLOAT_EQ(d.find<TQvGDIRectObject>("g")->FFill.FOpacity->GetAsFloat(), 0.25f);
    auto* h = d.find<TQvGDIRectObject>("h");
    EXPECT_FLOAT_EQ(h->FFill.FOpacity->GetAsFloat(), 0.3f); // opacity wins over fill-opacity
    EXPECT_EQ(h->FFill.FColor->GetAsColor(), qgcNone);
    auto* i = d.find<TQvGDIRectObject>("i");
    // A fill beginning with = keeps the rest as an expression.
    EXPECT_EQ(i->FFill.FColor->GetExpression(), u"edX.ControlValue");
    EXPECT_EQ(i->FFill.FColor->GetAsColor(), 0u); // literal value until evaluated
    EXPECT_FALSE(i->Visible());
    // display none hides the rect as visibility hidden does, and qv:anchorRight sets the right
    // anchor.
    auto* j = d.find<TQvGDIRectObject>("j");
    EXPECT_FALSE(j->Visible());
    EXPECT_TRUE(j->FAnchors.FRight->GetAsBoolean());
}

TEST(QvGDIReadSVGTest, GroupsPassPresentationButNotIdentity) {
    Drawing d(QStringLiteral("<g id=\"grpWeight\" fill=\"red\" font-size=\"20\">"
                             "<polygon points=\"0,0 10,0 5,8\"/>"
                             "<polygon points=\"0,0 1e1,0-5,8 7\" fill-rule=\"evenodd\"/>"
                             "<rect id=\"rectBox\" x=\"1\" width=\"2\" height=\"3\"/>"
                             "<path d=\"M 0 0 L 1 1\"/></g>"
                             "<qv:ctrlColors><qv:control id=\"hidden\"/></qv:ctrlColors>"
                             "<metadata><rect id=\"meta\"/></metadata>"));
    auto* group = d.find<TQvGDIGroupObject>("grpWeight");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Count(), 3u); // the path adds nothing
    // FindInGroup takes a dotted path: the group id, then the child id.
    EXPECT_EQ(d.manager.FindInGroup(QStringLiteral("grpWeight.rectBox")), d.find<TQvGDIObject>("rectBox"));
    auto* second = static_cast<TQvGDIPolygonObject*>(group->GetItems(1));
    // The points split into 0, 0, 10, 0, −5, 8, 7: the exponent is read and a minus starts a new
    // number, leaving three points, the third at x −5.
    ASSERT_EQ(second->PointCount(), 3u); // the odd seventh number is dropped
    EXPECT_FLOAT_EQ(second->FCoords[2].FX->GetAsFloat(), -5);
    EXPECT_TRUE(second->FAlternateFill->GetAsBoolean());
    // Children take fill over but keep ids and geometry of their own.
    auto* first = static_cast<TQvGDIPolygonObject*>(group->GetItems(0));
    EXPECT_EQ(first->FFill.FColor->GetAsColor(), 0xFF0000u);
    EXPECT_NE(first->Id(), u"grpWeight");
    // The rect gives no y, so it reads 0 and takes nothing from the group.
    EXPECT_FLOAT_EQ(d.find<TQvGDIRectObject>("rectBox")->FY->GetAsFloat(), 0);
    EXPECT_FLOAT_EQ(group->FFont.FSize->GetAsFloat(), 20);
    // Unknown elements and everything inside them are skipped.
    EXPECT_EQ(d.find<TQvGDIObject>("hidden"), nullptr);
    EXPECT_EQ(d.find<TQvGDIObject>("meta"), nullptr);
    // So the root holds just the group.
    EXPECT_EQ(d.manager.RootSVG()->Count(), 1u);
    // Skipping unknown elements reports no error.
    EXPECT_TRUE(d.errors().isEmpty());
}

TEST(QvGDIReadSVGTest, TextsSpansAndEmptyTexts) {
    Drawing d(QStringLiteral(
        "<text id=\"blank\" x=\"10\" y=\"20\">   </text>"
        "<text id=\"one\" x=\"10\" y=\"20\"><tspan id=\"sp\">A</tspan></text>"
        "<text id=\"lbl\" x=\"5\" y=\"7\" text-anchor=\"middle\" vertical-align=\"baseline\" "
        "font-size=\"12pt\" font-weight=\"bold\" fill=\"black\">Avsandaren \n   "
        "<tspan x=\"6\" dy=\"2\">Namn<tspan font-style=\"italic\">Inner</tspan></tspan></text>"
        "<text id=\"align\" text-align=\"end\" vertical-align=\"nonsense\">x</text>"
        "<tspan id=\"stray\">outside</tspan>"));
    // A text of blanks only creates no object.
    EXPECT_EQ(d.find<TQvGDIObject>("blank"), nullptr);
    auto* one = d.find<TQvGDITextObject>("one");
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->SpanCount(), 1u); // no version on the root: the span stays
    // The span takes y 20 from its text and is found under its own id.
    EXPECT_FLOAT_EQ(one->Span(0)->FY->GetAsFloat(), 20);
    EXPECT_EQ(d.find<TQvGDIObject>("sp"), one->Span(0));

    auto* lbl = d.find<TQvGDITextObject>("lbl");
    // The break and the blanks after it fold away behind the blank already there.
    EXPECT_EQ(lbl->FText->GetAsString(), QString::fromUtf8("Avsandaren "));
    EXPECT_EQ(lbl->FHAlign->GetEnumAlign(), qgaCenter);
    EXPECT_EQ(lbl->FVAlign->GetEnumVertAlign(), qgvaBaseline);
    // 12pt converts at 96 / 72 to 16 units.
    EXPECT_FLOAT_EQ(lbl->FFont.FSize->GetAsFloat(), 16);
    EXPECT_TRUE(lbl->FFont.FBold->GetAsBoolean());
    ASSERT_EQ(lbl->SpanCount(), 1u);
    TQvGDITextSpanObject* span = lbl->Span(0);
    EXPECT_FLOAT_EQ(span->FX->GetAsFloat(), 6);
    EXPECT_FLOAT_EQ(span->FY->GetAsFloat(), 7); // taken from the text
    EXPECT_FLOAT_EQ(span->FDY->GetAsFloat(), 2);
    EXPECT_TRUE(span->FFont.FBold->GetAsBoolean()); // font passes down
    // The inner span has no x of its own but still gets y 7, and styles pass on from text to span
    // to inner span.
    ASSERT_EQ(span->SpanCount(), 1u);
    EXPECT_FLOAT_EQ(span->Span(0)->FY->GetAsFloat(), 7);
    EXPECT_FALSE(span->Span(0)->FX->Assigned());
    EXPECT_TRUE(span->Span(0)->FFont.FItalic->GetAsBoolean());
    // Spans belong to the text's group, not to the text.
    EXPECT_EQ(span->Group(), lbl->Group());
    // Plain text joins the text's own characters with those of its spans and inner spans in
    // document order.
    EXPECT_EQ(lbl->GetPlainText(), QString::fromUtf8("Avsandaren NamnInner"));

    auto* align = d.find<TQvGDITextObject>("align");
    // text-align end gives qgaTrailing, and an unknown vertical-align falls back to qgvaCenter.
    EXPECT_EQ(align->FHAlign->GetEnumAlign(), qgaTrailing);
    EXPECT_EQ(align->FVAlign->GetEnumVertAlign(), qgvaCenter);
    // A tspan outside any text creates nothing.
    EXPECT_EQ(d.find<TQvGDIObject>("stray"), nullptr);
}

TEST(QvGDIReadSVGTest, VersionedDrawingsMergeALoneSpanIntoABlankText) {
    Drawing d(QStringLiteral("<text id=\"t\" x=\"1\" y=\"2\">\n  <tspan fill=\"red\" "
                             "font-size=\"9\">Sum</tspan>\n</text>"
                             "<text id=\"keep\" x=\"1\" y=\"2\">Own <tspan>span</tspan></text>"),
              QStringLiteral("version=\"1.1\""));
    // With a version on the root, a text holding only whitespace and one span takes that span's
    // characters, fill and font size, and the span goes away.
    auto* t = d.find<TQvGDITextObject>("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->SpanCount(), 0u);
    EXPECT_EQ(t->FText->GetAsString(), u"Sum");
    EXPECT_EQ(t->FFill.FColor->GetAsColor(), 0xFF0000u);
    EXPECT_FLOAT_EQ(t->FFont.FSize->GetAsFloat(), 9);
    // Characters of the text's own are not replaced by the span's.
    auto* keep = d.find<TQvGDITextObject>("keep");
    EXPECT_EQ(keep->SpanCount(), 1u);
    EXPECT_EQ(keep->GetPlainText(), u"Own span");
}

TEST(QvGDIReadSVGTest, ExtensionElements) {
    Drawing d(QStringLiteral(
        "<qv:control id=\"edAvsAdr1\" x=\"5\" y=\"6\" width=\"100\" height=\"14\" value=\"TEdit\" "
        "values=\"Text='Spara'\" fill=\"silver\" font-family=\"Arial\" font-size=\"10\"/>"
        "<qv:ctrlBarCode id=\"bc\" x=\"1\" y=\"1\" width=\"80\" height=\"30\" value=\"98765\" "
        "type=\"7\" qv:fontColor=\"#102030\" qv:ctrlState=\"focused\" qv:focused=\"true\" "
        "qv:ctrlSize=\"3\"/>"
        "<qv:ctrlBarCode id=\"bc2\" type=\"x\"/>"
        "<qv:ctrlCheckBox id=\"cb\" x=\"1\" y=\"1\" width=\"9\" height=\"9\" qv:checked=\"true\"/>"));
    // On qv:control, value names the control kind and values holds its settings.
    auto* control = d.find<TQvGDIControlObject>("edAvsAdr1");
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->FControl->GetAsString(), u"TEdit");
    EXPECT_EQ(control->FCtrlValue->GetAsString(), u"Text='Spara'");
    EXPECT_EQ(control->FFill.FColor->GetAsColor(), 0xC0C0C0u);
    EXPECT_FLOAT_EQ(control->FFont.FSize->GetAsFloat(), 10);
    EXPECT_FLOAT_EQ(control->FWidth->GetAsFloat(), 100);
    auto* code = d.find<TQvGDICtrlBarCodeObject>("bc");
    EXPECT_EQ(code->FValue->GetAsString(), u"98765");
    EXPECT_EQ(code->FBCType->GetAsInteger(), 7);
    // The qv-prefixed attributes set the bar code's font colour and state.
    EXPECT_EQ(code->FFont.FColor->GetAsColor(), 0x102030u);
    EXPECT_EQ(code->FState->GetEnumCtrlState(), qgcosFocused);
    // A type that is not a number reads as 0, and a bar code with no value gets 123456.
    EXPECT_EQ(d.find<TQvGDICtrlBarCodeObject>("bc2")->FBCType->GetAsInteger(), 0);
    EXPECT_EQ(d.find<TQvGDICtrlBarCodeObject>("bc2")->FValue->GetAsString(), u"123456");
    EXPECT_TRUE(d.find<TQvGDICtrlCheckBoxObject>("cb")->FChecked->GetAsBoolean());
}

// Numeric character references read as their letters, in names, values,
// styles (split after decoding) and texts; an attribute byte outside ASCII
// still reads as its Windows-1252 letter.
TEST(QvGDIReadSVGTest, CharacterReferencesReadAsTheirLetters) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    // The first control's id and value use character references, the second a raw byte inside an
    // attribute; both must read alike.
    reader.LoadFromBytes(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qv=\"urn:lastnota:qv\">"
        "<qv:control id=\"ed&#229;\" value=\"TEdit\" values=\"TextPrompt='S&#246;ktext'\"/>"
        "<qv:control id=\"old\" value=\"TEdit\" values=\"TextPrompt='S\xF6ktext'\"/>"
        "<rect id=\"r\" style=\"fill:&#x23;FF0000&#59;stroke:&#35;0000FF\"/>"
        "<text id=\"t\" x=\"1\" y=\"2\">&#197;keri &#x2013; \xC3\xA5</text></svg>");
    EXPECT_TRUE(manager.Errors().Messages().isEmpty());
    // The referenced form and the raw form must give the same value.
    for (const char* id : {"ed\xC3\xA5", "old"}) {
        auto* control = dynamic_cast<TQvGDIControlObject*>(manager.Find(QString::fromUtf8(id)));
        ASSERT_NE(control, nullptr) << id;
        EXPECT_EQ(control->FCtrlValue->GetAsString(), QString::fromUtf8("TextPrompt='S\xC3\xB6ktext'")) << id;
    }
    auto* rect = dynamic_cast<TQvGDIRectObject*>(manager.Find(QStringLiteral("r")));
    ASSERT_NE(rect, nullptr);
    // The semicolon between the two declarations is itself a reference, so fill and stroke come
    // apart only because the style is split after decoding.
    EXPECT_EQ(rect->FFill.FColor->GetAsColor(), 0xFF0000u);
    EXPECT_EQ(rect->FStroke.FColor->GetAsColor(), 0x0000FFu);
    auto* text = dynamic_cast<TQvGDITextObject*>(manager.Find(QStringLiteral("t")));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->FText->GetAsString(), QString::fromUtf8("\xC3\x85keri \xE2\x80\x93 \xC3\xA5"));
}

TEST(QvGDIReadSVGTest, ImagesFromDataAndFiles) {
    // A 3 by 2 picture is saved as PNG bytes for a data URL and as a BMP file in a temporary
    // directory.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QTemporaryDir dir;
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("logo.bmp")), "BMP"));

    const QString body =
        QStringLiteral("<image id=\"empty\" xlink:href=\"data:image/bmp;base64,\" width=\"105\" "
                       "height=\"45\"/>"
                       "<image id=\"png\" x=\"2\" href=\"data:image/png;base64,%1\" opacity=\"0.5\"/>"
                       "<image id=\"file\" xlink:href=\"logo.bmp\"/>"
                       "<image id=\"broken\" href=\"data:image/png;base64,!!notbase64\"/>"
                       "<image id=\"gif\" href=\"data:image/gif;base64,R0lGOD\"/>"
                       "<image id=\"id1\" id=\"id2\" href=\"missing.png\"/>")
            .arg(QString::fromLatin1(png.toBase64()));
    // The drawing is written into the same directory, so the relative name logo.bmp is found
    // beside it when read from file.
    QFile file(dir.filePath(QStringLiteral("drawing.svg")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((QStringLiteral("<svg xmlns:xlink=\"http://www.w3.org/1999/xlink\">") + body +
                QStringLiteral("</svg>"))
                   .toUtf8());
    file.close();
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(file.fileName());

    struct Case {
        const char* id;
        int bitmapWidth;
        float width, height;
    };
    // With a loaded bitmap and no size given, the image takes the bitmap's 3 by 2; without a
    // bitmap it keeps the given size, or 100 by 100 when none is given.
    const Case cases[] = {
        {"empty", 0, 105, 45}, {"png", 3, 3, 2},       {"file", 3, 3, 2},
        {"broken", 0, 100, 100}, {"gif", 0, 100, 100}, {"id2", 0, 100, 100},
    };
    for (const Case& c : cases) {
        auto* image = dynamic_cast<TQvGDIImageObject*>(manager.Find(QString::fromLatin1(c.id)));
        ASSERT_NE(image, nullptr) << c.id;
        // FBMP is read only when HasBitmap is true; otherwise the width counts as 0.
        EXPECT_EQ(image->HasBitmap() ? image->FBMP->Width() : 0, c.bitmapWidth) << c.id;
        EXPECT_FLOAT_EQ(image->FWidth->GetAsFloat(), c.width) << c.id;
        EXPECT_FLOAT_EQ(image->FHeight->GetAsFloat(), c.height) << c.id;
    }
    auto* png2 = static_cast<TQvGDIImageObject*>(manager.Find(QStringLiteral("png")));
    EXPECT_FLOAT_EQ(png2->FOpacity->GetAsFloat(), 0.5f);
    // opacity on an image sets the image's own opacity and leaves the fill's at 1.
    EXPECT_FLOAT_EQ(png2->FFill.FOpacity->GetAsFloat(), 1);
    // The data URL stays in FFilename as written.
    EXPECT_TRUE(png2->FFilename->GetAsString().startsWith(u"data:image/png;base64,"));
    EXPECT_EQ(manager.Find(QStringLiteral("id1")), nullptr); // the later id counts
    // A bad data URL is reported among the errors.
    EXPECT_TRUE(manager.Errors().Messages().join(u'\n').contains(u"Invalid image data"));
}

TEST(QvGDIReadSVGTest, ReferencesAndGradients) {
    Drawing d(QStringLiteral(
        "<rect id=\"early\" fill=\"url(#later)\"/>"
        "<defs><linearGradient id=\"g\" x1=\"0%\" x2=\"50%\" gradientUnits=\"userSpaceOnUse\">"
        "<stop offset=\"0\" stop-color=\"red\"/><stop offset=\"100%\" style=\"stop-color:blue;"
        "stop-opacity:0.5\"/></linearGradient>"
        "<radialGradient id=\"later\" xlink:href=\"#g\" gradientTransform=\"matrix(1 2 3)\"/>"
        "<rect id=\"shape\" width=\"3\" height=\"3\"/></defs>"
        "<rect id=\"filled\" fill=\"url(#g)\" fill-opacity=\"0.5\" stroke=\"url(#g)\"/>"
        "<use id=\"u1\" xlink:href=\"#shape\" x=\"4\"/><use href=\"#missing\"/>"
        "<use href=\"#__owner\"/><rect filter=\"url(#blur)\"/>"));
    // userSpaceOnUse turns bounding box units off.
    auto* filled = d.find<TQvGDIRectObject>("filled");
    ASSERT_NE(filled->FFill.FGradient, nullptr);
    EXPECT_FALSE(filled->FFill.FGradient->FBoundingBoxUnits);
    ASSERT_EQ(filled->FFill.FGradient->FStops.size(), 2u);
    // The fill multiplies the second stop's 0.5 by fill-opacity 0.5 to 0.25 while the stroke keeps
    // 0.5, so fill and stroke each hold their own gradient.
    EXPECT_FLOAT_EQ(filled->FFill.FGradient->FStops[1]->FOpacity->GetAsFloat(), 0.25f);
    EXPECT_FLOAT_EQ(filled->FStroke.FGradient->FStops[1]->FOpacity->GetAsFloat(), 0.5f);
    auto* linear = dynamic_cast<TQvGDILinearGradient*>(filled->FFill.FGradient.get());
    ASSERT_NE(linear, nullptr);
    // x2 of 50% reads as 0.5.
    EXPECT_FLOAT_EQ(linear->FX2->GetAsFloat(), 0.5f);
    // A reference to a gradient defined later, which takes its stops from another.
    auto* early = d.find<TQvGDIRectObject>("early");
    // The reference resolves even though the radial gradient comes later; it is radial and takes
    // its two stops from g through its href.
    ASSERT_NE(early->FFill.FGradient, nullptr);
    EXPECT_EQ(early->FFill.FGradient->Kind(), qggkRadial);
    EXPECT_EQ(early->FFill.FGradient->FStops.size(), 2u);
    // The shape in defs is kept but not drawn; the use object finds it.
    EXPECT_EQ(d.manager.Defs()->Count(), 1u);
    auto* use = d.find<TQvGDIUseObject>("u1");
    EXPECT_EQ(use->Reference(), d.find<TQvGDIObject>("shape"));
    EXPECT_FLOAT_EQ(use->FX->GetAsFloat(), 4);
    // Exactly these three errors, in this order: the matrix with three numbers, the unknown filter
    // and the missing use target; the other references add none.
    EXPECT_EQ(d.errors(),
              (QStringList{QStringLiteral("Invalid number of arguments (3) in Transform/matrix"),
                           QStringLiteral("Unknown filter url: url(#blur)"),
                           QStringLiteral("Can not find object: #missing")}));
}

TEST(QvGDIReadSVGTest, UnsupportedElementsStopReadingButKeepWhatWasRead) {
    // Each of these elements makes the reader throw EQvGDIError.
    for (const char* element : {"style", "textPath", "qv:roundedRect", "testDebug"}) {
        TQvGDIManager manager;
        // Counts repaints to show that the reader ends its update even when it throws.
        int repaints = 0;
        manager.OnRepaint = [&] { ++repaints; };
        TQvGDIReadSVG reader(&manager);
        const QString svg = QStringLiteral("<svg><rect id=\"before\" x=\"1\"/><%1>x</%1><rect id=\"after\"/>"
                                           "</svg>")
                                .arg(QLatin1StringView(element));
        try {
            reader.LoadFromBytes(svg.toUtf8());
            FAIL() << element;
        } catch (const EQvGDIError& e) {
            EXPECT_EQ(e.Message(), u"__TODO__") << element;
        }
        // Objects read before the unsupported element stay; those after it are never read.
        EXPECT_NE(manager.Find(QStringLiteral("before")), nullptr) << element;
        EXPECT_EQ(manager.Find(QStringLiteral("after")), nullptr) << element;
        EXPECT_EQ(manager.UpdateCount(), 0) << element; // the update was ended
        EXPECT_EQ(repaints, 1) << element;
    }
}

TEST(QvGDIReadSVGTest, BadInputBuildsWhatItCan) {
    struct Case {
        const char* name;
        QByteArray svg;
        const char* survivor; // id that must be read, or nullptr
    };
    // 400 nested groups go past the depth the reader accepts; it reports this and the load does
    // not throw.
    QByteArray deep = "<svg>";
    for (int i = 0; i < 400; ++i)
        deep += "<g>";
    deep += "<rect id=\"deep\"/>";
    // 70000 points are more than a polyline holds; the reader keeps MaxPoints of them and reports
    // a single error.
    QByteArray points = "<svg><polyline id=\"many\" points=\"";
    for (int i = 0; i < 70000; ++i)
        points += "1,2 ";
    points += "\"/></svg>";
    // Each survivor is an id that must still be read despite the damage, such as r1 before the
    // input stops mid-tag, or c5 with no svg root at all.
    const Case cases[] = {
        {"unclosed", "<svg><rect id=\"r1\" x=\"1\"", "r1"},
        {"garbage", "\x01\x02<<<>>>&&&<svg", nullptr},
        {"absurd numbers", "<svg><rect id=\"r2\" x=\"1e99999\" width=\"-1e38\" height=\"nan\" "
                           "font-size=\"1e999pt\"/><text id=\"t\" font-size=\"9e99em\">a</text></svg>",
         "r2"},
        {"missing attributes", "<svg><rect id=\"r3\"/><line/><circle/><polygon/><image/><use/>"
                               "<text id=\"t2\">x</text></svg>",
         "t2"},
        {"deep nesting", deep, nullptr},
        {"huge point list", points, "many"},
        {"broken references", "<svg><rect id=\"r4\" fill=\"url(#\" stroke=\"url(\"/>"
                              "<use href=\"\"/><linearGradient id=\"a\" href=\"#a\"/></svg>",
         "r4"},
        {"top-level shapes", "<rect id=\"r5\"/><g><circle id=\"c5\"/></g>", "c5"},
    };
    for (const Case& c : cases) {
        TQvGDIManager manager;
        TQvGDIReadSVG reader(&manager);
        // Every case must load without throwing and leave no update open.
        EXPECT_NO_THROW(reader.LoadFromBytes(c.svg)) << c.name;
        if (c.survivor) {
            EXPECT_NE(manager.Find(QString::fromLatin1(c.survivor)), nullptr) << c.name;
        }
        EXPECT_EQ(manager.UpdateCount(), 0) << c.name;
        // The result is sound enough to copy.
        TQvGDIManager page;
        page.SetAssignIds(true);
        EXPECT_NO_THROW(page.RootSVG()->Assign(*manager.RootSVG())) << c.name;
    }
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(deep);
    EXPECT_TRUE(manager.Errors().Messages().contains(QStringLiteral("Elements nested too deeply")));
    TQvGDIManager many;
    TQvGDIReadSVG manyReader(&many);
    manyReader.LoadFromBytes(points);
    auto* line = static_cast<TQvGDIPolylineObject*>(many.Find(QStringLiteral("many")));
    // The point list is cut at TQvGDIPolyCoordObject::MaxPoints.
    EXPECT_EQ(line->PointCount(), TQvGDIPolyCoordObject::MaxPoints);
    EXPECT_EQ(many.Errors().Messages(), QStringList{QStringLiteral("Too many points in polyline")});
}

TEST(QvGDIReadSVGTest, ReadingIntoAGroupAppendsThere) {
    TQvGDIManager manager;
    // Given a target group, the reader puts everything it reads into that group; the outer svg's
    // width, height and version are not taken into the root.
    TQvGDIGroupObject* target = manager.RootSVG()->AddGroup();
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes("<svg width=\"5\" height=\"5\" version=\"2\"><rect id=\"inside\"/></svg>",
                         target);
    EXPECT_EQ(manager.Find(QStringLiteral("inside"))->Group(), target);
    EXPECT_EQ(manager.RootSVG()->FCoords, nullptr); // the outer svg adds nothing
    EXPECT_TRUE(manager.RootSVG()->FVersion.isEmpty());
    EXPECT_TRUE(manager.Errors().Messages().isEmpty());
}

TEST(QvGDIReadSVGTest, MissingFilesAndResourcesAreReported) {
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    // A missing file and an unknown resource name both throw EQvGDIError rather than reading
    // nothing.
    EXPECT_THROW(reader.LoadFromFile(QStringLiteral("/nonexistent/drawing.svg")), EQvGDIError);
    EXPECT_THROW(reader.LoadFromResource(QStringLiteral("NoSuchTemplate")), EQvGDIError);
}

} // namespace
