/*
 * Loads a template SVG resource into a TQvGDIManager and flattens its object tree into one list,
 * parents before children, that later queries scan. Text is measured in Arial on a 96-dot-per-inch
 * image, so drawing units map onto pixels as on screen. Runs follows a text's own text and then
 * its spans, carrying the pen position from one run to the next. RoomRightOf treats vertical
 * lines, the sides of stroked rectangles and the left edges of controls as walls.
 */
#include "TemplateDrawing.h"

#include "QvGDICtrlObjects.h"
#include "QvGDIGroupObject.h"
#include "QvGDIReadSVG.h"
#include "QvGDIShapeObjects.h"
#include "QvGDITextObject.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Measures at 96 dots per inch, where one point of the painter's font is
// 96/72 drawing units, as the screen painter sets its fonts.
QImage& measuringDevice() {
    // The 1×1 image is shared by all measurements. 3780 dots per metre is 96 dots per inch (3780 ×
    // 0.0254 ≈ 96).
    static QImage image(1, 1, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

QFontMetricsF metrics(float size, bool bold, bool italic) {
    QImage& device = measuringDevice();
    QFont font(QStringLiteral("Arial"));
    // Converts drawing units to points; at 96 dpi, a size of 12 gives 9 points, which is 12 pixels
    // on this device.
    font.setPointSizeF(size * 72.0 / device.logicalDpiY());
    font.setBold(bold);
    font.setItalic(italic);
    return QFontMetricsF(font, &device);
}

struct RunFont {
    float FSize;
    bool FBold;
    bool FItalic;
};

// Each attribute falls back to the parent's value separately, so a span that sets only bold keeps
// the size and slant of its text.
RunFont fontOf(const TQvGDITextBaseObject& text, const RunFont& parent) {
    const TQvGDIFont& font = text.FFont;
    return {font.FSize->Assigned() ? font.FSize->GetAsFloat() : parent.FSize,
            font.FBold->Assigned() ? font.FBold->GetAsBoolean() : parent.FBold,
            font.FItalic->Assigned() ? font.FItalic->GetAsBoolean() : parent.FItalic};
}

bool isStroked(const TQvGDIStroke& stroke) {
    // A stroke counts only when it is set and its colour is not none.
    return stroke.IsSet() && stroke.FColor->GetAsColor() != qgcNone;
}

} // namespace

float TextWidth(const QString& text, float size, bool bold, bool italic) {
    return float(metrics(size, bold, italic).horizontalAdvance(text));
}

QRectF TextRect(float x, float baseline, const QString& text, float size, bool bold,
                bool italic) {
    const QFontMetricsF m = metrics(size, bold, italic);
    // The box runs from the ascent above the baseline to the descent below it, and is as wide as
    // the advance.
    return QRectF(x, baseline - m.ascent(), m.horizontalAdvance(text), m.ascent() + m.descent());
}

// Width and height stay 0 when the root has no coordinates. The root itself is not collected, only
// what it holds.
TTemplateDrawing::TTemplateDrawing(const QString& resourceName) {
    TQvGDIReadSVG reader(&FManager);
    reader.LoadFromResource(resourceName);
    if (const TQvGDISvgObject* root = FManager.RootSVG()) {
        if (root->FCoords) {
            FWidth = root->FCoords->FWidth->GetAsFloat();
            FHeight = root->FCoords->FHeight->GetAsFloat();
        }
        for (size_t i = 0; i < root->Count(); ++i)
            Collect(root->GetItems(i));
    }
}

// Pre-order traversal, so a group always comes before its children in FObjects.
void TTemplateDrawing::Collect(TQvGDIObject* object) {
    FObjects.push_back(object);
    if (auto* group = dynamic_cast<TQvGDIGroupBaseObject*>(object))
        for (size_t i = 0; i < group->Count(); ++i)
            Collect(group->GetItems(i));
}

std::vector<TQvGDIControlObject*> TTemplateDrawing::Controls() const {
    std::vector<TQvGDIControlObject*> controls;
    for (TQvGDIObject* object : FObjects)
        if (auto* control = dynamic_cast<TQvGDIControlObject*>(object))
            controls.push_back(control);
    return controls;
}

std::vector<TQvGDIObject*> TTemplateDrawing::OfType(TQvGDIObjectType type) const {
    std::vector<TQvGDIObject*> found;
    std::copy_if(FObjects.begin(), FObjects.end(), std::back_inserter(found),
                 [type](const TQvGDIObject* object) { return object->Type_() == type; });
    return found;
}

std::vector<TTextRun> TTemplateDrawing::Runs(const TQvGDITextObject& text) {
    std::vector<TTextRun> runs;
    // A text with no font attributes is measured at 12 units, regular.
    const RunFont own = fontOf(text, {12, false, false});
    float x = text.FX->GetAsFloat();
    float y = text.FY->GetAsFloat();
    const TQvGDIAlign align = text.FHAlign->GetEnumAlign();
    // Empty parts produce no run. A centred box is shifted left by half its width and a trailing
    // box by its whole width. Only leading alignment moves x on, so under the other alignments
    // each run without its own x is aligned on the same point.
    auto add = [&](const QString& part, const RunFont& font) {
        if (part.isEmpty())
            return;
        QRectF rect = TextRect(x, y, part, font.FSize, font.FBold, font.FItalic);
        if (align == qgaCenter)
            rect.moveLeft(x - rect.width() / 2);
        else if (align == qgaTrailing)
            rect.moveLeft(x - rect.width());
        runs.push_back({text.Id(), part, rect, font.FSize, font.FBold, font.FItalic, y});
        if (align == qgaLeading)
            x += float(rect.width());
    };
    add(text.FText->GetAsString(), own);
    for (size_t i = 0; i < text.SpanCount(); ++i) {
        const TQvGDITextSpanObject& span = *text.Span(i);
        // A span's own x or y restarts the pen there; otherwise it continues where the previous
        // run ended.
        if (span.FX->Assigned())
            x = span.FX->GetAsFloat();
        if (span.FY->Assigned())
            y = span.FY->GetAsFloat();
        // A span inherits from its text's font, not from the 12-unit default.
        add(span.FText->GetAsString(), fontOf(span, own));
    }
    return runs;
}

std::vector<TTextRun> TTemplateDrawing::TextRuns() const {
    std::vector<TTextRun> runs;
    for (TQvGDIObject* object : FObjects)
        if (auto* text = dynamic_cast<TQvGDITextObject*>(object); text && text->Visible()) {
            const std::vector<TTextRun> own = Runs(*text);
            runs.insert(runs.end(), own.begin(), own.end());
        }
    return runs;
}

float TTemplateDrawing::RoomRightOf(float x, float baseline, float size) const {
    // The band checked runs from 0.7 × size above the baseline down to the baseline; for size 10
    // and baseline 100, that is 93 to 100. A wall must overlap this band and stand more than half
    // a unit right of x, so the edge the caption starts at is not counted.
    const float top = baseline - 0.7f * size;
    float limit = FWidth;
    auto wall = [&](float wallX, float y1, float y2) {
        if (wallX > x + 0.5f && std::min(y1, y2) < baseline && std::max(y1, y2) > top)
            limit = std::min(limit, wallX);
    };
    for (const TQvGDIObject* object : FObjects) {
        if (!object->Visible())
            continue;
        if (const auto* line = dynamic_cast<const TQvGDILineObject*>(object)) {
            // Only vertical lines count, meaning lines whose two x values differ by less than
            // 0.01.
            if (std::abs(line->FX->GetAsFloat() - line->FX2->GetAsFloat()) < 0.01f)
                wall(line->FX->GetAsFloat(), line->FY->GetAsFloat(), line->FY2->GetAsFloat());
        } else if (const auto* control = dynamic_cast<const TQvGDIControlObject*>(object)) {
            // A control blocks at its left edge, over its full height.
            wall(control->FX->GetAsFloat(), control->FY->GetAsFloat(), control->GetY2());
        } else if (const auto* rect = dynamic_cast<const TQvGDIRectObject*>(object);
                   rect && isStroked(rect->FStroke)) {
            // Both sides of a stroked rectangle are walls; an unstroked rectangle is none.
            wall(rect->FX->GetAsFloat(), rect->FY->GetAsFloat(), rect->GetY2());
            wall(rect->GetX2(), rect->FY->GetAsFloat(), rect->GetY2());
        }
    }
    // With no wall in the way, the room reaches the page width FWidth.
    return limit - x;
}
