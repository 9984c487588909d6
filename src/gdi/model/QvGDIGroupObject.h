/*
 * Declares the container classes: a group with cached bounds and child-building helpers, a
 * view-box group holding optional coordinate and view box rectangles, the svg root built on it,
 * and the use object that points at another object by id. The view-box, svg and use classes
 * override Assign to copy the fields they add.
 */
#pragma once
// Groups (with the construction operations documents use), view-box
// groups, the svg root and the use object.

#include "QvGDIRecords.h"
#include "QvGDIGroupBaseObject.h"

#include <QImage>

class TQvGDITextObject;
class TQvGDIImageObject;
class TQvGDIControlObject;
class TQvGDICtrlCheckBoxObject;
class TQvGDICtrlBarCodeObject;
class TQvGDIUseObject;
class TQvGDISvgObject;

// Children are kept by the base class; this class adds the bounds cache and the typed Add*
// constructors.
class TQvGDIGroupObject : public TQvGDIGroupBaseObject {
  public:
    TQvGDIGroupObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                      TQvGDIObjectType type = qgotGroup);

    // The returned flag is false when no child has an extent, and the four outputs are then zeros.
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    TQvGDIGroupObject* AddGroup();
    TQvGDISvgObject* AddSvg();
    TQvGDIUseObject* AddUse();
    TQvGDILineObject* AddLine(float x1, float y1, float x2, float y2);
    TQvGDILineObject* AddLine(float x1, float y1, float x2, float y2, TQvGDIColor strokeColor,
                              float strokeWidth);
    TQvGDIRectObject* AddRect(float x, float y, float width, float height);
    TQvGDIRectObject* AddRect(float x, float y, float width, float height, TQvGDIColor fillColor,
                              TQvGDIColor strokeColor, float strokeWidth);
    TQvGDIRoundRectObject* AddRoundedRect(float x, float y, float width, float height, float rx,
                                          float ry);
    TQvGDIRoundRectObject* AddRoundedRect(float x, float y, float width, float height,
                                          float radius, TQvGDIColor fillColor,
                                          TQvGDIColor strokeColor, float strokeWidth);
    TQvGDICircleObject* AddCircle(float cx, float cy, float r);
    TQvGDIEllipseObject* AddEllipse(float cx, float cy, float rx, float ry);
    TQvGDIPolylineObject* AddPolyline(size_t size);
    TQvGDIPolylineObject* AddPolyline(const std::vector<float>& points);
    TQvGDIPolygonObject* AddPolygon(size_t size);
    TQvGDIPolygonObject* AddPolygon(const std::vector<float>& points);
    TQvGDITextObject* AddText(float x, float y, const QString& text);
    TQvGDITextObject* AddText(float x, float y, const QString& text, const QString& fontName,
                              float fontSize, bool bold, bool italic);
    TQvGDITextObject* AddText(float x, float y, const QString& text, const QString& fontName,
                              float fontSize, TQvGDIColor color, bool bold, bool italic,
                              TQvGDIAlign hAlign, TQvGDIVertAlign vAlign);
    TQvGDIImageObject* AddImage(const QImage& bitmap);
    TQvGDIImageObject* AddImage(float x, float y, const QString& filename);
    TQvGDIControlObject* AddControl(float x, float y, float width, float height);
    TQvGDICtrlCheckBoxObject* AddCtrlCheckBox(float x, float y, float width, float height);
    TQvGDICtrlBarCodeObject* AddCtrlBarCode(float x, float y, float width, float height);

    // FBHasExtent keeps whether the cached union came from any child at all.
    float FBX1 = 0, FBY1 = 0, FBX2 = 0, FBY2 = 0; // cached bounds

  protected:
    // Clears FBCalced after moving the children so GetBounds recomputes.
    void MapPoints(const QTransform& matrix) override;

  private:
    mutable bool FBHasExtent = false;
    // Fills the cache from the children; called by GetBounds when FBCalced is false.
    void CalcBounds() const;
};

// When FCoords exists, it defines the bounds and the x, y, width and height values; FViewBox only
// affects CanPaint here and the manager's origin offset.
class TQvGDIViewBoxObject : public TQvGDIGroupObject {
  public:
    TQvGDIViewBoxObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);

    TQvGDIValue* FindValue(const QString& name) override;
    bool VisitNamedValues(TQvGDINameVisitor& visitor) override;
    void Assign(const TQvGDIValues& source) override;
    bool GetBounds(float& x1, float& y1, float& x2, float& y2) const override;
    bool CanPaint() const override;

    // The coordinate rectangle (x 0, y 0, 100 x 100 when made here).
    TQvGDIValueRect* AddCoords();
    // Made on first call at 0,0 with size 100 x 100, like AddCoords.
    TQvGDIValueRect* AddViewBox();
    void RemoveCoords();
    void RemoveViewBox();
    // Children and both rectangles go.
    void ClearAll();

    // Null when the drawing has no view box; a zero width or height blocks painting.
    std::unique_ptr<TQvGDIValueRect> FViewBox;
    // Null until coordinates are asked for; FindValue creates it on a lookup of x, y, width or
    // height.
    std::unique_ptr<TQvGDIValueRect> FCoords;
};

// Numbered as a group at construction, then retyped, so its id counter is shared with plain
// groups.
class TQvGDISvgObject : public TQvGDIViewBoxObject {
  public:
    TQvGDISvgObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    void Assign(const TQvGDIValues& source) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;

    QString FVersion;
    // Copied by Assign along with FOrigHeight; 100 when never set.
    float FOrigWidth = 100;
    float FOrigHeight = 100;
    // A non-empty value makes the manager offset drawing by the negated view box origin.
    QString FInkscapeVersion;
    TQvGDIValue* FFontSize; // float 12
};

// Draws another object of the drawing at its x, y. The reference is kept
// by id and looked up when needed, so a deleted target is never touched.
class TQvGDIUseObject : public TQvGDIRectBaseObject {
  public:
    TQvGDIUseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group);
    void Assign(const TQvGDIValues& source) override;
    std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group) const override;
    // Resolves FRefId through the manager at call time; nullptr when the id is empty or names no
    // object.
    TQvGDIObject* Reference() const;

    QString FRefId; // id of the object drawn, empty when none
};
