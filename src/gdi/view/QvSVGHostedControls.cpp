/*
 * Creates Qt widgets for the desktop control class names a drawing hosts and places them over
 * their placeholder objects at a given scale. QvSVGCreateHostedControl returns a new widget
 * without a parent, or null for an unknown class name. QvSVGFitHostedControl then sets the
 * widget's geometry and, except for buttons, a bold font scaled from the placeholder's font size.
 */
#include "QvSVGHostedControls.h"

#include "QvGDICtrlObjects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Drawings give sizes in pixels at 96 per inch; Qt fonts take points.
constexpr double PointsPerPixel = 72.0 / 96.0;
constexpr double MaxFontPoints = 1000;

// Right-aligned with no spin buttons, one decimal and the full double range, so the box imposes no
// bound of its own on a value.
QWidget* makeNumberBox() {
    auto* box = new QDoubleSpinBox;
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setDecimals(1);
    box->setRange(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    return box;
}

QWidget* makeComboEdit() {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    return combo;
}

// Keeps widget coordinates inside what Qt can hold whatever the drawing or
// the scale says.
int toPixels(double AValue) {
    // NaN and infinities become 0. Other values are clamped to ±QWIDGETSIZE_MAX and then rounded
    // half away from zero. Example: 12.5 becomes 13.
    if (!std::isfinite(AValue))
        return 0;
    return int(std::lround(std::clamp(AValue, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX))));
}

} // namespace

QWidget* QvSVGCreateHostedControl(const QString& AClassName) {
    if (AClassName == u"TEdit")
        return new QLineEdit;
    if (AClassName == u"TMemo")
        return new QPlainTextEdit;
    if (AClassName == u"TNumberBox")
        return makeNumberBox();
    if (AClassName == u"TComboEdit")
        return makeComboEdit();
    if (AClassName == u"TCheckBox")
        return new QCheckBox;
    if (AClassName == u"TButton")
        return new QPushButton;
    return nullptr;
}

void QvSVGFitHostedControl(QWidget& AControl, const TQvGDIControlObject& APlaceholder,
                           float AScale) {
    // Edges are scaled and rounded rather than sizes, and a negative width or height becomes 0.
    // Example: x=10, width=20.4, scale 1.5 gives left 15, right round(45.6)=46 and width 31. The
    // bottom edge gets 2 extra pixels after scaling.
    const double scale = AScale;
    const int left = toPixels(APlaceholder.FX->GetAsFloat() * scale);
    const int top = toPixels(APlaceholder.FY->GetAsFloat() * scale);
    const int right = toPixels((APlaceholder.FX->GetAsFloat() + APlaceholder.FWidth->GetAsFloat()) * scale);
    const int bottom =
        toPixels((APlaceholder.FY->GetAsFloat() + APlaceholder.FHeight->GetAsFloat()) * scale + 2);
    AControl.setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));

    // Buttons are only placed and keep the style's font.
    if (qobject_cast<QPushButton*>(&AControl))
        return;
    QFont font = AControl.font();
    // Example: size 16 at scale 1 gives 0.9·16·0.75 = 10.8 points; the result is capped at
    // MaxFontPoints.
    const double points = 0.9 * APlaceholder.FFont.FSize->GetAsFloat() * scale * PointsPerPixel;
    // A missing or broken size keeps the style's.
    if (std::isfinite(points) && points > 0)
        font.setPointSizeF(std::min(points, MaxFontPoints));
    font.setBold(true);
    AControl.setFont(font);
}
