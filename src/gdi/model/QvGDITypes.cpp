/*
 * Holds name tables indexed by enum values, where each entry's position must match its value, plus
 * the test for object kinds that hold children.
 */
#include "QvGDITypes.h"

// One name per object kind, in enum order, giving qgotCount entries.
const char* const QvGDIObjectTypeName[qgotCount] = {
    "NONE",        "Svg",         "Use",          "Group",
    "ClipRect",    "ClipGroup",   "Brush",        "Line",
    "Rect",        "RoundRect",   "Ellipse",      "TestDebug",
    "Circle",      "Arc",         "Polyline",     "Polygon",
    "Path",        "Text",        "ZeroText",     "TextSpan",
    "TextPath",    "Image",       "MarkerDef",    "Symbol",
    "Pattern",     "View",        "RoundGauge",   "LinearGauge",
    "ScrollGauge", "Chart",       "Cell",         "Row",
    "Grid",        "Layout",      "BitmapGroup",  "Control",
    "TextRect",    "TFT",         "Ctrl_Start",   "CtrlButton",
    "CtrlCheckBox", "CtrlEdit",   "CtrlSpinEdit", "CtrlListBox",
    "CtrlVirtualListBox", "CtrlSpinSelect", "CtrlSpinKeyboard", "CtrlBarCode",
    "Ctrl_End",    "__temp__",
};

// Unit suffixes in TQvGDIValueUnit order; the first entry belongs to qgvuDefault and the last to
// qgvuUnknown.
const char* const QvGDIValueUnitNames[qgvuCount] = {
    "pix", "%",  "px",   "in",   "cm",  "mm",   "pt",   "pc", "em", "ex", "ch", "rem", "vw",
    "vh",  "vmin", "vmax", "deg", "rad", "grad", "turn", "s",  "ms", "min", "h", "???",
};

// Any kind not listed, such as qgotUse or qgotRow, returns false.
bool QvGDIIsContainerType(TQvGDIObjectType type) {
    switch (type) {
    case qgotSvg:
    case qgotGroup:
    case qgotClipRect:
    case qgotClipPath:
    case qgotMarkerDef:
    case qgotSymbol:
    case qgotCell:
    case qgotLayout:
    case qgotBitmapGroup:
        return true;
    default:
        return false;
    }
}
