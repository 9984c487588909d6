#pragma once
// The tree walk shared by the painter and the hit tester: the coordinate
// rectangle percentages refer to, view boxes, and the strokes groups hand
// down to their children.

#include "QvGDIManager.h"
#include "QvGDIPlus.h"

#include <QPolygonF>
#include <QRectF>

#include <vector>

// Restores the drawing matrix however the drawing in between ends; a null
// matrix leaves it alone.
class TQvGDIMatrixScope {
  public:
    explicit TQvGDIMatrixScope(TQvGDIMatrixAbs* AMatrix) : FMatrix(AMatrix) {
        if (FMatrix)
            FMatrix->Push();
    }
    // Puts ALocal in front of the matrix, unless it changes nothing.
    TQvGDIMatrixScope(TQvGDIMatrixAbs& AMatrix, const QTransform& ALocal)
        : TQvGDIMatrixScope(ALocal.isIdentity() ? nullptr : &AMatrix) {
        if (FMatrix)
            FMatrix->Matrix(float(ALocal.m11()), float(ALocal.m12()), float(ALocal.m21()),
                            float(ALocal.m22()), float(ALocal.dx()), float(ALocal.dy()));
    }
    ~TQvGDIMatrixScope() {
        if (FMatrix)
            FMatrix->Pop();
    }
    TQvGDIMatrixScope(const TQvGDIMatrixScope&) = delete;
    TQvGDIMatrixScope& operator=(const TQvGDIMatrixScope&) = delete;

  private:
    TQvGDIMatrixAbs* FMatrix;
};

class TQvGDIPaintCoords {
  public:
    explicit TQvGDIPaintCoords(TQVGDIPlus* AGDI);
    virtual ~TQvGDIPaintCoords();
    TQvGDIPaintCoords(const TQvGDIPaintCoords&) = delete;
    TQvGDIPaintCoords& operator=(const TQvGDIPaintCoords&) = delete;

    // Clamped to 0 .. 10000.
    void SetScale(float AValue);
    float Scale() const { return FScale; }
    TQVGDIPlus* GDI() const { return FGDI; }

  protected:
    // A use may point at a group holding a use of itself.
    static constexpr int MaxUseDepth = 16;
    static QPolygonF Points(const TQvGDIPolyCoordObject& AObject);
    // The object's own transform, or the identity when ADoMatrix is off.
    static QTransform OwnMatrix(const TQvGDIObject& AObject, bool ADoMatrix);

    virtual void DoObjStroke(TQvGDIObject* AObject);
    virtual void DoFont(const TQvGDIFont& AFont, bool ASetDefault);
    virtual void DoGroupBegin(TQvGDIGroupBaseObject* AGroup);
    virtual void DoGroupEnd(TQvGDIGroupBaseObject* AGroup);
    virtual void DoGroup(TQvGDIGroupBaseObject* AGroup);
    virtual void DoObject(TQvGDIObject* AObject, bool ADoMatrix) = 0;

    // The root's coordinate rectangle when it has one, else the area given.
    void TakeCoords(const TQvGDIManager& AManager, float AX, float AY, float AWidth,
                    float AHeight);
    // A cell as stored, or as a fraction of the coordinate width (x) or height (y).
    float CoordX(const TQvGDIValue* ACell) const;
    float CoordY(const TQvGDIValue* ACell) const;
    // The object's own stroke when set, else the innermost group stroke.
    const TQvGDIStroke* EffectiveStroke(const TQvGDIStrokeObject& AObject) const;
    void ApplyStroke(const TQvGDIStroke* AStroke, const TQvGDIObject& AObject);
    void ApplyGradient(const TQvGDIGradient& AGradient, const TQvGDIObject& AObject, bool AIsBrush);

    TQVGDIPlus* FGDI;
    QRectF FCoords;
    std::vector<QRectF> FCoordStack;
    std::vector<TQvGDIViewBoxObject*> FViewStack;
    std::vector<const TQvGDIStroke*> FStrokeStack;
    float FScale = 1;

  private:
    void BeginViewBox(TQvGDIViewBoxObject* AView);
    void EndViewBox();
};
