#pragma once
// Colour texts of drawings and style sheets: "#rrggbb", "#rgb", "rgb(...)",
// "rgba(...)", the CSS colour keywords and "none"; ARGB helpers.

#include "QvGDITypes.h"

#include <QStringView>

struct TQvGDIParsedColor {
    TQvGDIColor FColor = qgcNotAColor;
    float FOpacity = 1; // from rgba(), else 1
};

// False when the text is not a colour (the colour is then qgcNotAColor).
bool QvGDIParseColor(QStringView text, TQvGDIParsedColor& result);
TQvGDIColor QvGDIStrToColor(QStringView text);

// The keyword written for a colour value, or nullptr when it has none.
const char* QvGDIColorName(TQvGDIColor color);
// How many colour values have a keyword.
int QvGDIColorNameCount();

// round(opacity * 255) in the top byte over the 24-bit colour.
uint32_t QvGDIMakeARGB(TQvGDIColor color, float opacity);
