#pragma once
// How closely two renderings of one drawing agree, for tests that hold our
// drawing against another renderer's or the screen against print.

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace ImageAgreementDetail {

// Whether AGrey lies within ATolerance of the range of grey levels that
// AImage holds within AReach pixels of (AX, AY): an edge one rasteriser
// shades half grey where another puts it wholly on one pixel or the next.
inline bool WithinNear(const QImage& AImage, int AX, int AY, int AGrey, int ATolerance, int AReach)
{
    int darkest = 255, lightest = 0;
    for (int y = std::max(0, AY - AReach); y <= std::min(AImage.height() - 1, AY + AReach); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(AImage.constScanLine(y));
        for (int x = std::max(0, AX - AReach); x <= std::min(AImage.width() - 1, AX + AReach); ++x) {
            darkest = std::min(darkest, qGray(line[x]));
            lightest = std::max(lightest, qGray(line[x]));
        }
    }
    return AGrey >= darkest - ATolerance && AGrey <= lightest + ATolerance;
}

} // namespace ImageAgreementDetail

// The share of the inked pixels on which A and B agree, compared in grey.
// A pixel is inked when its grey level lies more than ATolerance below white
// in either image; two pixels agree when their grey levels lie within
// ATolerance of each other. The blank page is left out: pixels that are
// white in both agree by themselves, and on a form they would outweigh the
// drawing so far that a quarter of its ink could differ unnoticed.
// With AReach above 0 a pixel also agrees when each image's grey level lies
// within the range of grey levels the other holds within AReach pixels of
// it: the edges two rasterisers shade differently, or place a pixel apart,
// agree, a shape that is missing or moved further does not.
// Images of different sizes agree nowhere; two blank images agree fully.
inline double InkAgreement(const QImage& A, const QImage& B, int ATolerance, int AReach = 0)
{
    if (A.size() != B.size())
        return 0;
    const QImage a = A.convertToFormat(QImage::Format_RGB32);
    const QImage b = B.convertToFormat(QImage::Format_RGB32);
    const int inkBelow = 255 - ATolerance;
    qint64 inked = 0;
    qint64 agreeing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int greyA = qGray(lineA[x]);
            const int greyB = qGray(lineB[x]);
            if (greyA >= inkBelow && greyB >= inkBelow)
                continue;
            ++inked;
            if (std::abs(greyA - greyB) <= ATolerance)
                ++agreeing;
            else if (AReach > 0)
                agreeing += ImageAgreementDetail::WithinNear(b, x, y, greyA, ATolerance, AReach) &&
                            ImageAgreementDetail::WithinNear(a, x, y, greyB, ATolerance, AReach);
        }
    }
    return inked == 0 ? 1.0 : double(agreeing) / double(inked);
}
