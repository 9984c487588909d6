#pragma once
// The canvas adapter interface the painter draws through. Coordinates are user
// units (96 per inch, y down); the adapter maps them through FMatrixDrawing,
// which the painter sets up. Operations an adapter does not support draw
// nothing; the screen/printer adapter is TQvGDIFmx, the PDF one TQvGDIPDF.

#include "QvGDIAdapterRecords.h"

#include <QPolygonF>
#include <QString>

#include <memory>

class QIODevice;

class TQvGDIAbstract {
  public:
    TQvGDIAbstract();
    virtual ~TQvGDIAbstract();
    TQvGDIAbstract(const TQvGDIAbstract&) = delete;
    TQvGDIAbstract& operator=(const TQvGDIAbstract&) = delete;

    // Factories of the state records (called by DoCreate).
    virtual std::unique_ptr<TQvGDIStrokeAbs> MakeStroke();
    virtual std::unique_ptr<TQvGDIBrushAbs> MakeBrush();
    virtual std::unique_ptr<TQvGDIFontAbs> MakeFont();

    virtual bool IsHardwareAccelerated() const { return false; }
    virtual bool SaveToFile(const QString& AFilename);
    // AType is an image format name ("PNG", "BMP", ...) where the adapter has pixels.
    virtual bool SaveToStream(QIODevice* AStream, const QString& AType);
    virtual float PixelsPerInchX() const { return 96; }
    virtual float PixelsPerInchY() const { return 96; }

    virtual void BeginPaint(float AX1, float AY1, float AX2, float AY2, bool AIsPrinting);
    virtual void EndPaint() {}
    virtual float RectX() const { return 0; }
    virtual float RectY() const { return 0; }

    // Apply the fields of FBrush / FStroke / FFont after changing them.
    virtual void SetBrush();
    virtual void SetBrush(TQvGDIColor AColor, float AOpacity);
    virtual void ClearBrush();
    virtual void SetStroke();
    virtual void ClearStroke();
    virtual void SetStroke(TQvGDIColor AColor, float AWidth);
    virtual void SetStroke(TQvGDIColor AColor, float AOpacity, float AWidth);
    virtual void SetFont();
    // Turns the pending FGradient into the fill (AIsBrush) or stroke paint for
    // an object whose bounds are AX1..AY2; AIsBoundingBox: the gradient's
    // points are fractions of those bounds.
    virtual void SetGradient(float AX1, float AY1, float AX2, float AY2, bool AIsBrush,
                             bool AIsBoundingBox);

    // Height 1.3333 x font size, ascent 0.75 x height, descent and underline 0.25 x height.
    virtual void GetTextMetric(TQvGDITextMetric& ATM);
    // Fills (0, 0)-(AWidth, AHeight) with the brush.
    virtual void Background(float AWidth, float AHeight);

    virtual void Line(float AX1, float AY1, float AX2, float AY2);
    virtual void DrawPolyline(const QPolygonF& APoints);
    // Even-odd filling when FAlternateFill is set.
    virtual void DrawPolygon(const QPolygonF& APoints);

    // Fill operations: the brush fill, then the outline with the stroke.
    virtual void FillRectangle(float AX1, float AY1, float AX2, float AY2);
    virtual void FillRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                                    float ARy);
    virtual void FillEllipse(float AX1, float AY1, float AX2, float AY2);
    virtual void FillCircle(float AX, float AY, float ARadius);
    virtual void FillArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle);

    // Outline only.
    virtual void DrawRectangle(float AX1, float AY1, float AX2, float AY2);
    virtual void DrawRoundRectangle(float AX1, float AY1, float AX2, float AY2, float ARx,
                                    float ARy);
    virtual void DrawEllipse(float AX1, float AY1, float AX2, float AY2);
    virtual void DrawCircle(float AX, float AY, float ARadius);
    virtual void DrawArc(float AX, float AY, float ARadius, float AStartAngle, float ASweepAngle);

    virtual void DrawBitmap(const QImage& ABitmap, float AX, float AY, float AWidth, float AHeight,
                            float AOpacity = 1);

    // Size of AText in the current font; left unchanged where nothing is measured.
    virtual void TextSize(const QString& AText, float& AWidth, float& AHeight);
    virtual float TextWidth(const QString& AText);
    // Draws AText anchored at (AX, AY) by FTextHAlign and FTextVAlign in the brush colour.
    virtual void TextOut_(float AX, float AY, const QString& AText);
    // Size of what the last TextOut_ drew.
    virtual float LastTextWidth() const { return 0; }
    virtual float LastTextHeight() const { return 0; }

    virtual void BeginClipRect(float AX1, float AY1, float AX2, float AY2);
    virtual void EndClipRect() {}
    virtual void BeginEffects() {}
    virtual void EndEffects() {}

    // Hit tests: the test point (in canvas coordinates) first, then the shape
    // in user units; true when the shape under the current matrix contains it.
    virtual bool HitTestLine(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2);
    virtual bool HitTestRect(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2);
    virtual bool HitTestCircle(float ATX, float ATY, float AX, float AY, float ARadius);
    virtual bool HitTestEllipse(float ATX, float ATY, float AX1, float AY1, float AX2, float AY2);
    virtual bool HitTestArc(float ATX, float ATY, float AX, float AY, float ARadius,
                            float AStartAngle, float ASweepAngle);
    virtual bool HitTestPolyline(float ATX, float ATY, const QPolygonF& APoints);
    virtual bool HitTestPolygon(float ATX, float ATY, const QPolygonF& APoints);

    void MoveTo(float AX, float AY);
    void LineTo(float AX, float AY);
    // Gradient points are passed with the gradient's own transform applied.
    void AddLinearGradient(const std::vector<TQvGDIGradientStopAbs>& AStops, float AX1, float AY1,
                           float AX2, float AY2);
    void AddRadialGradient(const std::vector<TQvGDIGradientStopAbs>& AStops, float ACX, float ACY,
                           float AR);
    void ClearGradient() { FGradient = {}; }

    float FCurrX = 0;
    float FCurrY = 0;
    std::unique_ptr<TQvGDIStrokeAbs> FStroke;
    std::unique_ptr<TQvGDIBrushAbs> FBrush;
    TQvGDIGradientAbs FGradient;
    std::unique_ptr<TQvGDIFontAbs> FFont;
    TQvGDIAlign FTextHAlign = qgaLeading;
    TQvGDIVertAlign FTextVAlign = qgvaLeading;
    bool FAlternateFill = false;
    std::unique_ptr<TQvGDIMatrixAbs> FMatrixDrawing;
    std::unique_ptr<TQvGDIMatrixAbs> FMatrixGradient;
    bool FUseEffects = false;
    bool FFloatCoords = true;
    float FScale = 1;

  protected:
    // Creates the state records and matrices through the factories. The base
    // constructor calls it with the base records; an adapter with factories
    // of its own calls it again from its constructor.
    virtual void DoCreate();
};
