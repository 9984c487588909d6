#pragma once
// Canvas adapter over a QPainter: screen widgets, bitmaps (QImage) and printers.
// The painter's world transform is the drawing matrix; fills use the brush
// colour made opaque with the brush opacity applied separately.

#include "QvGDIPlus.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include <memory>
#include <vector>

class TQvGDIFmx : public TQVGDIPlus {
  public:
    // Draws on a canvas that is already painting; the caller keeps it.
    explicit TQvGDIFmx(QPainter* ACanvas);
    // Draws into the image; painting on it ends when the adapter is destroyed.
    explicit TQvGDIFmx(QImage* ABitmap);
    ~TQvGDIFmx() override;

    bool SaveToFile(const QString& AFilename) override;
    bool SaveToStream(QIODevice* AStream, const QString& AType) override;
    float PixelsPerInchX() const override;
    float PixelsPerInchY() const override;

    void BeginPaint(float AX1, float AY1, float AX2, float AY2, bool AIsPrinting) override;
    void EndPaint() override;
    float RectX() const override { return static_cast<float>(FRect.x()); }
    float RectY() const override { return static_cast<float>(FRect.y()); }

    void SetFont() override;
    void SetGradient(float AX1, float AY1, float AX2, float AY2, bool AIsBrush,
                     bool AIsBoundingBox) override;

    void Line(float AX1, float AY1, float AX2, float AY2) override;
    void DrawPolyline(const QPolygonF& APoints) override;
    void DrawPolygon(const QPolygonF& APoints) override;
    void FillRectangle(float AX1, float AY1, float AX2, float AY2) override;
    void FillRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                            float ARy) override;
    void FillEllipse(float AX1, float AY1, float AX2, float AY2) override;
    void FillArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle) override;
    void DrawRectangle(float AX1, float AY1, float AX2, float AY2) override;
    void DrawRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                            float ARy) override;
    void DrawEllipse(float AX1, float AY1, float AX2, float AY2) override;
    void DrawArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle) override;
    void DrawBitmap(const QImage& ABitmap, float AX, float AY, float AWidth, float AHeight,
                    float AOpacity = 1) override;

    void TextSize(const QString& AText, float& AWidth, float& AHeight) override;
    void TextOut_(float AX, float AY, const QString& AText) override;
    float LastTextWidth() const override { return FLastTextWidth; }
    float LastTextHeight() const override { return FLastTextHeight; }

    void BeginClipRect(float AX1, float AY1, float AX2, float AY2) override;
    void EndClipRect() override;

    bool HitTestLine(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) override;
    bool HitTestRect(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) override;
    bool HitTestCircle(float ATX, float ATY, float AX, float AY, float ARadius) override;
    bool HitTestEllipse(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2) override;
    bool HitTestArc(float ATX, float ATY, float AX, float AY, float ARadius, float AStartAngle,
                    float ASweepAngle) override;
    bool HitTestPolyline(float ATX, float ATY, const QPolygonF& APoints) override;
    bool HitTestPolygon(float ATX, float ATY, const QPolygonF& APoints) override;

    QPainter* Canvas() const { return FCanvas; }

    // With FCalcBounds, every drawing operation adds its canvas rectangle to FBounds.
    bool FCalcBounds = false;
    QRectF FBounds;
    // Global factor on every font size.
    float FFontScale = 1;
    // Painting for print: straight strokes are set on whole device pixels.
    bool FIsPrinting = false;

  private:
    void Init();
    // ALineEnds: the ends of a Line, already moved in for butt caps.
    QPen MakePen(bool ALineEnds) const;
    QBrush FillBrush() const;
    void FillArea(const QPainterPath& APath);
    void FillPath(const QPainterPath& APath);
    // In print, fills the user-space rectangles a straight stroke covers on
    // whole device pixels; false (nothing drawn) on screen and where the
    // stroke or the matrix does not allow it.
    bool StrokeOnPixels(const std::vector<QRectF>& AParts);
    void StrokeRectangle(float AX1, float AY1, float AX2, float AY2);
    void StrokePath(const QPainterPath& APath, bool ALineEnds = false);
    void AddBounds(const QRectF& ARect);
    bool HitFilled(float ATX, float ATY, const QPainterPath& APath) const;
    bool HitStroked(float ATX, float ATY, const QPainterPath& APath) const;

    std::unique_ptr<QPainter> FOwnedCanvas;
    QPainter* FCanvas = nullptr;
    QImage* FBitmap = nullptr;
    QRectF FRect;
    bool FSceneSaved = false;
    std::vector<QRectF> FClipRects;
    float FLastTextWidth = 0;
    float FLastTextHeight = 0;
    QFont FCanvasFont;
    // The font's size as asked for over the whole size the canvas sets it at.
    float FTextScale = 1;
    QBrush FFillGradient;
    QBrush FStrokeGradient;
};
