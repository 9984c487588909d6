// The QPainter adapter checked on the pixels it leaves in a QImage.
#include "QvGDIFmx.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr TQvGDIColor Black = 0x000000;
constexpr TQvGDIColor Red = 0xFF0000;
constexpr TQvGDIColor Blue = 0x0000FF;

class QvGDIFmxTest : public ::testing::Test {
  protected:
    // Each test starts on a white image; the adapter paints directly into this image.
    void SetUp() override {
        image = QImage(200, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
    }
    // An adapter without the half-unit shift, so edges fall on pixel borders.
    std::unique_ptr<TQvGDIFmx> crisp() {
        auto gdi = std::make_unique<TQvGDIFmx>(&image);
        gdi->FMatrixDrawing->Identity();
        return gdi;
    }
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    bool isWhite(int x, int y) const { return at(x, y) == qRgb(255, 255, 255); }
    // Dark with a tolerance, since anti-aliased edges are not exactly black.
    bool isDark(int x, int y) const { return qGray(at(x, y)) < 40; }

    QImage image;
};

TEST_F(QvGDIFmxTest, FillsFirstThenOutlines) {
    {
        auto gdi = crisp();
        gdi->SetBrush(Red, 1);
        gdi->SetStroke(Blue, 4);
        gdi->FillRectangle(20, 20, 80, 80);
    }
    EXPECT_EQ(at(50, 50), qRgb(255, 0, 0));
    // A 4-unit stroke centred on the edge covers 18 to 22 and 78 to 82, so (50, 81) is blue and
    // (50, 83) still white.
    EXPECT_EQ(at(20, 50), qRgb(0, 0, 255)); // the outline lies over the fill's edge
    EXPECT_EQ(at(50, 81), qRgb(0, 0, 255));
    EXPECT_TRUE(isWhite(50, 83));
}

TEST_F(QvGDIFmxTest, DefaultBrushIsSolidBlackAndClearedPaintsNothing) {
    {
        auto gdi = crisp();
        gdi->ClearStroke();
        gdi->FillRectangle(10, 10, 30, 30);
        gdi->ClearBrush();
        gdi->FillRectangle(40, 10, 60, 30);
    }
    // No brush was set, so the first fill is solid black; after ClearBrush the second fill paints
    // nothing.
    EXPECT_EQ(at(20, 20), qRgb(0, 0, 0));
    EXPECT_TRUE(isWhite(50, 20));
}

TEST_F(QvGDIFmxTest, BrushOpacityIsAppliedToTheOpaqueColour) {
    {
        auto gdi = crisp();
        gdi->ClearStroke();
        gdi->SetBrush(Black, 0.5f);
        gdi->FillEllipse(10, 10, 50, 50);
    }
    // Black at opacity 0.5 over white gives grey near 128.
    EXPECT_NEAR(qGray(at(30, 30)), 128, 3);
}

TEST_F(QvGDIFmxTest, LineEndsFollowTheCap) {
    struct Case {
        TQvGDILineCap cap;
        bool pastTheEnd; // pixel column 101 painted
    } cases[] = {{qglcFlat, false}, {qglcSquare, true}, {qglcRound, true}};
    for (const Case& c : cases) {
        image.fill(Qt::white);
        {
            auto gdi = crisp();
            gdi->SetStroke(Black, 3);
            // A 3-unit line from 10 to 100: flat caps stop at the end points, square and round
            // ones extend 1.5 units past them into columns 9 and 100.
            gdi->FStroke->StartCap = gdi->FStroke->EndCap = c.cap;
            gdi->Line(10, 10, 100, 10);
        }
        EXPECT_TRUE(isDark(99, 10)) << int(c.cap);
        EXPECT_TRUE(isDark(10, 10)) << int(c.cap);
        EXPECT_EQ(!isWhite(100, 10), c.pastTheEnd) << int(c.cap);
        EXPECT_EQ(!isWhite(9, 10), c.pastTheEnd) << int(c.cap);
    }
}

TEST_F(QvGDIFmxTest, NoStrokeDrawsNoLine) {
    {
        auto gdi = crisp();
        gdi->ClearStroke();
        gdi->Line(0, 10, 100, 10);
    }
    EXPECT_TRUE(isWhite(50, 10));
}

// QPainter measures dash patterns in pen widths; at width 2 an unconverted {8, 4} would give
// 16-unit dashes, and pixel 13 would not be dark.
TEST_F(QvGDIFmxTest, DashLengthsStayInUserUnits) {
    {
        auto gdi = crisp();
        gdi->SetStroke(Black, 2);
        gdi->FStroke->Dashes = {8, 4};
        gdi->FStroke->DashesSet = true;
        gdi->Line(0, 10, 48, 10);
    }
    // Dashes 0-8, 12-20, 24-32 ...; gaps 8-12, 20-24.
    for (int x : {1, 7, 13, 19, 25})
        EXPECT_TRUE(isDark(x, 10)) << x;
    for (int x : {9, 10, 21, 22})
        EXPECT_TRUE(isWhite(x, 10)) << x;
}

TEST_F(QvGDIFmxTest, NewAdapterPutsUnitLinesOnPixelCentres) {
    {
        TQvGDIFmx gdi(&image);
        gdi.SetStroke(Black, 1);
        gdi.Line(0, 10, 60, 10);
    }
    // The default 0.5 shift centres a 1-unit line at 10 on row 10, covering it fully.
    EXPECT_EQ(at(30, 10), qRgb(0, 0, 0)); // one full pixel row ...
    EXPECT_TRUE(isWhite(30, 9));
    EXPECT_TRUE(isWhite(30, 11));
    image.fill(Qt::white);
    {
        auto gdi = crisp();
        gdi->SetStroke(Black, 1);
        gdi->Line(0, 10, 60, 10);
    }
    // Without the shift the line is centred on the border between rows 9 and 10, half covering
    // each.
    EXPECT_NEAR(qGray(at(30, 10)), 128, 8); // ... against two half-covered rows
    EXPECT_NEAR(qGray(at(30, 9)), 128, 8);
    // In print one full row again, as printers and PDF readers set it.
    image.fill(Qt::white);
    {
        auto gdi = crisp();
        gdi->FIsPrinting = true;
        gdi->SetStroke(Black, 1);
        gdi->Line(0, 10, 60, 10);
    }
    EXPECT_EQ(at(30, 10), qRgb(0, 0, 0));
    EXPECT_TRUE(isWhite(30, 9));
    EXPECT_TRUE(isWhite(30, 11));
}

TEST_F(QvGDIFmxTest, MatrixOperationsActInLocalCoordinates) {
    TQvGDIFmx gdi(&image);
    TQvGDIMatrixAbs& matrix = *gdi.FMatrixDrawing;
    // A new adapter starts with the half-unit translation in its drawing matrix.
    EXPECT_EQ(matrix.Transform(), QTransform::fromTranslate(0.5, 0.5));
    matrix.Push();
    matrix.Translate(10, 0);
    matrix.Scale(2, 3);
    // Operations apply in local coordinates: (1, 1) is scaled to (2, 3), then translated by 10 in
    // x and by the 0.5 shift: (12.5, 3.5).
    EXPECT_EQ(matrix.Transform().map(QPointF(1, 1)), QPointF(12.5, 3.5));
    EXPECT_FLOAT_EQ(matrix.ScaleX(), 2);
    EXPECT_FLOAT_EQ(matrix.ScaleY(), 3);
    matrix.Pop();
    EXPECT_EQ(matrix.Transform(), QTransform::fromTranslate(0.5, 0.5));
    // Identity removes even the half-unit shift, while Clear restores the start matrix with it.
    matrix.Identity();
    EXPECT_TRUE(matrix.Transform().isIdentity());
    matrix.Translate(7, 7);
    matrix.Clear();
    EXPECT_EQ(matrix.Transform(), QTransform::fromTranslate(0.5, 0.5));
    EXPECT_EQ(gdi.Canvas()->worldTransform(), matrix.Transform()); // the canvas holds it
}

TEST_F(QvGDIFmxTest, ClipRectanglesNestAndEnd) {
    {
        auto gdi = crisp();
        gdi->ClearStroke();
        gdi->BeginClipRect(10, 10, 60, 60);
        // The inner clip intersects the outer one, so the black fill covers only 30 to 60.
        gdi->BeginClipRect(30, 30, 90, 90);
        gdi->FillRectangle(0, 0, 100, 100);
        gdi->EndClipRect();
        gdi->SetBrush(Red, 1);
        // After the first EndClipRect only the outer clip is left: red covers 10 to 60 and paints
        // over the black.
        gdi->FillRectangle(0, 0, 100, 100);
        gdi->EndClipRect();
        gdi->SetBrush(Blue, 1);
        gdi->FillRectangle(150, 0, 160, 10);
    }
    EXPECT_EQ(at(45, 45), qRgb(255, 0, 0)); // black, then red within the outer clip
    EXPECT_EQ(at(15, 15), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(70, 70)); // outside the outer clip
    EXPECT_TRUE(isWhite(5, 5));
    EXPECT_EQ(at(155, 5), qRgb(0, 0, 255)); // no clip after the last end
}

TEST_F(QvGDIFmxTest, BitmapsWithOpacity) {
    QImage red(10, 10, QImage::Format_ARGB32);
    red.fill(Qt::red);
    {
        auto gdi = crisp();
        gdi->DrawBitmap(red, 0, 0, 20, 20, 0.5f);
        gdi->DrawBitmap(red, 40, 0, 20, 20);
        // A null image draws nothing and raises nothing.
        gdi->DrawBitmap(QImage(), 80, 0, 20, 20);
    }
    // Red at opacity 0.5 over white keeps red at 255 and halves green and blue.
    EXPECT_NEAR(qGreen(at(10, 10)), 128, 3);
    EXPECT_EQ(qRed(at(10, 10)), 255);
    EXPECT_EQ(at(50, 10), qRgb(255, 0, 0));
    EXPECT_TRUE(isWhite(90, 10));
}

TEST_F(QvGDIFmxTest, LinearGradientRunsAcrossTheObjectBox) {
    {
        auto gdi = crisp();
        gdi->ClearStroke();
        // The gradient vector 0,0 to 1,0 is in object-box units, mapped by SetGradient onto the
        // 100 x 20 box, so red sits at the left edge and blue at the right.
        gdi->AddLinearGradient({{Red, 1, 0}, {Blue, 1, 1}}, 0, 0, 1, 0);
        gdi->SetGradient(0, 0, 100, 20, true, true);
        gdi->FillRectangle(0, 0, 100, 20);
        // Without stops the brush stays as it was.
        gdi->AddLinearGradient({}, 0, 0, 1, 0);
        gdi->SetBrush(Black, 1);
        gdi->SetGradient(0, 40, 100, 60, true, true);
        gdi->FillRectangle(0, 40, 100, 60);
    }
    EXPECT_GT(qRed(at(2, 10)), 240);
    EXPECT_GT(qBlue(at(97, 10)), 240);
    EXPECT_EQ(at(50, 50), qRgb(0, 0, 0));
}

TEST_F(QvGDIFmxTest, BaselineTextIsCentredOnItsAnchor) {
    image = QImage(1300, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        auto gdi = crisp();
        gdi->FFont->Size = 150;
        gdi->SetFont();
        gdi->SetBrush(Black, 1);
        gdi->FTextHAlign = qgaCenter;
        gdi->FTextVAlign = qgvaBaseline;
        // Centred horizontally on x 630 with the baseline at y 630.
        gdi->TextOut_(630, 630, QStringLiteral("HH"));
        // The layout ends 0.23 x size below the anchor.
        EXPECT_NEAR(gdi->LastTextHeight(), 1.15 * 150, 15);
    }
    int left = image.width(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isDark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_NEAR((left + right) / 2.0, 630, 3);
    // The ink's horizontal middle lies on the anchor.
    EXPECT_NEAR(bottom, 630, 5); // "H" has no descender: its ink ends on the baseline
}

TEST_F(QvGDIFmxTest, TextAnchorsPlaceTheTextAroundThePoint) {
    struct Case {
        TQvGDIAlign h;
        TQvGDIVertAlign v;
        bool rightOfX, belowY; // where the ink lies relative to the anchor
    } cases[] = {
        {qgaLeading, qgvaLeading, true, true},
        {qgaTrailing, qgvaTrailing, false, false},
    };
    for (const Case& c : cases) {
        image.fill(Qt::white);
        {
            auto gdi = crisp();
            gdi->FFont->Size = 20;
            gdi->SetFont();
            gdi->FTextHAlign = c.h;
            gdi->FTextVAlign = c.v;
            // Leading/leading puts all ink right of and below the anchor, trailing/trailing all of
            // it left of and above.
            gdi->TextOut_(100, 60, QStringLiteral("Xy"));
        }
        bool inkRight = false, inkLeft = false, inkBelow = false, inkAbove = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!isWhite(x, y)) {
                    (x >= 100 ? inkRight : inkLeft) = true;
                    (y >= 60 ? inkBelow : inkAbove) = true;
                }
        EXPECT_EQ(inkRight, c.rightOfX);
        EXPECT_EQ(inkLeft, !c.rightOfX);
        EXPECT_EQ(inkBelow, c.belowY);
        EXPECT_EQ(inkAbove, !c.belowY);
    }
}

TEST_F(QvGDIFmxTest, GenericFamiliesMapToInstalledFaces) {
    auto gdi = crisp();
    const std::pair<const char*, const char*> cases[] = {
        {"serif", "Times New Roman"}, {"SANS-SERIF", "Arial"}, {"Courier New", "Courier New"}};
    for (auto [given, canvas] : cases) {
        // Generic family names match without regard to case; a concrete family name is passed
        // through unchanged.
        gdi->FFont->SetName(QString::fromLatin1(given));
        gdi->SetFont();
        EXPECT_EQ(gdi->Canvas()->font().family(), QString::fromLatin1(canvas));
    }
}

TEST_F(QvGDIFmxTest, TextMetricFollowsTheFontSize) {
    auto gdi = crisp();
    // SetFont is not called: the metric reads the font size directly, with ascent equal to the
    // size and descent a third of it, 12 + 4 = 16.
    gdi->FFont->Size = 12;
    TQvGDITextMetric tm;
    gdi->GetTextMetric(tm);
    EXPECT_NEAR(tm.Height, 16, 0.01);
    EXPECT_NEAR(tm.Ascent, 12, 0.01);
    EXPECT_NEAR(tm.Descent, 4, 0.01);
    EXPECT_FLOAT_EQ(tm.UnderlinePosition, tm.Descent);
}

TEST_F(QvGDIFmxTest, TextIsSetAtItsExactSize) {
    // The canvas sets type at whole pixel sizes; 13.5 must not come out as 14.
    auto gdi = crisp();
    gdi->FFont->SetName(QStringLiteral("Arial"));
    const auto drawnWidth = [&](float ASize) {
        gdi->FFont->Size = ASize;
        gdi->SetFont();
        float width = 0, height = 0;
        gdi->TextSize(QStringLiteral("2026-12-14"), width, height);
        gdi->TextOut_(0, 50, QStringLiteral("2026-12-14"));
        EXPECT_NEAR(gdi->LastTextWidth(), width, 0.5) << ASize;
        return width;
    };
    // Whole-pixel sizes would give 14 / 27 = 0.52 and 9 / 19 = 0.47, both outside the 0.005
    // tolerance; the drawn width must also match the measured one.
    EXPECT_NEAR(drawnWidth(13.5f) / drawnWidth(27), 0.5, 0.005);
    EXPECT_NEAR(drawnWidth(9.45f) / drawnWidth(18.9f), 0.5, 0.005);
}

TEST_F(QvGDIFmxTest, ThinStrokesFillWholePixelsInPrint) {
    const struct {
        const char* name;
        float width, y;
        int row; // the one dark row
    } cases[] = {{"hairline on a border", 0.4f, 20, 20},
                 {"form rule", 0.75f, 20, 20},
                 {"unit line between rows", 1, 20.5f, 20},
                 {"thin line low in a row", 0.3f, 20.8f, 21}};
    for (const auto& c : cases) {
        image.fill(Qt::white);
        {
            auto gdi = crisp();
            // In print each thin or off-centre stroke must cover exactly one whole pixel row, with
            // the rows above and below left white.
            gdi->FIsPrinting = true;
            gdi->SetStroke(Black, c.width);
            gdi->Line(10, c.y, 100, c.y);
            gdi->ClearBrush();
            // The rectangle outline is checked the same way: its left side is one dark column at
            // 120 with white on both sides.
            gdi->FillRectangle(120, 10, 180, c.y + 40); // its outline alike
        }
        EXPECT_EQ(at(50, c.row), qRgb(0, 0, 0)) << c.name;
        EXPECT_TRUE(isWhite(50, c.row - 1)) << c.name;
        EXPECT_TRUE(isWhite(50, c.row + 1)) << c.name;
        EXPECT_TRUE(isWhite(150, c.row + 20)) << c.name; // inside the frame
        EXPECT_EQ(at(120, 30), qRgb(0, 0, 0)) << c.name;                     // its left side
        EXPECT_TRUE(isWhite(119, 30)) << c.name;
        EXPECT_TRUE(isWhite(121, 30)) << c.name;
    }
}

TEST_F(QvGDIFmxTest, HitTestsUseTheDrawingMatrix) {
    auto gdi = crisp();
    // All hit tests map shapes through this translation: the rect 0..10 lies at 100..110 and the
    // line from 0 to 100 at 100 to 200.
    gdi->FMatrixDrawing->Translate(100, 0);
    EXPECT_TRUE(gdi->HitTestRect(105, 5, 0, 0, 10, 10));
    EXPECT_FALSE(gdi->HitTestRect(5, 5, 0, 0, 10, 10));
    // The point is 1 unit off the line and still hits, though no stroke width is set.
    EXPECT_TRUE(gdi->HitTestLine(150, 11, 0, 10, 100, 10)); // within the minimum width
    EXPECT_FALSE(gdi->HitTestLine(150, 20, 0, 10, 100, 10));
    EXPECT_TRUE(gdi->HitTestCircle(100, 0, 0, 0, 5));
    EXPECT_FALSE(gdi->HitTestPolygon(100, 50, QPolygonF({{0, 0}, {10, 0}, {10, 10}})));
}

TEST_F(QvGDIFmxTest, BoundsCollectWhatWasDrawn) {
    auto gdi = crisp();
    gdi->FCalcBounds = true;
    gdi->ClearStroke();
    gdi->FillRectangle(10, 10, 20, 20);
    gdi->FMatrixDrawing->Translate(100, 0);
    gdi->FillRectangle(0, 50, 5, 60);
    // The first rect spans 10..20; the second, translated by 100, spans 100..105 in x and 50..60
    // in y; their union is x 10..105, y 10..60.
    EXPECT_EQ(gdi->FBounds, QRectF(10, 10, 95, 50));
}

} // namespace
