#pragma once
// Finds the objects of a drawing under a point. It walks the tree exactly as
// the painter draws it (object and group transforms, view boxes, percentages,
// uses, clip rectangles) and asks the adapter whether each shape contains the
// point, so what is hit is what is seen.

#include "QvGDIPaintCoords.h"

#include <vector>

struct TQvGDIPaintHit {
    // The object's box on the canvas.
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TQvGDIObject* Object = nullptr;
    bool Selected = false;
    // The box overlaps the area the drawing is shown in.
    bool Visible = false;
};

class TQvGDIPaintHitTest : public TQvGDIPaintCoords {
  public:
    // The adapter answers the shape tests; its drawing matrix is reset by every test.
    explicit TQvGDIPaintHitTest(TQVGDIPlus* AGDI);

    // The objects under (AX, AY), a point on the canvas where the drawing is
    // painted at the painter's scale with its origin at (ALeft, ATop) in an
    // area of AWidth x AHeight. The top-most object comes first and is the
    // selected one, unless the same objects were hit last time and ARotate is
    // set: then the selection moves one further down (and wraps), so repeated
    // clicks reach what lies underneath. Returns the number of hits.
    int HitTest(TQvGDIManager* ASvg, bool ARotate, float AX, float AY, float AWidth,
                float AHeight, float ATop, float ALeft);

    const std::vector<TQvGDIPaintHit>& Hits() const { return FHits; }
    // Null when nothing was hit.
    const TQvGDIPaintHit* Selected() const;
    TQvGDIObject* SelectedObject() const;
    void Clear();

    // Only objects that carry mouse-event texts are hit (containers are still
    // walked).
    bool FOnlyTagged = false;

  protected:
    void DoObject(TQvGDIObject* AObject, bool ADoMatrix) override;

  private:
    void TestShape(TQvGDIObject* AObject);
    void TestText(TQvGDITextObject& AText);
    void TestUse(TQvGDIUseObject& AUse);
    void TestRect(TQvGDIObject* AObject, float AX1, float AY1, float AX2, float AY2);
    // Shapes drawn with the stroke only: nothing is hit where nothing is painted.
    bool Stroked(TQvGDIObject* AObject);
    void Record(TQvGDIObject* AObject, const QRectF& ABox);
    QRectF CanvasBox(const TQvGDIObject& AObject) const;
    bool SameObjects() const;

    std::vector<TQvGDIPaintHit> FHits;
    std::vector<TQvGDIPaintHit> FCurr;
    size_t FSelected = 0;
    float FTestX = 0;
    float FTestY = 0;
    QRectF FArea;
    int FUseDepth = 0;
};
