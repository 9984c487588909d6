/*
 * Paints small SVG drawings through TQvGDIPaintObjects and checks the result in one of two ways.
 * Some tests paint on a real QImage through TQvGDIFmx and read pixels against a blue background.
 * Others paint through LineRecordingGDI, which keeps each drawing call with its coordinates and
 * colours. Drawings are read by TQvGDIReadSVG into a TQvGDIManager and painted over a 200 by 200
 * area. Some tests instead add controls directly to the root drawing and paint that single object.
 */
#include "RecordingGDI.h"

#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Lines come on top of what RecordingGDI keeps.
class LineRecordingGDI : public RecordingGDI {
  public:
    // Width and colour are copied when the call is made, so later changes to the stroke do not
    // alter what was recorded.
    struct LineCall {
        float x1, y1, x2, y2, width;
        TQvGDIColor color;
    };
    // Records each line instead of drawing it, with the stroke width and colour current at that
    // call.
    void Line(float AX1, float AY1, float AX2, float AY2) override {
        lines.push_back({AX1, AY1, AX2, AY2, FStroke->Width, FStroke->Color});
    }
    std::vector<LineCall> lines;
};

QByteArray svgDoc(const char* body) {
    // The qv prefix is declared so extension elements such as qv:control are read in the control
    // test.
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:qv=\"http://www.quorvel.com/qv\" width=\"200\" height=\"200\">") +
           body + "</svg>";
}

void load(TQvGDIManager& manager, const char* body) {
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(svgDoc(body));
}

QImage paint(const char* body) {
    TQvGDIManager manager;
    load(manager, body);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    // Filled blue first, so any pixel the painter leaves alone reads 0x0000FF once alpha is masked
    // off.
    image.fill(Qt::blue);
    {
        // Kept in an inner block so the canvas and painter are both gone before the image is
        // returned.
        TQvGDIFmx gdi(&image);
        TQvGDIPaintObjects painter(&gdi);
        painter.Paint(0, 0, 200, 200, &manager, false, false);
    }
    return image;
}

// Reads and paints in one step, leaving the manager with the caller, who may change objects and
// paint again.
void record(LineRecordingGDI& gdi, TQvGDIManager& manager, const char* body) {
    load(manager, body);
    TQvGDIPaintObjects painter(&gdi);
    painter.Paint(0, 0, 200, 200, &manager, false, false);
}

} // namespace

