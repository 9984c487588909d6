// DrawBarCode as the painter uses it: geometry of the bars, the "INVALID"
// frame, empty values, wrong symbologies and the human-readable line.
#include "QvGDIBarcode.h"
#include "RecordingGDI.h"

#include <gtest/gtest.h>

namespace {

// Origin of every symbol, non-zero so that offsets from the rectangle's corner are tested.
constexpr float X = 100;
constexpr float Y = 50;

TEST(QvGDIDrawBarCode, WaybillNumberFillsTheRectangle) {
    // "12345678" in Code 39: 129 modules plus the extra blank entry.
    RecordingGDI gdi;
    gdi.SetStroke(0xFF0000, 3);
    gdi.SetBrush(0x00FF00, 0.5f);
    gdi.DrawBarCode(X, Y, 270, 35, qbct39, QStringLiteral("12345678"), false);
    // Module width is the rectangle width over the 130 line entries.
    const float m = 270.0f / 130;
    const auto bars = gdi.ofKind(RecordedCall::Fill);
    // Ten Code 39 characters of five bars each; adjacent bars would have been merged into one
    // fill.
    ASSERT_EQ(bars.size(), 50u); // five bars per character, never touching
    // The first entry is blank, so the first bar starts one module in; the last bar ends on the
    // right edge.
    EXPECT_NEAR(bars.front().x1, X + m, 1e-3);
    EXPECT_NEAR(bars.back().x2, X + 270, 1e-3);
    for (const RecordedCall& bar : bars) {
        EXPECT_FLOAT_EQ(bar.y1, Y);
        EXPECT_FLOAT_EQ(bar.y2, Y + 35);
        // The stroke and brush set above are ignored: bars are black fills without outline.
        EXPECT_EQ(bar.brushColor, 0u); // black whatever the object's colours
        EXPECT_EQ(bar.strokeStyle, qgssClear);
    }
    // The last argument is false, so no human-readable text is drawn.
    EXPECT_TRUE(gdi.ofKind(RecordedCall::Text).empty());
}

TEST(QvGDIDrawBarCode, NarrowRectangleKeepsOneUnitModules) {
    RecordingGDI gdi;
    // 50 / 130 is below one unit, so the module width stays at 1 and the bars run past the
    // rectangle.
    gdi.DrawBarCode(X, Y, 50, 35, qbct39, QStringLiteral("12345678"), false);
    const auto bars = gdi.ofKind(RecordedCall::Fill);
    ASSERT_FALSE(bars.empty());
    EXPECT_FLOAT_EQ(bars.front().x1, X + 1);
    EXPECT_FLOAT_EQ(bars.back().x2, X + 1 + 129); // past the right edge
}

TEST(QvGDIDrawBarCode, LowerCaseCode39DrawsStartAndStopOnly) {
    RecordingGDI gdi;
    // Lower-case letters are dropped, leaving only start and stop, five bars each.
    gdi.DrawBarCode(X, Y, 200, 30, qbct39, QStringLiteral("abc"), false);
    EXPECT_EQ(gdi.ofKind(RecordedCall::Fill).size(), 10u);
}

TEST(QvGDIDrawBarCode, EmptyValueDrawsNothing) {
    RecordingGDI gdi;
    // An empty value returns before the type is checked, so even QR, which otherwise raises, draws
    // nothing.
    gdi.DrawBarCode(X, Y, 200, 30, qbct39, QString(), false);
    gdi.DrawBarCode(X, Y, 200, 30, qbctQR, QString(), false);
    EXPECT_TRUE(gdi.calls.empty());
}

TEST(QvGDIDrawBarCode, UnencodableValueDrawsTheInvalidFrame) {
    for (auto [type, text] : {std::pair{qbctEAN13, "12A"}, std::pair{qbctEAN8, "123"}}) {
        RecordingGDI gdi;
        // The frame is drawn with a solid 2-unit stroke even though the stroke was cleared.
        gdi.ClearStroke();
        gdi.DrawBarCode(X, Y, 200, 40, type, QString::fromLatin1(text), false);
        ASSERT_EQ(gdi.calls.size(), 2u) << text;
        const RecordedCall& frame = gdi.calls[0];
        EXPECT_EQ(frame.kind, RecordedCall::Outline);
        EXPECT_EQ(std::tuple(frame.x1, frame.y1, frame.x2, frame.y2),
                  std::tuple(X, Y, X + 200, Y + 40));
        EXPECT_EQ(frame.strokeStyle, qgssSolid);
        EXPECT_FLOAT_EQ(frame.strokeWidth, 2);
        const RecordedCall& word = gdi.calls[1];
        EXPECT_EQ(word.text, QStringLiteral("INVALID"));
        // The word is centred on the rectangle's midpoint: (X + 200 / 2, Y + 40 / 2).
        EXPECT_EQ(std::tuple(word.x1, word.y1), std::tuple(X + 100, Y + 20));
        EXPECT_EQ(word.hAlign, qgaCenter);
        EXPECT_EQ(word.vAlign, qgvaCenter);
    }
}

TEST(QvGDIDrawBarCode, UnknownSymbologyRaises) {
    // Unknown or unsupported type numbers, including negative and out-of-range ones, raise before
    // any call is recorded; the exception is caught here as EQvGDIError.
    for (int type : {0, 24, 25, 260, -1}) {
        RecordingGDI gdi;
        try {
            gdi.DrawBarCode(X, Y, 200, 30, type, QStringLiteral("123"), false);
            FAIL() << "type " << type << " drawn";
        } catch (const EQvGDIError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TQvGDIBarcode: wrong BarcodeType"));
        }
        EXPECT_TRUE(gdi.calls.empty());
    }
}

TEST(QvGDIDrawBarCode, PostNetShortBarsStartAtSixTenths) {
    RecordingGDI gdi;
    gdi.DrawBarCode(0, 0, 400, 21, qbctPostNet, QStringLiteral("1"), false);
    // Frame, 1 = 00011, correction digit 9 = 10100, frame: tall tall(1) ... by digit.
    std::vector<bool> tall;
    for (const RecordedCall& bar : gdi.ofKind(RecordedCall::Fill)) {
        EXPECT_FLOAT_EQ(bar.y2, 21);
        // Short bars start at round(0.6 x 21) = round(12.6) = 13; every bar ends at the bottom.
        EXPECT_TRUE(bar.y1 == 0 || bar.y1 == 13) << bar.y1; // round(0.6 x 21)
        tall.push_back(bar.y1 == 0);
    }
    // Tall frame bar, digit 1, correction digit 9 (1 + 9 = 10), tall frame bar.
    const std::vector<bool> expected = {true, false, false, false, true,  true,
                                        true, false, true,  false, false, true};
    EXPECT_EQ(tall, expected);
}

TEST(QvGDIDrawBarCode, RetailDigitsSitInBoxesBetweenTheGuards) {
    RecordingGDI gdi;
    gdi.FFont->Size = 10;
    const float m = 2;
    // 95 EAN-13 modules plus the blank entry make 96, so the module width m is 2.
    gdi.DrawBarCode(0, 0, 96 * m, 60, qbctEAN13, QStringLiteral("590123412345"), true);
    std::vector<QString> texts;
    for (const RecordedCall& text : gdi.ofKind(RecordedCall::Text))
        texts.push_back(text.text);
    EXPECT_EQ(texts, (std::vector<QString>{"901234", "123457", "5"}));
    const auto fills = gdi.ofKind(RecordedCall::Fill);
    std::vector<RecordedCall> boxes;
    for (const RecordedCall& fill : fills)
        if (fill.brushColor == 0xFFFFFF)
            boxes.push_back(fill);
    // Only the two white boxes behind the digit groups use a white brush.
    ASSERT_EQ(boxes.size(), 2u);
    // Left group: modules 3 to 45 after the blank module.
    EXPECT_FLOAT_EQ(boxes[0].x1, m * (1 + 3));
    EXPECT_FLOAT_EQ(boxes[0].x2, m * (1 + 45));
    // The digit line takes the bottom font-size of 10 units, from 50 to 60.
    EXPECT_FLOAT_EQ(boxes[0].y1, 50);
    EXPECT_FLOAT_EQ(boxes[0].y2, 60);
    // Guard bars reach half-way into the digit line.
    EXPECT_FLOAT_EQ(fills.front().y2, 55);
    const auto numberSystem = gdi.ofKind(RecordedCall::Text).back();
    // The number-system digit is right-aligned on a point left of the first bar module.
    EXPECT_EQ(numberSystem.hAlign, qgaTrailing);
    EXPECT_LT(numberSystem.x1, m);
}

TEST(QvGDIDrawBarCode, OtherSymbologiesCentreTheirTextUnderTheBars) {
    RecordingGDI gdi;
    gdi.FFont->Size = 10;
    gdi.DrawBarCode(0, 0, 200, 50, qbct39, QStringLiteral("AB"), true);
    const auto texts = gdi.ofKind(RecordedCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("AB"));
    EXPECT_EQ(texts[0].hAlign, qgaCenter);
    // Text is centred in the bottom 10 units (45 = 50 - 10 / 2) and the bars stop at 40, above it.
    EXPECT_FLOAT_EQ(texts[0].y1, 45);
    EXPECT_FLOAT_EQ(gdi.ofKind(RecordedCall::Fill).front().y2, 40);
}

} // namespace
