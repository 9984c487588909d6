#pragma once
// A bar code as a stand-alone picture: the symbol drawn through the QPainter
// adapter on white, with a quiet zone of ten modules on every side.

#include <QImage>
#include <QString>

struct TQvGDIBarcodeImageSize {
    int width = 0; // of the symbol; 0: three pixels per module
    int height = 80;
    bool showText = false;
};

// A null image when the text cannot be encoded; throws EQvGDIBarcode for an
// unknown symbology.
QImage QvGDIBarcodeImage(int AType, const QString& AText, const TQvGDIBarcodeImageSize& ASize);
