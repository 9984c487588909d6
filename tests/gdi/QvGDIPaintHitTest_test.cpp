
/*
 * Checks the hit tester that finds which drawn objects lie under a canvas point. Each test reads
 * an SVG text into a manager through HitFixture, calls HitTest with a point, an area size and an
 * offset, and then reads back the hit count, the hit list and the selected object. The tester
 * keeps its last hits and selection between calls. The rotation test depends on this: calling
 * again with rotation set steps the selection down through the same stack of objects.
 */
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintHitTest.h"
#include "QvGDIReadSVG.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>

namespace {

// A drawing of 200 x 200 units (or its view box) with the test's objects.
QByteArray svgDoc(const char* body, const char* viewBox = nullptr) {
    QByteArray doc("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\"");
    // Without a view box, drawing units are canvas units; with one, such as 0 0 100 100 on this
    // 200-unit drawing, every length is doubled, as the view box test below expects.
    if (viewBox)
        doc += QByteArray(" viewBox=\"") + viewBox + "\"";
    return doc + ">" + body + "</svg>";
}

// A manager with a drawing and a hit tester over a canvas of its own, as the
// view control keeps them.
class HitFixture {
  public:
    // The reader is a local that only fills the manager; the manager outlives it and holds the
    // objects for every later HitTest.
    explicit HitFixture(const QByteArray& ADoc) {
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromBytes(ADoc);
    }
    // Always a 200 by 200 area with zero offset, the size svgDoc gives the drawing, so test points
    // are drawing units unless a view box or scale changes them.
    int At(float AX, float AY, bool ARotate = false) {
        return hits.HitTest(&manager, ARotate, AX, AY, 200, 200, 0, 0);
    }
    QString Selected() const {
        // A null QString when nothing is selected; it compares equal to QString::fromLatin1 of "",
        // so an empty expected id in the cases means no selection.
        const TQvGDIObject* object = hits.SelectedObject();
        return object ? object->Id() : QString();
    }
    QStringList Ids() const {
        QStringList ids;
        // Hits() runs topmost first, as the rotation test shows.
        for (const TQvGDIPaintHit& hit : hits.Hits())
            ids << hit.Object->Id();
        return ids;
    }

    // Members are built in declaration order: the canvas must exist before the painter takes its
    // address, and the painter before the hit tester takes its address.
    TQvGDIManager manager;
    // No test reads pixels here, so one pixel is enough; the canvas only backs the painter that
    // the hit tester is built over.
    QImage canvas{1, 1, QImage::Format_ARGB32_Premultiplied};
    TQvGDIFmx gdi{&canvas};
    TQvGDIPaintHitTest hits{&gdi};
};

// One point tried against a drawing with one object; expected names the id that must end up
// selected.
struct PointCase {
    const char* what;
    const char* body;
    float x, y;
    const char* expected; // the selected object's id, "" for none
};

} // namespace

