/*
 * Declares the shape hierarchy that drawings are built from. TQvGDIXYObject adds a position,
 * TQvGDIStrokeObject a stroke record held outside the value list, and TQvGDIFillObject a brush
 * inside it. The font, line, rectangle, ellipse, circle and point-list classes all derive from the
 * fill level. Each class contributes cells in constructor order, names them in VisitNamedValues,
 * and overrides MapPoints, GetBounds and CreateSame where its geometry needs it.
 */
#pragma once
// The shape classes of drawings: the stroke/fill/font bases, lines,
// rectangles, round rectangles, ellipses, circles, polylines and polygons.

#include "QvGDIObject.h"
#include "QvGDIRecords.h"

// Root of every shape here: FX and FY are the first two cells it adds.
class TQvGDIXYObject : public TQvGDIObject {
  public:
    TQvGDIXYObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group, TQvGDIObjectType type);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void Position(float& x, float& y) const override;

    TQvGDIValue* FX;
    TQvGDIValue* FY;

  protected:
    void MapPoints(const QTransform& matrix) override;
};

class TQvGDIStrokeObject : public TQvGDIXYObject {
  public:
    TQvGDIStrokeObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                       TQvGDIObjectType type);
    void Assign(const TQvGDIValues& source) override;
    void AssignConditional(const TQvGDIValues& source) override;
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;

    // Owns its colour, width and opacity cells itself, so the Assign overrides copy it explicitly.
    TQvGDIStroke FStroke;
};

class TQvGDIFillObject : public TQvGDIStrokeObject {
  public:
    TQvGDIFillObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                     TQvGDIObjectType type);
    void Assign(const TQvGDIValues& source) override;
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;

    // Holds pointers into this object's value list; the cells belong to the list.
    TQvGDIBrush FFill;
};

// Attribute names of a font ("font-size", "font-family", "font-weight" or
// "bold", "font-style" or "italic"); shared by every class with a font.
bool QvGDIVisitFont(TQvGDIFont& font, TQvGDINameVisitor& visitor);

class TQvGDIFontObject : public TQvGDIFillObject {
  public:
    TQvGDIFontObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                     TQvGDIObjectType type);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;

    // Font cells come after the fill cells.
    TQvGDIFont FFont;
};

class TQvGDILineObject : public TQvGDIFillObject {
  public:
    TQvGDILineObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // Second endpoint; the first is the inherited FX, FY.
    TQvGDIValue* FX2;
    TQvGDIValue* FY2;

  protected:
    void MapPoints(const QTransform& matrix) override;
};

class TQvGDIAnchorObject : public TQvGDIFillObject {
  public:
    TQvGDIAnchorObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                       TQvGDIObjectType type);
    // Anchor cells sit between the fill cells and any rectangle cells.
    TQvGDIAnchors FAnchors;
};

class TQvGDIRectBaseObject : public TQvGDIAnchorObject {
  public:
    TQvGDIRectBaseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                         TQvGDIObjectType type);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;

    // The right edge is derived from x and width; it has no cell of its own.
    float GetX2() const { return FX->GetAsFloat() + FWidth->GetAsFloat(); }
    float GetY2() const { return FY->GetAsFloat() + FHeight->GetAsFloat(); }
    // Moves only the far edge by changing the width; with x 10, SetX2(4) makes width -6, which
    // GetBounds reorders to 4..10.
    void SetX2(float value) { FWidth->SetAsFloat(value - FX->GetAsFloat()); }
    void SetY2(float value) { FHeight->SetAsFloat(value - FY->GetAsFloat()); }
    void SetRect(float x, float y, float width, float height);

    TQvGDIValue* FWidth;
    TQvGDIValue* FHeight;

  protected:
    void MapPoints(const QTransform& matrix) override;
};

class TQvGDIRectObject : public TQvGDIRectBaseObject {
  public:
    TQvGDIRectObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;
};

class TQvGDIRoundRectObject : public TQvGDIRectBaseObject {
  public:
    TQvGDIRoundRectObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // Corner radii, both starting at 0.
    TQvGDIValue* FRX;
    TQvGDIValue* FRY;
};

// Its FX, FY, FX2, FY2 are the bounding box.
class TQvGDIEllipseObject : public TQvGDIFillObject {
  public:
    TQvGDIEllipseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    TQvGDIValue* FX2;
    TQvGDIValue* FY2;

  protected:
    void MapPoints(const QTransform& matrix) override;
};

// FX, FY are the centre.
class TQvGDICircleObject : public TQvGDIFillObject {
  public:
    TQvGDICircleObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // Radius; a transform scales it rather than mapping it.
    TQvGDIValue* FR;

  protected:
    void MapPoints(const QTransform& matrix) override;
};

class TQvGDIPolyCoordObject : public TQvGDIFillObject {
  public:
    // The most points one object holds; longer lists are cut there.
    static constexpr size_t MaxPoints = 65536;

    TQvGDIPolyCoordObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                          TQvGDIObjectType type);
    // "coords[i].x" / "coords[i].y"; nil for an index outside the list.
    TQvGDIValue* FindValue(const QString& name) override;
    size_t PointCount() const { return FCoords.size(); }
    // Appends a point (cells go to the end of the value list).
    void AddPoint(float x, float y);
    // Flat x, y pairs; a trailing odd number is ignored.
    void SetPoints(const std::vector<float>& xy);

    // Entry i points at the two cells that FindValue returns for "coords[i].x" and "coords[i].y".
    std::vector<TQvGDIValuePoint> FCoords;

  protected:
    // Called from derived constructors, which decide where the point cells fall relative to their
    // own cells.
    void AddPoints(size_t count);
    void MapPoints(const QTransform& matrix) override;
};

class TQvGDIPolylineObject : public TQvGDIPolyCoordObject {
  public:
    // Starts with count points at 0, 0, clamped to MaxPoints.
    TQvGDIPolylineObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                         size_t count = 0);
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;
};

class TQvGDIPolygonObject : public TQvGDIPolyCoordObject {
  public:
    // FAlternateFill is added before the count points.
    TQvGDIPolygonObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                        size_t count = 0);
    void Assign(const TQvGDIValues& source) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    // Plain field, not a cell; Assign copies it only from polygon sources.
    bool FAutoClose = true;
    TQvGDIValue* FAlternateFill; // even-odd filling when true
};
