#pragma once
// State records of a canvas adapter (TQvGDIAbstract): the current stroke,
// brush, font, gradient and drawing matrix. Adapters make their own kinds
// through the factory operations and react to changes in Init/Apply.

#include "QvGDITypes.h"

#include <QImage>
#include <QString>
#include <QTransform>

#include <cstdint>
#include <vector>

// qgssGradient: the stroke paints with the gradient set by SetGradient.
enum TQvGDIStrokeStyle : uint8_t { qgssSolid = 0, qgssClear = 8, qgssGradient = 9 };
enum TQvGDIBrushStyle : uint8_t { qgbsSolid = 0, qgbsClear = 1, qgbsGradient = 2, qgbsBitmap = 3 };

class TQvGDIStrokeAbs {
  public:
    virtual ~TQvGDIStrokeAbs() = default;
    // Called by SetStroke() once the fields are filled in.
    virtual void Init() {}

    TQvGDIStrokeStyle Style = qgssSolid;
    TQvGDIColor Color = 0;
    float Opacity = 1;
    float Width = 1;
    std::vector<float> Dashes; // alternating dash and gap lengths in user units
    float DashOffset = 0;
    TQvGDILineCap StartCap = qglcFlat;
    TQvGDILineCap EndCap = qglcFlat;
    TQvGDILineCap DashCap = qglcFlat;
    TQvGDILineJoin Join = qgljMiter;
    float MiterLimit = 1;
    bool DashesSet = false;
};

class TQvGDIBrushAbs {
  public:
    virtual ~TQvGDIBrushAbs() = default;
    // Called by SetBrush() once the fields are filled in.
    virtual void Init() {}

    TQvGDIBrushStyle Style = qgbsSolid;
    TQvGDIColor Color = 0;
    float Opacity = 1;
    QImage Bitmap;
};

enum : uint8_t { qgfsBold = 0x01, qgfsItalic = 0x02 };

class TQvGDIFontAbs {
  public:
    virtual ~TQvGDIFontAbs() = default;
    virtual void SetName(const QString& AName) { Name = AName; }
    bool Bold() const { return Style & qgfsBold; }
    bool Italic() const { return Style & qgfsItalic; }

    float Size = 12;
    QString Name = QStringLiteral("Arial");
    uint8_t Style = 0; // qgfsBold | qgfsItalic
};

struct TQvGDIGradientStopAbs {
    TQvGDIColor Color = 0;
    float Opacity = 1;
    float Offset = 0;
};

// The gradient waiting for SetGradient: stops and geometry as the drawing
// gives them, with the gradient transform already applied to the points.
struct TQvGDIGradientAbs {
    enum Kind : uint8_t { None, Linear, Radial };
    Kind FKind = None;
    std::vector<TQvGDIGradientStopAbs> Stops;
    float X1 = 0, Y1 = 0, X2 = 1, Y2 = 0; // linear end points
    float CX = 0.5f, CY = 0.5f, R = 0.5f; // radial centre and radius
};

struct TQvGDITextMetric {
    float Height = 0;
    float Ascent = 0;
    float Descent = 0;
    float UnderlinePosition = 0;
};

// The drawing matrix. Every operation multiplies its transform in front of the
// current matrix, so it acts in the local coordinates of what follows.
class TQvGDIMatrixAbs {
  public:
    virtual ~TQvGDIMatrixAbs() = default;

    // A half-unit shift so one-unit lines fall on pixel centres.
    virtual void AlignCoordinates();
    virtual void Assign(const TQvGDIMatrixAbs& ASource);
    virtual void Push();
    virtual void Pop();
    // Identity followed by the half-unit shift.
    virtual void Clear();
    virtual void Identity();
    virtual void Translate(float AX, float AY);
    virtual void Scale(float AScaleX, float AScaleY);
    // Degrees, clockwise on a y-down canvas, around (ACx, ACy).
    virtual void Rotate(float AAngle, float ACx, float ACy);
    virtual void SkewX(float AAngle);
    virtual void SkewY(float AAngle);
    // Mirrors the y axis (drawings whose view box is flipped).
    virtual void Reflect();
    virtual void Matrix(float AM11, float AM12, float AM21, float AM22, float ADx, float ADy);
    virtual float ScaleX() const;
    virtual float ScaleY() const;

    // The matrix itself; an adapter whose canvas keeps the matrix reads and
    // writes the canvas here, so the canvas stays the one place of truth.
    virtual QTransform Transform() const { return FMatrix; }
    virtual void SetTransform(const QTransform& AMatrix) { FMatrix = AMatrix; }

  protected:
    void Prepend(const QTransform& ALocal) { SetTransform(ALocal * Transform()); }

    QTransform FMatrix;
    std::vector<QTransform> FStack;
};
