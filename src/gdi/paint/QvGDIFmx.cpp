/*
 * Implements the canvas adapter over a QPainter. Each drawing call builds a QPainterPath from the
 * state records, fills it with the brush, then strokes it with a pen made from the stroke record,
 * and widens a running bounds rectangle in device coordinates while bounds are being collected.
 * The drawing matrix is the painter's world transform, so BeginPaint, the clip rectangles and
 * temporary states all share the painter's save/restore stack. Clip calls must pair up, and the
 * destructor unwinds open clips before EndPaint. In print, solid axis-aligned strokes are filled
 * as whole device pixels; hit tests check a device point against paths mapped through the world
 * transform.
 */
#include "QvGDIFmx.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// The canvas's world transform is the drawing matrix, so whoever else draws on
// the same canvas sees the same coordinates.
class TQvGDIMatrixFmx : public TQvGDIMatrixAbs {
  public:
    // Holds the painter without owning it; the painter must outlive this matrix.
    explicit TQvGDIMatrixFmx(QPainter* ACanvas) : FCanvas(ACanvas) {}
    // Reads and writes go straight to the painter, so the base class's Prepend multiplies onto the
    // world transform, and any painter restore also changes the drawing matrix.
    QTransform Transform() const override { return FCanvas->worldTransform(); }
    void SetTransform(const QTransform& AMatrix) override { FCanvas->setWorldTransform(AMatrix); }

  private:
    QPainter* FCanvas;
};

