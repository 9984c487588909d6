// The agreement of two renderings is measured over their ink, not the page.

#include "ImageAgreement.h"

#include <gtest/gtest.h>

namespace {

constexpr int kTolerance = 24;

// A white page of 200 x 200 with the given grey rectangles drawn on it.
QImage Page(std::initializer_list<std::pair<QRect, int>> AInk, QSize ASize = {200, 200})
{
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const auto& [rect, grey] : AInk)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                image.setPixel(x, y, qRgb(grey, grey, grey));
    return image;
}

} // namespace

TEST(ImageAgreement, CountsOnlyPixelsInkedInEitherImage)
{
    const QRect square(10, 10, 20, 20); // 400 pixels on a page of 40000
    const struct {
        const char* name;
        QImage a, b;
        double expected;
    } cases[] = {
        {"same drawing", Page({{square, 0}}), Page({{square, 0}}), 1.0},
        {"a quarter of the ink missing", Page({{square, 0}}), Page({{QRect(10, 10, 20, 15), 0}}), 0.75},
        {"moved by half its width", Page({{square, 0}}), Page({{square.translated(10, 0), 0}}), 200.0 / 600},
        {"grey within the tolerance", Page({{square, 0}}), Page({{square, kTolerance}}), 1.0},
        {"grey beyond the tolerance", Page({{square, 0}}), Page({{square, kTolerance + 1}}), 0.0},
        {"near-white is page, not ink", Page({{square, 0}, {QRect(100, 100, 50, 50), 255 - kTolerance}}),
         Page({{square, 0}}), 1.0},
        {"faint ink counts", Page({{square, 0}, {QRect(100, 100, 20, 20), 255 - kTolerance - 1}}),
         Page({{square, 0}}), 0.5},
        {"two blank pages", Page({}), Page({}), 1.0},
        {"different sizes", Page({}), Page({}, {200, 201}), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(InkAgreement(c.a, c.b, kTolerance), c.expected, 1e-12) << c.name;
        EXPECT_NEAR(InkAgreement(c.b, c.a, kTolerance), c.expected, 1e-12) << c.name << " (swapped)";
    }
}

TEST(ImageAgreement, AReachForgivesEdgesAPixelApartOnly)
{
    const QRect square(10, 10, 20, 20);
    // An edge shaded half grey where the other image has it whole.
    const QImage shaded = Page({{square, 0}, {QRect(30, 10, 1, 20), 128}});
    const struct {
        const char* name;
        QImage a, b;
        double expected;
    } cases[] = {
        {"moved by one pixel", Page({{square, 0}}), Page({{square.translated(1, 0), 0}}), 1.0},
        {"an edge shaded grey", Page({{square.adjusted(0, 0, 1, 0), 0}}), shaded, 1.0},
        {"a line moved by two pixels", Page({{QRect(10, 10, 1, 20), 0}}), Page({{QRect(12, 10, 1, 20), 0}}), 0.0},
        // Only the two ends of the row along the cut find white near them.
        {"a quarter of the ink missing", Page({{square, 0}}), Page({{QRect(10, 10, 20, 15), 0}}), 302.0 / 400},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(InkAgreement(c.a, c.b, kTolerance, 1), c.expected, 1e-12) << c.name;
        EXPECT_NEAR(InkAgreement(c.b, c.a, kTolerance, 1), c.expected, 1e-12) << c.name << " (swapped)";
    }
}
