// lnota render: paints a drawing into a PNG through the screen adapter, the
// same way the program shows it, for checking templates without the program.
#include "CliVerb.h"

#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Keeps an absurd scale from asking for gigabytes of pixels.
constexpr double MaxPixels = 400.0e6;

// Arguments may come in any order, and anything that is not an option counts as a file. A trailing
// --scale with no value becomes a file name and so fails the count of two. The drawing is read
// into a manager, a white image is sized from the root's width and height times the scale, and the
// drawing is painted through the screen adapter and saved as PNG. Every failure exits 1.
int render(const QStringList& args) {
    QTextStream err(stderr);
    QStringList files;
    double scale = 1;
    bool controls = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--controls")) {
            controls = true;
        } else if (args[i] == QLatin1String("--scale") && i + 1 < args.size()) {
            bool ok = false;
            scale = args[++i].toDouble(&ok);
            // A NaN compares false with everything, so !(scale > 0) rejects it along with zero and
            // negatives.
            if (!ok || !(scale > 0) || scale > 100) {
                err << "lnota render: --scale needs a number above 0 and at most 100\n";
                return 1;
            }
        } else {
            files << args[i];
        }
    }
    if (files.size() != 2) {
        err << "usage: lnota render FILE.svg OUT.png [--scale S] [--controls]\n";
        return 1;
    }
    TQvGDIManager manager;
    // The flag lives on the manager that is handed to the painter below, so --controls reaches the
    // painting only through it.
    manager.FPaintControls = controls;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromFile(files[0]);
    // Reader errors are reported but do not stop the render; what was read is still painted.
    for (const QString& message : manager.Errors().Messages())
        err << files[0] << ": " << message << "\n";

    // Without a root svg carrying coordinates, a 100 x 100 page is assumed.
    float width = 100, height = 100;
    if (const TQvGDISvgObject* root = manager.RootSVG(); root && root->FCoords) {
        width = root->FCoords->FWidth->GetAsFloat();
        height = root->FCoords->FHeight->GetAsFloat();
    }
    // Sizes round up, e.g. 210 x 297 at scale 2.5 gives 525 x 743 pixels. The same page at scale
    // 100 needs 21000 x 29700 = 623.7 million pixels, which is above MaxPixels and refused.
    const double pixelsW = std::ceil(width * scale), pixelsH = std::ceil(height * scale);
    if (!(pixelsW >= 1 && pixelsH >= 1) || pixelsW * pixelsH > MaxPixels) {
        err << "lnota render: the drawing's size " << width << " x " << height
            << " cannot be rendered at scale " << scale << "\n";
        return 1;
    }
    QImage image(int(pixelsW), int(pixelsH), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        TQvGDIFmx gdi(&image);
        TQvGDIPaintObjects painter(&gdi);
        painter.SetScale(float(scale));
        painter.Paint(0, 0, float(pixelsW), float(pixelsH), &manager, false, false);
    }
    if (!image.save(files[1], "PNG")) {
        err << "lnota render: cannot write " << files[1] << "\n";
        return 1;
    }
    return 0;
}

const CliVerb verb("render", "FILE.svg OUT.png [--scale S] [--controls]",
                   "paint a drawing into a PNG (white background; --controls paints the input-field boxes)",
                   render);

} // namespace