TEST(QvGDIPaintObjects, FillsFollowOwnThenGroupThenBlack) {
    struct Case {
        const char* body;
        QRgb inside;
        int edgeX; // the outline's pixel column, or the first one fully inside
        QRgb edge;
    };
    // Each rect spans 10 to 110, so 60, 60 is inside and 150, 150 must stay blue; with a white
    // outline, column 10 shows the outline, otherwise column 11 is the first one fully covered by
    // fill.
    const Case cases[] = {
        // Own fill and a white outline.
        {"<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\" stroke=\"white\" fill=\"#f3ffec\"/>",
         qRgb(0xf3, 0xff, 0xec), 10, qRgb(255, 255, 255)},
        // Inherited group fill, no outline: the fill reaches the edge.
        {"<g fill=\"red\"><rect x=\"10\" y=\"10\" width=\"100\" height=\"100\"/></g>",
         qRgb(255, 0, 0), 11, qRgb(255, 0, 0)},
        // No fill anywhere: black.
        {"<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\"/>", qRgb(0, 0, 0), 11, qRgb(0, 0, 0)},
        // "none" paints nothing.
        {"<rect x=\"10\" y=\"10\" width=\"100\" height=\"100\" fill=\"none\"/>", qRgb(0, 0, 255),
         11, qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        const QImage image = paint(c.body);
        // Masking with 0xFFFFFF drops the alpha byte, so only the colour is compared.
        EXPECT_EQ(image.pixel(60, 60) & 0xFFFFFF, c.inside & 0xFFFFFF) << c.body;
        // Coordinates sit half a pixel in, so a one-unit outline covers pixel 10.
        EXPECT_EQ(image.pixel(c.edgeX, 60) & 0xFFFFFF, c.edge & 0xFFFFFF) << c.body;
        EXPECT_EQ(image.pixel(150, 150) & 0xFFFFFF, 0x0000FFu) << c.body;
    }
}

TEST(QvGDIPaintObjects, TextAnchorsAndLines) {
    LineRecordingGDI gdi;
    TQvGDIManager manager;
    // The first text lies at 630, 630, outside the 200 by 200 area, yet its call is still recorded
    // at that position.
    record(gdi, manager,
           "<text x=\"630\" y=\"630\" font-size=\"150\" fill=\"black\" text-anchor=\"middle\" "
           "vertical-align=\"baseline\">Mitt</text>"
           "<text id=\"two\" x=\"10\" y=\"20\" font-size=\"10\">A</text>");
    // The reader folds line breaks into blanks; documents set them afterwards.
    manager.ObjSetText(QStringLiteral("two"), QStringLiteral("A\r\nB"));
    // Drops the calls of the paint inside record, so only the paint after the text change is
    // counted.
    gdi.calls.clear();
    TQvGDIPaintObjects painter(&gdi);
    painter.Paint(0, 0, 200, 200, &manager, false, false);
    const auto texts = gdi.ofKind(RecordedCall::Text);
    // Three calls: the first text, then one per line of the second, whose line break splits it in
    // two.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Mitt"));
    EXPECT_FLOAT_EQ(texts[0].x1, 630);
    EXPECT_FLOAT_EQ(texts[0].y1, 630);
    EXPECT_EQ(texts[0].hAlign, qgaCenter);
    EXPECT_EQ(texts[0].vAlign, qgvaBaseline);
    EXPECT_EQ(texts[1].text, QStringLiteral("A"));
    EXPECT_EQ(texts[2].text, QStringLiteral("B"));
    // Lines are 1.33 font sizes apart: 1.33 × 10 = 13.3.
    EXPECT_NEAR(texts[2].y1 - texts[1].y1, 13.3f, 0.01f);
}

TEST(QvGDIPaintObjects, ControlPlaceholdersPaintOnlyWhenAsked) {
    const char* body = "<qv:control id=\"edNamn\" x=\"10\" y=\"20\" width=\"100\" height=\"18\" "
                       "fill=\"silver\" value=\"TEdit\"/>";
    for (const bool paintControls : {true, false}) {
        LineRecordingGDI gdi;
        TQvGDIManager manager;
        // Set before record, because record reads and paints at once.
        manager.FPaintControls = paintControls;
        record(gdi, manager, body);
        const auto fills = gdi.ofKind(RecordedCall::Fill);
        if (paintControls) {
            ASSERT_EQ(fills.size(), 1u);
            // Silver is 0xC0C0C0; the far corner is 10 + 100 = 110 across and 20 + 18 = 38 down.
            EXPECT_EQ(fills[0].brushColor, 0xC0C0C0u);
            EXPECT_FLOAT_EQ(fills[0].x2, 110);
            EXPECT_FLOAT_EQ(fills[0].y2, 38);
        } else {
            EXPECT_TRUE(fills.empty());
        }
    }
    // Without placeholders the callback draws the field's content.
    LineRecordingGDI gdi;
    TQvGDIManager manager;
    manager.FPaintControls = false;
    load(manager, body);
    TQvGDIPaintObjects painter(&gdi);
    QStringList seen;
    // The callback receives the painter, the control object and a widget pointer; here it only
    // notes the id.
    painter.OnPaintControl = [&](TQvGDIPaintObjects&, TQvGDIControlObject* object, QWidget*) {
        seen << object->Id();
    };
    painter.Paint(0, 0, 200, 200, &manager, false, false);
    EXPECT_EQ(seen, QStringList{QStringLiteral("edNamn")});
}

TEST(QvGDIPaintObjects, CheckBoxSquareAndCross) {
    TQvGDIManager manager;
    // The box is 116 by 15 at 10, 20; the square takes the height as its side at the right end,
    // from 126 − 15 = 111 to 126 across and 20 to 35 down.
    auto* box = manager.RootSVG()->AddCtrlCheckBox(10, 20, 116, 15);
    for (const bool checked : {false, true}) {
        box->FChecked->SetAsBoolean(checked);
        LineRecordingGDI gdi;
        TQvGDIPaintObjects painter(&gdi);
        painter.Paint(box);
        const auto outlines = gdi.ofKind(RecordedCall::Outline);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_FLOAT_EQ(outlines[0].x1, 111);
        EXPECT_FLOAT_EQ(outlines[0].y1, 20);
        EXPECT_FLOAT_EQ(outlines[0].x2, 126);
        EXPECT_FLOAT_EQ(outlines[0].y2, 35);
        if (!checked) {
            EXPECT_TRUE(gdi.lines.empty());
            continue;
        }
        // A check adds two diagonals over that square, one running down to 35 and one from 126
        // back to 111, the second drawn 2 wide in colour 0.
        ASSERT_EQ(gdi.lines.size(), 2u);
        EXPECT_FLOAT_EQ(gdi.lines[0].x1, 111);
        EXPECT_FLOAT_EQ(gdi.lines[0].y2, 35);
        EXPECT_FLOAT_EQ(gdi.lines[1].x1, 126);
        EXPECT_FLOAT_EQ(gdi.lines[1].x2, 111);
        EXPECT_FLOAT_EQ(gdi.lines[1].width, 2);
        EXPECT_EQ(gdi.lines[1].color, 0u);
    }
}

TEST(QvGDIPaintObjects, BarCodesDrawOnlyWithAValue) {
    TQvGDIManager manager;
    auto* bar = manager.RootSVG()->AddCtrlBarCode(0, 0, 270, 35);
    bar->FBCType->SetAsInteger(4);
    // The empty value comes first: with no value the bar code paints no fill, and in neither case
    // does it paint text.
    for (const QString& value : {QString(), QStringLiteral("123")}) {
        bar->FValue->SetAsString(value);
        LineRecordingGDI gdi;
        TQvGDIPaintObjects painter(&gdi);
        painter.Paint(bar);
        EXPECT_EQ(gdi.ofKind(RecordedCall::Fill).empty(), value.isEmpty()) << value.toStdString();
        EXPECT_TRUE(gdi.ofKind(RecordedCall::Text).empty());
    }
}

TEST(QvGDIPaintObjects, ScaleIsClamped) {
    LineRecordingGDI gdi;
    TQvGDIPaintObjects painter(&gdi);
    // Pairs of given and kept scale: above 10000 it stops at 10000, below zero it becomes 0, and
    // in between it stays.
    const std::pair<float, float> cases[] = {{20000, 10000}, {-1, 0}, {2.5f, 2.5f}};
    for (const auto& [given, kept] : cases) {
        painter.SetScale(given);
        EXPECT_FLOAT_EQ(painter.Scale(), kept);
    }
}

TEST(QvGDIPaintObjects, ButtLineIsShortenedOnTheCanvas) {
    const QImage image =
        paint("<line x1=\"0\" y1=\"10\" x2=\"100\" y2=\"10\" stroke=\"black\" stroke-width=\"3\"/>");
    // Flat caps: nothing beyond x 100 even though the canvas draws square ends.
    EXPECT_EQ(image.pixel(50, 10) & 0xFFFFFF, 0u);
    // Pixel 102 lies past the line's end at x 100 and must keep the blue background.
    EXPECT_EQ(image.pixel(102, 10) & 0xFFFFFF, 0x0000FFu);
}

TEST(QvGDIPaintObjects, SpansInheritFromTheirTextNotFromTheSpanBefore) {
    LineRecordingGDI gdi;
    TQvGDIManager manager;
    record(gdi, manager,
           "<text x=\"10\" y=\"50\" font-size=\"10\" fill=\"green\">Vikt "
           "<tspan fill=\"red\" font-weight=\"bold\">120<tspan>kg</tspan></tspan>"
           "<tspan> netto</tspan></text>");
    const auto texts = gdi.ofKind(RecordedCall::Text);
    // Four calls: the text's own characters, the red span, its nested span and the last span.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].brushColor, 0xFF0000u);
    EXPECT_EQ(texts[2].brushColor, 0xFF0000u) << "a nested span inherits from its span";
    EXPECT_EQ(texts[3].text, QStringLiteral(" netto"));
    EXPECT_EQ(texts[3].brushColor, 0x008000u) << "the next span inherits from the text";
    // After painting, the canvas font is not bold, so the first span's bold does not stay set on
    // the canvas.
    EXPECT_FALSE(gdi.FFont->Bold());
}

TEST(QvGDIPaintObjects, NestedDrawingsStartAtTheirPlace) {
    // With or without a view box, a nested drawing's origin is its x, y.
    for (const char* viewBox : {"", " viewBox=\"0 0 40 40\""}) {
        // The nested drawing is 40 units square at 100, 50, and the view box maps 40 onto 40, so
        // both variants put the red rect at 100..140 by 50..90, which holds 120, 70 but not 20,
        // 20.
        const QByteArray body = QByteArray("<svg x=\"100\" y=\"50\" width=\"40\" height=\"40\"") +
                                viewBox + "><rect x=\"0\" y=\"0\" width=\"40\" height=\"40\" "
                                          "fill=\"red\"/></svg>";
        const QImage image = paint(body.constData());
        EXPECT_EQ(image.pixel(120, 70) & 0xFFFFFF, 0xFF0000u) << viewBox;
        EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, 0x0000FFu) << viewBox;
    }
}

TEST(QvGDIPaintObjects, PolylinesEndAsTheirCapsSay) {
    struct Case {
        const char* cap;
        QRgb pastTheEnd;
    } const cases[] = {
        {"butt", qRgb(0, 0, 255)},
        {"square", qRgb(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // The stroke is 10 wide and starts at x 20; a square cap reaches half the width further,
        // to 15, turning pixel 17 black, while a butt cap ends at 20 and leaves it blue.
        const QByteArray body =
            QByteArray("<polyline points=\"20,100 100,100 100,180\" fill=\"none\" stroke=\"black\" "
                       "stroke-width=\"10\" stroke-linecap=\"") +
            c.cap + "\"/>";
        const QImage image = paint(body.constData());
        EXPECT_EQ(image.pixel(60, 100) & 0xFFFFFF, 0u) << c.cap;
        EXPECT_EQ(image.pixel(17, 100) & 0xFFFFFF, c.pastTheEnd & 0xFFFFFF) << c.cap;
    }
}
