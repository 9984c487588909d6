#pragma once
// Composite drawing built only on the adapter operations of TQvGDIAbstract, so
// every adapter (screen, printer, PDF) draws bar codes and multi-line texts alike.

#include "QvGDIAbstract.h"

class TQVGDIPlus : public TQvGDIAbstract {
  public:
    // Bars of AValue in symbology ABarCodeType inside the rectangle, one blank
    // module at the left; the "INVALID" frame when the value cannot be encoded.
    // Leaves stroke, brush and text alignment changed. Throws EQvGDIBarcode for
    // an unknown symbology.
    void DrawBarCode(float AX, float AY, float AWidth, float AHeight, int ABarCodeType,
                     const QString& AValue, bool AShowText);

    // A text with line breaks is drawn line by line (empty lines dropped), each
    // 1.33 x font size below the previous; returns the widest line and the
    // total height drawn.
    void DrawTextLines(float AX, float AY, const QString& AText, float& AWidth, float& AHeight);
    // What DrawTextLines would draw, measured without drawing: the widest
    // line, the total height and the height of one line.
    void TextLinesSize(const QString& AText, float& AWidth, float& AHeight, float& ALineHeight);

  private:
    void DrawInvalidFrame(float AX, float AY, float AWidth, float AHeight);
    void DrawHumanReadable(float AX, float AY, float AModule, float ABarsWidth, float AHeight,
                           int ABarCodeType, const QString& ATextCS, int AModul);
};