// Takes the low 24 bits as red, green and blue and ignores anything higher, so alpha always comes
// from a separate opacity; e.g. 0x336699 gives red 0x33, green 0x66, blue 0x99.
QColor opaque(TQvGDIColor color) {
    return QColor::fromRgb((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

// Corners may come in either order; (10, 20, 0, 5) becomes x 0..10, y 5..20.
QRectF box(float x1, float y1, float x2, float y2) {
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// A pattern counts only when set, non-empty and with a positive width, since MakePen divides the
// lengths by the width.
bool isDashed(const TQvGDIStrokeAbs& stroke) {
    return stroke.DashesSet && !stroke.Dashes.empty() && stroke.Width > 0;
}

// Only the generic names serif and sans-serif, in any case, are mapped to concrete families; every
// other name passes through unchanged.
QString canvasFamily(const QString& name) {
    if (name.compare(QLatin1String("serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Times New Roman");
    if (name.compare(QLatin1String("sans-serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return name;
}

// Pie or open arc; angles in degrees, clockwise on the y-down canvas.
QPainterPath arcPath(float cx, float cy, float r, float start, float sweep, bool pie) {
    QPainterPath path;
    const QRectF circle(cx - r, cy - r, 2 * r, 2 * r);
    if (pie) {
        path.moveTo(cx, cy);
        // Qt counts angles counter-clockwise, so start and sweep are both negated; start 0 with
        // sweep 90 runs from the right-hand point down to the bottom point on a y-down canvas.
        path.arcTo(circle, -start, -sweep);
        path.closeSubpath();
    } else {
        // The open arc starts at its first point, with no line from the centre.
        path.arcMoveTo(circle, -start);
        path.arcTo(circle, -start, -sweep);
    }
    return path;
}

QPainterPath rectPath(float x1, float y1, float x2, float y2) {
    QPainterPath path;
    path.addRect(box(x1, y1, x2, y2));
    return path;
}

QPainterPath roundRectPath(float x1, float y1, float x2, float y2, float rx, float ry) {
    QPainterPath path;
    path.addRoundedRect(box(x1, y1, x2, y2), rx, ry);
    return path;
}

QPainterPath ellipsePath(float x1, float y1, float x2, float y2) {
    QPainterPath path;
    path.addEllipse(box(x1, y1, x2, y2));
    return path;
}

QPainterPath polygonPath(const QPolygonF& points, bool closed, bool alternateFill) {
    QPainterPath path;
    path.addPolygon(points);
    if (closed)
        path.closeSubpath();
    path.setFillRule(alternateFill ? Qt::OddEvenFill : Qt::WindingFill);
    return path;
}

// Opacity becomes alpha, clamped and rounded to 0..255, and each offset is multiplied by scale and
// clamped, so with scale 0.9 an offset of 1 lands at 0.9. The stable sort orders stops by offset
// while keeping equal offsets in their given order.
QGradientStops gradientStops(const std::vector<TQvGDIGradientStopAbs>& stops, float scale) {
    QGradientStops result;
    for (const TQvGDIGradientStopAbs& stop : stops) {
        QColor color = opaque(stop.Color);
        color.setAlpha(static_cast<int>(std::lround(std::clamp(stop.Opacity, 0.0f, 1.0f) * 255)));
        result.append({std::clamp(stop.Offset * scale, 0.0f, 1.0f), color});
    }
    std::stable_sort(
        result.begin(), result.end(),
        [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    return result;
}

// The device pixels a stroke part covers, each edge moved to the nearest
// pixel border and at least one pixel across, as printers and PDF readers
// place strokes: a one-unit line becomes one dark row, not two grey ones.
QRectF snappedToPixels(const QRectF& ADevice) {
    // Edges round half up, and the far edge stays at least one pixel past the near one; a one-unit
    // line centred on 10, covering 9.5..10.5, becomes 10..11.
    const auto snap = [](qreal AFrom, qreal ATo, qreal& AStart, qreal& AEnd) {
        AStart = std::floor(AFrom + 0.5);
        AEnd = std::max(std::floor(ATo + 0.5), AStart + 1);
    };
    qreal left = 0, right = 0, top = 0, bottom = 0;
    snap(ADevice.left(), ADevice.right(), left, right);
    snap(ADevice.top(), ADevice.bottom(), top, bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

} // namespace

// Draws on a painter that the caller supplies and keeps.
TQvGDIFmx::TQvGDIFmx(QPainter* ACanvas) : FCanvas(ACanvas) {
    Init();
}

// Owns a painter opened on the image and keeps the image so that it can be saved.
TQvGDIFmx::TQvGDIFmx(QImage* ABitmap)
    : FOwnedCanvas(std::make_unique<QPainter>(ABitmap)), FCanvas(FOwnedCanvas.get()),
      FBitmap(ABitmap) {
    Init();
}

// Clips are popped first because each holds a painter save made after the one from BeginPaint;
// EndPaint then restores the scene state.
TQvGDIFmx::~TQvGDIFmx() {
    while (!FClipRects.empty())
        EndClipRect();
    EndPaint();
}

// Needs FFont to exist already. Replaces the drawing matrix with one backed by the painter,
// applies the half-unit shift and puts the current font into the painter.
void TQvGDIFmx::Init() {
    FCanvas->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    FMatrixDrawing = std::make_unique<TQvGDIMatrixFmx>(FCanvas);
    FMatrixDrawing->AlignCoordinates();
    SetFont();
}

// False when no image is held or when saving fails.
bool TQvGDIFmx::SaveToFile(const QString& AFilename) {
    return FBitmap && FBitmap->save(AFilename);
}

bool TQvGDIFmx::SaveToStream(QIODevice* AStream, const QString& AType) {
    // AType is the image format name, passed to QImage as Latin-1.
    return FBitmap && FBitmap->save(AStream, AType.toLatin1().constData());
}

float TQvGDIFmx::PixelsPerInchX() const {
    return static_cast<float>(FCanvas->device()->logicalDpiX());
}

float TQvGDIFmx::PixelsPerInchY() const {
    return static_cast<float>(FCanvas->device()->logicalDpiY());
}

// Saves the painter at most once for a non-empty rectangle, so repeated calls add no saves;
// EndPaint's restore later undoes every matrix and painter change made since.
void TQvGDIFmx::BeginPaint(float AX1, float AY1, float AX2, float AY2, bool AIsPrinting) {
    FRect = QRectF(QPointF(AX1, AY1), QPointF(AX2, AY2));
    FIsPrinting = AIsPrinting;
    if (FRect.width() > 0 && FRect.height() > 0 && !FSceneSaved) {
        FCanvas->save();
        FSceneSaved = true;
    }
}

void TQvGDIFmx::EndPaint() {
    if (FSceneSaved) {
        FCanvas->restore();
        FSceneSaved = false;
    }
}

void TQvGDIFmx::SetFont() {
    FCanvasFont = QFont(canvasFamily(FFont->Name));
    // Sizes are user units (pixels at 96 per inch before the drawing matrix);
    // the canvas wants points of its own device. It sets type only at whole
    // pixel sizes of the device, before the drawing matrix scales it, which
    // would make a text of 13.5 units as wide as one of 14 on screen and on
    // paper alike. So the font is taken at the nearest whole size and the
    // text scaled by the rest.
    const float size = std::max(FFont->Size * FFontScale, 0.01f);
    // At least one pixel; e.g. 13.5 takes the whole size 14 and a scale of 13.5 / 14 ≈ 0.964,
    // while 0.3 takes 1 and a scale of 0.3. TextSize and TextOut_ multiply by this scale.
    const float whole = std::max(std::round(size), 1.0f);
    FTextScale = size / whole;
    // Pixels to points; at 96 per inch, 14 pixels give 14 * 72 / 96 = 10.5 points.
    FCanvasFont.setPointSizeF(whole * 72.0 / FCanvas->device()->logicalDpiY());
    FCanvasFont.setBold(FFont->Bold());
    FCanvasFont.setItalic(FFont->Italic());
    FCanvas->setFont(FCanvasFont);
}

// Makes the pending FGradient into a brush fitted to the object's box and switches the fill or
// stroke record to gradient style; with no kind or no stops, both styles stay as they were.
void TQvGDIFmx::SetGradient(float AX1, float AY1, float AX2, float AY2, bool AIsBrush,
                            bool AIsBoundingBox) {
    if (FGradient.FKind == TQvGDIGradientAbs::None || FGradient.Stops.empty())
        return; // the paint stays as it was
    const QRectF bounds = box(AX1, AY1, AX2, AY2);
    QBrush brush;
    if (FGradient.FKind == TQvGDIGradientAbs::Linear) {
        // End points as fractions of the object's box.
        auto fractionX = [&](float x) {
            // In box units the values already are fractions; otherwise a user-space point is
            // turned into a fraction, using the box size plus one as divisor, and then placed back
            // on the box.
            return AIsBoundingBox ? x : (x - bounds.left()) / (bounds.width() + 1);
        };
        auto fractionY = [&](float y) {
            return AIsBoundingBox ? y : (y - bounds.top()) / (bounds.height() + 1);
        };
        auto point = [&](float x, float y) {
            return QPointF(bounds.left() + fractionX(x) * bounds.width(),
                           bounds.top() + fractionY(y) * bounds.height());
        };
        QLinearGradient linear(point(FGradient.X1, FGradient.Y1),
                               point(FGradient.X2, FGradient.Y2));
        // Linear stops are squeezed into 0..0.9 of the run, while radial stops keep their offsets.
        linear.setStops(gradientStops(FGradient.Stops, 0.9f));
        brush = QBrush(linear);
    } else {
        QPointF centre(FGradient.CX, FGradient.CY);
        float rx = FGradient.R;
        float ry = FGradient.R;
        // In box units the centre and radius are fractions of the box, which gives an ellipse when
        // the box is not square; otherwise CX, CY and R are used as they are, which gives a
        // circle.
        if (AIsBoundingBox) {
            centre = QPointF(bounds.left() + FGradient.CX * bounds.width(),
                             bounds.top() + FGradient.CY * bounds.height());
            rx = FGradient.R * static_cast<float>(bounds.width());
            ry = FGradient.R * static_cast<float>(bounds.height());
        }
        // A unit circle stretched onto the ellipse.
        QRadialGradient radial(QPointF(0, 0), 1);
        radial.setStops(gradientStops(FGradient.Stops, 1.0f));
        brush = QBrush(radial);
        // Qt applies the left factor first, so the unit circle is scaled to rx by ry and then
        // moved to the centre; the 1e-6 floor keeps a zero radius from making the scale zero.
        brush.setTransform(QTransform::fromScale(std::max(rx, 1e-6f), std::max(ry, 1e-6f)) *
                           QTransform::fromTranslate(centre.x(), centre.y()));
    }
    // The brush is kept for FillBrush or MakePen to read at drawing time.
    if (AIsBrush) {
        FFillGradient = brush;
        FBrush->Style = qgbsGradient;
    } else {
        FStrokeGradient = brush;
        FStroke->Style = qgssGradient;
    }
}

// Only StartCap sets the cap for the whole pen, with triangle drawn as round. The colour is opaque
// because opacity is set on the painter by the callers.
QPen TQvGDIFmx::MakePen(bool ALineEnds) const {
    const TQvGDIStrokeAbs& stroke = *FStroke;
    QPen pen(stroke.Style == qgssGradient ? FStrokeGradient : QBrush(opaque(stroke.Color)),
             stroke.Width);
    const bool dashed = isDashed(stroke);
    const bool round = stroke.StartCap == qglcRound || stroke.StartCap == qglcTriangle;
    // Solid lines end square, their butt ends made by shortening them; other
    // outlines end as the cap says. Dashes stay flat so each keeps its length.
    const bool flat = dashed || (!ALineEnds && stroke.StartCap == qglcFlat);
    // ALineEnds is true only from Line, whose flat ends were already moved inward, so they get
    // square caps; a flat-capped rectangle or polygon outline gets flat caps.
    pen.setCapStyle(round ? Qt::RoundCap : flat ? Qt::FlatCap : Qt::SquareCap);
    switch (stroke.Join) {
    case qgljBevel:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case qgljRound:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    default:
        pen.setJoinStyle(Qt::MiterJoin);
        // The miter limit applies only to miter joins.
        pen.setMiterLimit(stroke.MiterLimit);
        break;
    }
    if (dashed) {
        // The canvas counts dashes and gaps in pen widths.
        QList<qreal> pattern;
        // E.g. width 2 and dashes {6, 2, 1} give {3, 1, 0.5}, which is odd and so is doubled to
        // {3, 1, 0.5, 3, 1, 0.5}.
        for (float length : stroke.Dashes)
            pattern.append(std::max(length, 0.0f) / stroke.Width);
        if (pattern.size() % 2 != 0)
            pattern.append(pattern); // an odd list repeats to make pairs
        pen.setDashPattern(pattern);
        // The offset is counted in pen widths too.
        pen.setDashOffset(stroke.DashOffset / stroke.Width);
    }
    return pen;
}

QBrush TQvGDIFmx::FillBrush() const {
    // Bitmap style falls back to the colour here.
    return FBrush->Style == qgbsGradient ? FFillGradient : QBrush(opaque(FBrush->Color));
}

// A clear brush draws nothing and adds no bounds; the opacity is reset to 1 so that it does not
// carry into the next call.
void TQvGDIFmx::FillArea(const QPainterPath& APath) {
    if (FBrush->Style == qgbsClear)
        return;
    FCanvas->setOpacity(FBrush->Opacity);
    FCanvas->fillPath(APath, FillBrush());
    FCanvas->setOpacity(1);
    AddBounds(APath.boundingRect());
}

void TQvGDIFmx::FillPath(const QPainterPath& APath) {
    // Fill first, so the outline lies on top.
    FillArea(APath);
    StrokePath(APath);
}

void TQvGDIFmx::StrokePath(const QPainterPath& APath, bool ALineEnds) {
    if (FStroke->Style == qgssClear || FStroke->Width <= 0)
        return;
    FCanvas->setOpacity(FStroke->Opacity);
    FCanvas->strokePath(APath, MakePen(ALineEnds));
    FCanvas->setOpacity(1);
    // Bounds grow by half the width on each side, the part of the pen that lies outside the path.
    const qreal half = FStroke->Width / 2;
    AddBounds(APath.boundingRect().adjusted(-half, -half, half, half));
}

// Each part is a rectangle in user units that the stroke covers. The parts are mapped to device
// space, snapped, united and filled with the world transform reset, so the snapped edges stay on
// pixel borders. False tells the caller to stroke normally.
bool TQvGDIFmx::StrokeOnPixels(const std::vector<QRectF>& AParts) {
    const TQvGDIStrokeAbs& stroke = *FStroke;
    const QTransform& matrix = FCanvas->worldTransform();
    // Only in print, as printers and PDF readers do; the screen keeps the
    // shading that follows the drawing smoothly as it is zoomed. And only
    // straight solid strokes along the axes can be set on whole pixels.
    if (!FIsPrinting || matrix.type() > QTransform::TxScale || stroke.Style == qgssGradient || isDashed(stroke))
        return false;
    QPainterPath covered;
    covered.setFillRule(Qt::WindingFill);
    for (const QRectF& part : AParts)
        covered.addRect(snappedToPixels(matrix.mapRect(part.normalized())));
    // Save and restore bring back the world transform, which is the drawing matrix.
    FCanvas->save();
    FCanvas->resetTransform();
    FCanvas->setOpacity(stroke.Opacity);
    // Filled once, so where parts meet a translucent stroke is not darker.
    FCanvas->fillPath(covered.simplified(), opaque(stroke.Color));
    FCanvas->restore();
    return true;
}

// The sides are strips one width wide, centred on the edges and extended half a width past the
// corners so they overlap into square, mitred corners; e.g. a box 0..10 with width 2 gives a top
// strip of -1..11 by -1..1.
void TQvGDIFmx::StrokeRectangle(float AX1, float AY1, float AX2, float AY2) {
    if (FStroke->Style == qgssClear || FStroke->Width <= 0)
        return;
    const QRectF r = box(AX1, AY1, AX2, AY2);
    const qreal h = FStroke->Width / 2;
    // The four sides with their mitred corners.
    const std::vector<QRectF> sides = {
        QRectF(QPointF(r.left() - h, r.top() - h), QPointF(r.right() + h, r.top() + h)),
        QRectF(QPointF(r.left() - h, r.bottom() - h), QPointF(r.right() + h, r.bottom() + h)),
        QRectF(QPointF(r.left() - h, r.top() - h), QPointF(r.left() + h, r.bottom() + h)),
        QRectF(QPointF(r.right() - h, r.top() - h), QPointF(r.right() + h, r.bottom() + h))};
    if (FStroke->Join != qgljMiter || !StrokeOnPixels(sides)) {
        StrokePath(rectPath(AX1, AY1, AX2, AY2));
        return;
    }
    // Only the pixel path adds bounds here, because StrokePath adds its own.
    AddBounds(r.adjusted(-h, -h, h, h));
}

void TQvGDIFmx::AddBounds(const QRectF& ARect) {
    // Bounds are kept in device coordinates, so shapes drawn under different matrices can be
    // united.
    if (FCalcBounds)
        FBounds |= FCanvas->worldTransform().mapRect(ARect);
}

void TQvGDIFmx::Line(float AX1, float AY1, float AX2, float AY2) {
    if (FStroke->Style == qgssClear)
        return;
    QPointF start(AX1, AY1);
    QPointF end(AX2, AY2);
    const QPointF delta = end - start;
    const qreal length = std::hypot(delta.x(), delta.y());
    // E.g. (0,0) to (10,0) with width 2 and flat ends becomes (1,0) to (9,0), whose square caps
    // reach back to 0 and 10.
    if (!isDashed(*FStroke) && length > 0) {
        // The solid pen always ends square: a butt end starts half a width inside.
        const QPointF inset = delta / length * (FStroke->Width / 2);
        if (FStroke->StartCap == qglcFlat)
            start += inset;
        if (FStroke->EndCap == qglcFlat)
            end -= inset;
    }
    const bool round = FStroke->StartCap == qglcRound || FStroke->StartCap == qglcTriangle;
    // Horizontal or vertical lines without round ends may go on whole pixels; the example above
    // covers 0..10 by -1..1.
    if (!round && length > 0 && (start.x() == end.x() || start.y() == end.y())) {
        // The square ends reach half a width beyond the (moved) end points.
        const qreal h = FStroke->Width / 2;
        const QRectF covered = QRectF(start, end).normalized().adjusted(-h, -h, h, h);
        if (FStroke->Width > 0 && StrokeOnPixels({covered})) {
            AddBounds(covered);
            return;
        }
    }
    // Otherwise the line is a two-point path stroked with line-end caps.
    QPainterPath path(start);
    path.lineTo(end);
    StrokePath(path, true);
}

void TQvGDIFmx::DrawPolyline(const QPolygonF& APoints) {
    // Fewer than two points draw nothing; the line stays open with the nonzero rule.
    if (APoints.size() < 2)
        return;
    StrokePath(polygonPath(APoints, false, false));
}

void TQvGDIFmx::DrawPolygon(const QPolygonF& APoints) {
    if (APoints.size() < 2)
        return;
    // Closed, and filled by the current fill rule before the outline is stroked.
    FillPath(polygonPath(APoints, true, FAlternateFill));
}

void TQvGDIFmx::FillRectangle(float AX1, float AY1, float AX2, float AY2) {
    FillArea(rectPath(AX1, AY1, AX2, AY2));
    // The outline goes through StrokeRectangle so that, in print, it can fall on whole pixels.
    StrokeRectangle(AX1, AY1, AX2, AY2);
}

void TQvGDIFmx::FillRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                                   float ARy) {
    FillPath(roundRectPath(AX1, AY1, AX2, AY2, ARx, ARy));
}

void TQvGDIFmx::FillEllipse(float AX1, float AY1, float AX2, float AY2) {
    FillPath(ellipsePath(AX1, AY1, AX2, AY2));
}

void TQvGDIFmx::FillArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle) {
    // A pie, closed through the centre.
    FillPath(arcPath(AX, AY, ARadius, AStartAngle, ASweepAngle, true));
}

void TQvGDIFmx::DrawRectangle(float AX1, float AY1, float AX2, float AY2) {
    StrokeRectangle(AX1, AY1, AX2, AY2);
}

void TQvGDIFmx::DrawRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                                   float ARy) {
    StrokePath(roundRectPath(AX1, AY1, AX2, AY2, ARx, ARy));
}

void TQvGDIFmx::DrawEllipse(float AX1, float AY1, float AX2, float AY2) {
    StrokePath(ellipsePath(AX1, AY1, AX2, AY2));
}

void TQvGDIFmx::DrawArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle) {
    // Only the open arc, without the radii.
    StrokePath(arcPath(AX, AY, ARadius, AStartAngle, ASweepAngle, false));
}

void TQvGDIFmx::DrawBitmap(const QImage& ABitmap, float AX, float AY, float AWidth, float AHeight,
                           float AOpacity) {
    // A null image draws nothing; otherwise the image is stretched into AWidth by AHeight at (AX,
    // AY), with the opacity clamped to 0..1.
    if (ABitmap.isNull())
        return;
    const QRectF target(AX, AY, AWidth, AHeight);
    FCanvas->setOpacity(std::clamp(AOpacity, 0.0f, 1.0f));
    FCanvas->drawImage(target, ABitmap);
    FCanvas->setOpacity(1);
    AddBounds(target);
}

void TQvGDIFmx::TextSize(const QString& AText, float& AWidth, float& AHeight) {
    // Measures with the whole-size canvas font on the painter's device, then multiplies by
    // FTextScale, matching what TextOut_ draws; the width is the advance.
    const QFontMetricsF metrics(FCanvasFont, FCanvas->device());
    AWidth = static_cast<float>(metrics.horizontalAdvance(AText)) * FTextScale;
    AHeight = static_cast<float>(metrics.height()) * FTextScale;
}

void TQvGDIFmx::TextOut_(float AX, float AY, const QString& AText) {
    // The text is laid out in a large rectangle around the anchor and aligned in it.
    constexpr float Far = 20000;
    constexpr float Half = 10000;
    // Leading alignment by default: the anchor is the left edge of a box 20000 units wide.
    float left = AX, right = AX + Far;
    int flags = Qt::TextSingleLine | Qt::TextDontClip;
    switch (FTextHAlign) {
    case qgaCenter:
        left = AX - Half, right = AX + Half;
        flags |= Qt::AlignHCenter;
        break;
    case qgaTrailing:
        left = AX - Half, right = AX;
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    float top = AY, bottom = AY + Far;
    switch (FTextVAlign) {
    case qgvaCenter:
        top = AY - Half, bottom = AY + Half;
        flags |= Qt::AlignVCenter;
        break;
    case qgvaTrailing:
        top = AY - Far, bottom = AY;
        flags |= Qt::AlignBottom;
        break;
    case qgvaBaseline:
        // The descent is taken as 0.23 of the font size.
        top = AY - Far, bottom = AY + 0.23f * FFont->Size * FFontScale;
        flags |= Qt::AlignBottom;
        break;
    default:
        flags |= Qt::AlignTop;
        break;
    }
    // The font's whole size scaled about the anchor to the size asked for.
    const QTransform scaled = QTransform::fromTranslate(AX, AY).scale(FTextScale, FTextScale).translate(-AX, -AY);
    QRectF drawn;
    FCanvas->save();
    // Combined with the drawing matrix; the layout box goes through the inverse, so its place in
    // user units does not change while the text is drawn scaled.
    FCanvas->setWorldTransform(scaled, true);
    FCanvas->setOpacity(FBrush->Opacity);
    // Text uses the brush colour and opacity, not those of the stroke.
    FCanvas->setPen(opaque(FBrush->Color));
    FCanvas->setFont(FCanvasFont);
    FCanvas->drawText(scaled.inverted().mapRect(QRectF(QPointF(left, top), QPointF(right, bottom))), flags, AText,
                      &drawn);
    FCanvas->restore();
    // drawText reports the rectangle in the scaled space; mapping it back gives user units for the
    // last text size and for the bounds.
    drawn = scaled.mapRect(drawn);
    FLastTextWidth = static_cast<float>(drawn.width());
    FLastTextHeight = static_cast<float>(drawn.height());
    AddBounds(drawn);
}

void TQvGDIFmx::BeginClipRect(float AX1, float AY1, float AX2, float AY2) {
    const QRectF clip = box(AX1, AY1, AX2, AY2);
    FCanvas->save();
    // The rectangle is in current user units. Nested clips narrow, and because EndClipRect
    // restores the painter, matrix changes made inside a clip are undone as well.
    FCanvas->setClipRect(clip, FCanvas->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    FClipRects.push_back(clip);
}

void TQvGDIFmx::EndClipRect() {
    // An unmatched call is ignored, so it never restores a save it did not make.
    if (FClipRects.empty())
        return;
    FClipRects.pop_back();
    FCanvas->restore();
}

bool TQvGDIFmx::HitFilled(float ATX, float ATY, const QPainterPath& APath) const {
    // ATX and ATY are device coordinates; the path is mapped before the test, and its own fill
    // rule decides what is inside.
    return FCanvas->worldTransform().map(APath).contains(QPointF(ATX, ATY));
}

bool TQvGDIFmx::HitStroked(float ATX, float ATY, const QPainterPath& APath) const {
    // Thin lines stay easy to hit: at least a few units wide.
    QPainterPathStroker stroker;
    // At least 4 user units wide, so a 1-unit line is hit within 2 units of its centre line.
    stroker.setWidth(std::max(FStroke->Width, 4.0f));
    // Butt ends stop at the end points, as drawn.
    const bool round = FStroke->StartCap == qglcRound || FStroke->StartCap == qglcTriangle;
    // Square caps reach past the ends, round or triangle ends use round caps, and all others stop
    // at the end points.
    stroker.setCapStyle(round ? Qt::RoundCap
                              : FStroke->StartCap == qglcSquare ? Qt::SquareCap : Qt::FlatCap);
    return HitFilled(ATX, ATY, stroker.createStroke(APath));
}

bool TQvGDIFmx::HitTestLine(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) {
    QPainterPath path(QPointF(AX1, AY1));
    path.lineTo(AX2, AY2);
    return HitStroked(ATX, ATY, path);
}

bool TQvGDIFmx::HitTestRect(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) {
    // Rectangles, ellipses, circles and polygons are hit on their filled area whatever the brush
    // is, while lines, arcs and polylines are hit on their stroke.
    return HitFilled(ATX, ATY, rectPath(AX1, AY1, AX2, AY2));
}

bool TQvGDIFmx::HitTestCircle(float ATX, float ATY, float AX, float AY, float ARadius) {
    // Tested as the ellipse inside the circle's bounding square.
    return HitTestEllipse(ATX, ATY, AX - ARadius, AY - ARadius, AX + ARadius, AY + ARadius);
}

bool TQvGDIFmx::HitTestEllipse(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) {
    return HitFilled(ATX, ATY, ellipsePath(AX1, AY1, AX2, AY2));
}

bool TQvGDIFmx::HitTestArc(float ATX, float ATY, float AX, float AY, float ARadius,
                           float AStartAngle, float ASweepAngle) {
    return HitStroked(ATX, ATY, arcPath(AX, AY, ARadius, AStartAngle, ASweepAngle, false));
}

bool TQvGDIFmx::HitTestPolyline(float ATX, float ATY, const QPolygonF& APoints) {
    return HitStroked(ATX, ATY, polygonPath(APoints, false, false));
}

bool TQvGDIFmx::HitTestPolygon(float ATX, float ATY, const QPolygonF& APoints) {
    return HitFilled(ATX, ATY, polygonPath(APoints, true, FAlternateFill));
}