TEST(QvGDIPaintHitTest, PointsAgainstShapes) {
    const char* rect = "<rect id=\"r\" x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"none\"/>";
    const char* thinLine =
        "<line id=\"l\" x1=\"10\" y1=\"100\" x2=\"190\" y2=\"100\" stroke=\"black\"/>";
    // Width 12 covers y 94 to 106 around the line at 100, so 105 hits; the thin line is hit at
    // 101.5 through its tolerance but not at 105, and 196 lies 6 beyond the end at 190.
    const char* wideLine = "<line id=\"l\" x1=\"10\" y1=\"100\" x2=\"190\" y2=\"100\" "
                           "stroke=\"black\" stroke-width=\"12\"/>";
    // With no stroke attribute nothing is drawn, so even half a unit off the line finds nothing.
    const char* unstrokedLine = "<line id=\"l\" x1=\"10\" y1=\"100\" x2=\"190\" y2=\"100\"/>";
    // The slanted edge runs along x + y = 110, so 20, 20 (sum 40) is inside, while 90, 90 (sum
    // 180) is outside yet within the 10 to 100 box.
    const char* triangle = "<polygon id=\"p\" points=\"10,10 100,10 10,100\"/>";
    // An open polyline counts only along its stroke: 30, 30 is inside the corner it outlines but
    // on no edge, and 50, 10.5 is half a unit from the top edge.
    const char* openTriangle =
        "<polyline id=\"p\" points=\"10,10 100,10 10,100\" stroke=\"black\" fill=\"none\"/>";
    // Radius 30 around 100, 100: the point 100, 125 is 25 from the centre and inside, while 75, 75
    // is about 35.4 away, outside the circle but inside its 70 to 130 box.
    const char* circle = "<circle id=\"c\" cx=\"100\" cy=\"100\" r=\"30\"/>";
    // The baseline is at y 50 and the letters rise above it, so 30, 45 is on them and 30, 70 lies
    // 20 below the baseline.
    const char* startText = "<text id=\"t\" x=\"20\" y=\"50\" font-family=\"Arial\" "
                            "font-size=\"20\" vertical-align=\"baseline\">Hello world</text>";
    // Anchored at its end, the text runs leftwards from x 180, so 170, 45 is on it and 25, 45 lies
    // before it starts.
    const char* endText = "<text id=\"t\" x=\"180\" y=\"50\" font-family=\"Arial\" font-size=\"20\" "
                          "text-anchor=\"end\" vertical-align=\"baseline\">Hello world</text>";
    // Groups move their children only through view boxes and uses.
    const char* nested = "<svg x=\"100\" y=\"100\" width=\"50\" height=\"50\" viewBox=\"0 0 25 25\">"
                         "<rect id=\"r\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></svg>";
    const char* hidden = "<rect id=\"r\" x=\"10\" y=\"10\" width=\"50\" height=\"30\" "
                         "visibility=\"hidden\"/>";
    // Visibility set on the group hides its child as well.
    const char* hiddenGroup = "<g visibility=\"hidden\"><rect id=\"r\" x=\"10\" y=\"10\" "
                              "width=\"50\" height=\"30\"/></g>";
    // The rect in defs is only a template: the use places it at 150, 150, so a hit there selects
    // the use's id, and the template's own place at 10, 10 is empty.
    const char* used = "<defs><rect id=\"tpl\" x=\"0\" y=\"0\" width=\"20\" height=\"20\"/></defs>"
                       "<use id=\"u\" href=\"#tpl\" x=\"150\" y=\"150\"/>";
    // The nested drawing sits at 100, 100 and maps 25 view-box units onto 50, doubling lengths:
    // its 10-unit rect covers 100 to 120, so 115, 115 hits and 105, 125 lies 5 below it.
    const PointCase cases[] = {
        {"inside a rect without fill", rect, 30, 20, "r"},
        {"beside a rect", rect, 70, 20, ""},
        {"a thin line within its tolerance", thinLine, 100, 101.5f, "l"},
        {"a thin line beyond its tolerance", thinLine, 100, 105, ""},
        {"a wide line across its width", wideLine, 100, 105, "l"},
        {"past the end of a line", wideLine, 196, 100, ""},
        {"a line without stroke draws nothing to hit", unstrokedLine, 100, 100.5f, ""},
        {"inside a polygon", triangle, 20, 20, "p"},
        {"outside a polygon, inside its box", triangle, 90, 90, ""},
        {"inside an open polyline is not on it", openTriangle, 30, 30, ""},
        {"on an open polyline's edge", openTriangle, 50, 10.5f, "p"},
        {"inside a circle", circle, 100, 125, "c"},
        {"in a circle's box corner", circle, 75, 75, ""},
        {"on a text's letters, left anchored", startText, 30, 45, "t"},
        {"below a text's line", startText, 30, 70, ""},
        {"right of a left-anchored text", startText, 190, 45, ""},
        {"on a right-anchored text", endText, 170, 45, "t"},
        {"left of a right-anchored text", endText, 25, 45, ""},
        {"inside a rect placed and doubled by a nested view box", nested, 115, 115, "r"},
        {"past the doubled rect", nested, 105, 125, ""},
        {"where the rect would be without its view box", nested, 5, 5, ""},
        {"a hidden rect", hidden, 30, 20, ""},
        {"a rect in a hidden group", hiddenGroup, 30, 20, ""},
        {"what a use shows is the use", used, 160, 160, "u"},
        {"the use's template itself is not shown", used, 10, 10, ""},
    };
    for (const PointCase& c : cases) {
        // A fresh fixture per case, so a selection left by one case cannot carry into the next.
        HitFixture f(svgDoc(c.body));
        f.At(c.x, c.y);
        EXPECT_EQ(f.Selected(), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST(QvGDIPaintHitTest, EveryLineOfAMultiLineTextIsHit) {
    HitFixture f(svgDoc("<text id=\"t\" x=\"20\" y=\"50\" font-family=\"Arial\" font-size=\"20\" "
                        "vertical-align=\"baseline\">one</text>"));
    // The text is replaced after reading by two lines split by CR LF.
    f.manager.ObjSetText(QStringLiteral("t"), QStringLiteral("Hello\r\nworld"));
    EXPECT_EQ(f.At(30, 45), 1);
    // The second line lies 1.33 x 20 units lower.
    EXPECT_EQ(f.At(30, 45 + 26.6f), 1);
    // A third line would start 53.2 below the first, but the text has only two, so nothing is hit
    // there.
    EXPECT_EQ(f.At(30, 45 + 2 * 26.6f), 0);
}

TEST(QvGDIPaintHitTest, ViewBoxesAndScaleMapTheCanvasPoint) {
    const char* rect = "<rect id=\"r\" x=\"10\" y=\"10\" width=\"10\" height=\"10\"/>";
    struct Case {
        const char* viewBox;
        float scale;
        float x, y;
        const char* expected;
    } const cases[] = {
        {nullptr, 1, 15, 15, "r"},
        {"0 0 100 100", 1, 30, 30, "r"},  // doubled by the view box
        {"0 0 100 100", 1, 15, 15, ""},
        {"10 10 100 100", 1, 5, 5, "r"},  // the view box origin lands on the canvas origin
        {nullptr, 3, 45, 45, "r"},        // the painter's scale
        {nullptr, 3, 15, 15, ""},
    };
    // The rect spans 10 to 20: view box 0 0 100 100 doubles it to 20..40 (30 hits, 15 misses), 10
    // 10 100 100 also shifts it to 0..20 (5 hits), and scale 3 stretches it to 30..60 (45 hits, 15
    // misses).
    for (const Case& c : cases) {
        HitFixture f(svgDoc(rect, c.viewBox));
        // The scale is set before the hit test, since it changes how the canvas point maps back
        // into the drawing.
        f.hits.SetScale(c.scale);
        f.At(c.x, c.y);
        EXPECT_EQ(f.Selected(), QString::fromLatin1(c.expected))
            << (c.viewBox ? c.viewBox : "no view box") << " scale " << c.scale;
    }
}

TEST(QvGDIPaintHitTest, TopMostComesFirstAndRotatingWalksDown) {
    HitFixture f(svgDoc("<rect id=\"below\" x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>"
                        "<g><rect id=\"middle\" x=\"20\" y=\"20\" width=\"60\" height=\"60\"/></g>"
                        "<circle id=\"top\" cx=\"50\" cy=\"50\" r=\"10\"/>"));
    // All three cover 50, 50: the circle spans 40 to 60, the grouped rect 20 to 80, the lower rect
    // 0 to 100.
    ASSERT_EQ(f.At(50, 50), 3);
    // Later elements lie on top, so the list runs in reverse drawing order; the group does not
    // hide the rect inside it.
    EXPECT_EQ(f.Ids(), QStringList({"top", "middle", "below"}));
    EXPECT_EQ(f.Selected(), "top");
    EXPECT_TRUE(f.hits.Hits().front().Selected);

    // The same place again without rotating keeps the selection.
    f.At(50, 50);
    EXPECT_EQ(f.Selected(), "top");
    // The point moves by a unit, but the same three objects lie under it, so rotating steps one
    // down; after the bottom one it wraps back to the top.
    f.At(51, 50, true);
    EXPECT_EQ(f.Selected(), "middle");
    f.At(50, 51, true);
    EXPECT_EQ(f.Selected(), "below");
    f.At(50, 50, true);
    EXPECT_EQ(f.Selected(), "top");

    // Other objects under the point start again at the top.
    f.At(30, 30, true);
    EXPECT_EQ(f.Ids(), QStringList({"middle", "below"}));
    EXPECT_EQ(f.Selected(), "middle");

    // No object under the point clears the selection along with the list.
    EXPECT_EQ(f.At(150, 150), 0);
    EXPECT_EQ(f.hits.Selected(), nullptr);
}

TEST(QvGDIPaintHitTest, HitBoxesAreOnTheCanvas) {
    HitFixture f(svgDoc("<defs><rect id=\"r\" x=\"10\" y=\"10\" width=\"40\" height=\"30\"/>"
                        "</defs><use id=\"u\" href=\"#r\" x=\"50\" y=\"20\"/>"
                        "<rect id=\"far\" x=\"150\" y=\"150\" width=\"100\" height=\"100\"/>"));
    // The use moves the template rect at 10, 10 by 50, 20, so its box runs from 60, 30 to 100, 60,
    // and 70, 40 is inside.
    ASSERT_EQ(f.At(70, 40), 1);
    const TQvGDIPaintHit& hit = f.hits.Hits().front();
    // Half a unit: one-unit lines are drawn on pixel centres.
    EXPECT_FLOAT_EQ(hit.X1, 60.5f);
    EXPECT_FLOAT_EQ(hit.Y1, 30.5f);
    EXPECT_FLOAT_EQ(hit.X2, 100.5f);
    EXPECT_FLOAT_EQ(hit.Y2, 60.5f);
    EXPECT_TRUE(hit.Visible);

    // Shown in a smaller area, the far rect lies partly outside it; hit
    // where the area ends it is still visible, hit outside it is not.
    EXPECT_EQ(f.hits.HitTest(&f.manager, false, 160, 160, 100, 100, 0, 0), 1);
    EXPECT_FALSE(f.hits.Hits().front().Visible);
    EXPECT_EQ(f.hits.HitTest(&f.manager, false, 160, 160, 160, 160, 0, 0), 1);
    EXPECT_TRUE(f.hits.Hits().front().Visible);
}

TEST(QvGDIPaintHitTest, OnlyTaggedSkipsObjectsWithoutMouseTexts) {
    HitFixture f(svgDoc("<g><rect id=\"tagged\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" "
                        "onmousedown=\"lumLighten\"/></g>"
                        "<rect id=\"plain\" x=\"20\" y=\"20\" width=\"60\" height=\"60\"/>"));
    f.At(50, 50);
    EXPECT_EQ(f.Selected(), "plain");
    // FOnlyTagged is a public flag read by the next HitTest; with it set, the plain rect on top is
    // passed over and only the rect with onmousedown counts.
    f.hits.FOnlyTagged = true;
    EXPECT_EQ(f.At(50, 50), 1);
    EXPECT_EQ(f.Selected(), "tagged");
}

TEST(QvGDIPaintHitTest, TheDrawingOffsetOnTheCanvasMovesTheTargets) {
    HitFixture f(svgDoc("<rect id=\"r\" x=\"10\" y=\"10\" width=\"10\" height=\"10\"/>"));
    // The expectations fit the seventh argument offsetting y and the eighth x: 115 − 100 = 15 and
    // 65 − 50 = 15 land in the rect at 10 to 20, while 15, 15 maps to negative coordinates and
    // hits nothing.
    EXPECT_EQ(f.hits.HitTest(&f.manager, false, 115, 65, 200, 200, 50, 100), 1);
    EXPECT_EQ(f.hits.HitTest(&f.manager, false, 15, 15, 200, 200, 50, 100), 0);
}
