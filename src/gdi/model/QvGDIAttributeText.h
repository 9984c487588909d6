#pragma once
// Attribute texts that the SVG reader and the style sheet both read, so
// they read them alike: alignment names, font weights, quoted names.

#include "QvGDITypes.h"

#include <QString>

// "text-anchor": "start", "middle", "end".
bool QvGDIAnchorFromName(const QString& name, TQvGDIAlign& align);
// "text-align": "start", "center", "end".
bool QvGDITextAlignFromName(const QString& name, TQvGDIAlign& align);
// "vertical-align": "leading"/"top", "baseline", "center"/"middle",
// "trailing"/"bottom".
bool QvGDIVertAlignFromName(const QString& name, TQvGDIVertAlign& align);
// "font-weight": "bold", "bolder" and the weights 700 to 900 are bold.
bool QvGDIIsBoldWeight(const QString& weight);
// The text without blanks around it and without one pair of matching
// single or double quotes ("'Liberation Sans'").
QString QvGDIUnquoted(const QString& text);
