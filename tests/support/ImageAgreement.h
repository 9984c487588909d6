#pragma once
// How closely two renderings of one drawing agree, for tests that hold our
// drawing against another renderer's or the screen against print.

#include <QImage>

#include <cstdlib>

// The share of the inked pixels on which A and B agree, compared in grey.
// A pixel is inked when its grey level lies more than ATolerance below white
// in either image; two pixels agree when their grey levels lie within
// ATolerance of each other. The blank page is left out: pixels that are
// white in both agree by themselves, and on a form they would outweigh the
// drawing so far that a quarter of its ink could differ unnoticed.
// Images of different sizes agree nowhere; two blank images agree fully.
inline double InkAgreement(const QImage& A, const QImage& B, int ATolerance)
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
            agreeing += std::abs(greyA - greyB) <= ATolerance;
        }
    }
    return inked == 0 ? 1.0 : double(agreeing) / double(inked);
}
