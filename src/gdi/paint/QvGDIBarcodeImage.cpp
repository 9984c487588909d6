/*
 * Turns a symbology index and text into a white RGB image. The text is encoded, and the length of
 * the module list sets the symbol width when none is given. A margin of ten module widths is added
 * on every side, and the QPainter adapter draws the symbol under an identity matrix.
 */
#include "QvGDIBarcodeImage.h"

#include "QvGDIBarcode.h"
#include "QvGDIFmx.h"

#include <algorithm>

QImage QvGDIBarcodeImage(int AType, const QString& AText, const TQvGDIBarcodeImageSize& ASize) {
    TQvGDIBarcode barcode;
    barcode.SetType_(AType >= 0 && AType < QvGDIBarcodeTypeCount
                         ? static_cast<TQvGDIBarcodeType>(AType)
                         : qbctUnknown);
    barcode.SetText(AText);
    const std::string data = barcode.MakeData();
    if (!barcode.Valid())
        return {};
    std::vector<std::uint8_t> lines;
    barcode.DoLines(data, lines);
    const int entries = static_cast<int>(lines.size());
    const int width = ASize.width > 0 ? ASize.width : 3 * entries;
    // Ten module widths, and at least ten pixels; e.g. 95 entries with no width given make a width
    // of 285, 285 / 95 = 3, a margin of 30 and an image 345 pixels wide.
    const int margin = 10 * std::max(1, width / entries);
    QImage image(width + 2 * margin, ASize.height + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    TQvGDIFmx gdi(&image);
    // Drops the half-unit shift that Init applied through AlignCoordinates.
    gdi.FMatrixDrawing->Identity(); // bars on whole pixels where the module allows
    gdi.FFont->Size = std::max(10.0f, static_cast<float>(ASize.height) / 6);
    gdi.SetFont();
    gdi.DrawBarCode(margin, margin, width, ASize.height, AType, AText, ASize.showText);
    return image;
}
