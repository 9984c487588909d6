/*
 * Finds the objects of a drawing under a test point, walking the tree as the painter does and
 * asking the adapter's HitTest methods in each object's local coordinates. Each hit is recorded
 * with its box mapped to canvas coordinates and whether that box overlaps the visible area. After
 * the walk the list is reversed so the topmost hit comes first. When a new test finds the same
 * objects in the same order the selection is kept, and with ARotate it steps to the next hit,
 * cycling through stacked objects.
 */
#include "QvGDIPaintHitTest.h"

#include <algorithm>

namespace {

// The descent the adapters place a baseline anchor above, in font sizes.
constexpr float BaselineDescent = 0.23f;

QRectF box(float x1, float y1, float x2, float y2) {
    // Corners may come in any order: (5,8) and (1,2) give a box at (1,2), 4 wide and 6 high.
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

// Inclusive, so that the box of a horizontal line still counts as overlapping.
bool overlaps(const QRectF& ABox, const QRectF& AArea) {
    return ABox.right() >= AArea.left() && ABox.left() <= AArea.right() &&
           ABox.bottom() >= AArea.top() && ABox.top() <= AArea.bottom();
}

} // namespace

TQvGDIPaintHitTest::TQvGDIPaintHitTest(TQVGDIPlus* AGDI) : TQvGDIPaintCoords(AGDI) {}

void TQvGDIPaintHitTest::Clear() {
    FHits.clear();
    FCurr.clear();
    FSelected = 0;
}

const TQvGDIPaintHit* TQvGDIPaintHitTest::Selected() const {
    // Null when the index is past the end, for example with no hits.
    return FSelected < FHits.size() ? &FHits[FSelected] : nullptr;
}

TQvGDIObject* TQvGDIPaintHitTest::SelectedObject() const {
    const TQvGDIPaintHit* hit = Selected();
    return hit ? hit->Object : nullptr;
}

int TQvGDIPaintHitTest::HitTest(TQvGDIManager* ASvg, bool ARotate, float AX, float AY,
                                float AWidth, float AHeight, float ATop, float ALeft) {
    FCurr.clear();
    // With no drawing the walk is skipped and the result is an empty list, so the selection falls
    // back to 0 unless the previous list was empty too.
    if (ASvg) {
        FTestX = AX;
        FTestY = AY;
        FArea = QRectF(ALeft, ATop, AWidth, AHeight);
        FUseDepth = 0;
        // Percentages refer to the given width and height, with the origin at 0, 0.
        TakeCoords(*ASvg, 0, 0, AWidth, AHeight);
        FGDI->FScale = FScale;
        // The same matrix a fresh adapter gives the painter.
        TQvGDIMatrixAbs& matrix = *FGDI->FMatrixDrawing;
        // The scope restores the adapter's matrix after the walk. With scale 2, left 10 and top 0,
        // point (5, 0) is scaled to 10, moved by 10 and then by Clear's half unit, reaching (20.5,
        // 0.5).
        const TQvGDIMatrixScope scope(&matrix);
        matrix.Clear();
        matrix.Translate(ALeft, ATop);
        matrix.Scale(FScale, FScale);
        DoGroup(ASvg->RootSVG());
        // Walked in painting order: the last one found lies on top.
        std::reverse(FCurr.begin(), FCurr.end());
    }
    // Same objects: ARotate moves the selection along, so with 3 hits, 2 wraps to 0. Different
    // objects always reset it to the top hit.
    if (SameObjects()) {
        if (ARotate && !FCurr.empty())
            FSelected = (FSelected + 1) % FCurr.size();
    } else {
        FSelected = 0;
    }
    FHits = std::move(FCurr);
    FCurr.clear();
    for (size_t i = 0; i < FHits.size(); ++i)
        FHits[i].Selected = i == FSelected;
    return int(FHits.size());
}

bool TQvGDIPaintHitTest::SameObjects() const {
    // The four-iterator form also requires equal lengths, so an extra or missing hit counts as
    // different.
    return std::equal(FCurr.begin(), FCurr.end(), FHits.begin(), FHits.end(),
                      [](const TQvGDIPaintHit& a, const TQvGDIPaintHit& b) {
                          return a.Object == b.Object;
                      });
}

void TQvGDIPaintHitTest::DoObject(TQvGDIObject* AObject, bool ADoMatrix) {
    // The object's own transform stays in force for its shape or group and is popped on every
    // return below.
    const TQvGDIMatrixScope matrixScope(*FGDI->FMatrixDrawing, OwnMatrix(*AObject, ADoMatrix));
    if (auto* group = dynamic_cast<TQvGDIGroupBaseObject*>(AObject)) {
        // Nothing outside a clip rectangle is seen, so nothing there is hit.
        if (AObject->Type_() == qgotClipRect) {
            if (auto* rect = dynamic_cast<TQvGDIRectBaseObject*>(AObject)) {
                const float x = CoordX(rect->FX), y = CoordY(rect->FY);
                if (!FGDI->HitTestRect(FTestX, FTestY, x, y, x + CoordX(rect->FWidth),
                                       y + CoordY(rect->FHeight)))
                    return;
            }
        }
        DoGroup(group);
        return;
    }
    // Only shapes are filtered by FOnlyTagged; groups above still walk on, so tagged shapes inside
    // untagged groups are found.
    if (FOnlyTagged && !AObject->HasMouseEvent())
        return;
    TestShape(AObject);
}

void TQvGDIPaintHitTest::TestShape(TQvGDIObject* AObject) {
    switch (AObject->Type_()) {
    case qgotLine: {
        auto& l = static_cast<TQvGDILineObject&>(*AObject);
        // A line counts only when stroked; Stroked also loads the object's effective stroke into
        // the adapter.
        if (Stroked(AObject) && FGDI->HitTestLine(FTestX, FTestY, CoordX(l.FX), CoordY(l.FY),
                                                  CoordX(l.FX2), CoordY(l.FY2)))
            Record(AObject, CanvasBox(*AObject));
        return;
    }
    case qgotEllipse: {
        auto& e = static_cast<TQvGDIEllipseObject&>(*AObject);
        // Ellipses and circles are hit over their area, whatever the stroke.
        if (FGDI->HitTestEllipse(FTestX, FTestY, CoordX(e.FX), CoordY(e.FY), CoordX(e.FX2),
                                 CoordY(e.FY2)))
            Record(AObject, CanvasBox(*AObject));
        return;
    }
    case qgotCircle: {
        auto& c = static_cast<TQvGDICircleObject&>(*AObject);
        // The radius is read as stored, with no percentage conversion.
        if (FGDI->HitTestCircle(FTestX, FTestY, CoordX(c.FX), CoordY(c.FY), c.FR->GetAsFloat()))
            Record(AObject, CanvasBox(*AObject));
        return;
    }
    case qgotPolyline:
    case qgotPolygon: {
        auto& p = static_cast<TQvGDIPolyCoordObject&>(*AObject);
        // A polygon that closes itself is tested as an area under its own fill rule, which is
        // reset afterwards; an open polygon or polyline is hit only along a stroke that is set.
        const bool closed = AObject->Type_() == qgotPolygon &&
                            static_cast<TQvGDIPolygonObject&>(p).FAutoClose;
        bool hit = false;
        if (closed) {
            FGDI->FAlternateFill =
                static_cast<TQvGDIPolygonObject&>(p).FAlternateFill->GetAsBoolean();
            hit = FGDI->HitTestPolygon(FTestX, FTestY, Points(p));
            FGDI->FAlternateFill = false;
        } else {
            hit = Stroked(AObject) && FGDI->HitTestPolyline(FTestX, FTestY, Points(p));
        }
        if (hit)
            Record(AObject, CanvasBox(*AObject));
        return;
    }
    case qgotText:
        TestText(static_cast<TQvGDITextObject&>(*AObject));
        return;
    case qgotUse:
        TestUse(static_cast<TQvGDIUseObject&>(*AObject));
        return;
    case qgotImage:
        // An image without a bitmap draws nothing and so is never hit.
        if (!static_cast<TQvGDIImageObject&>(*AObject).HasBitmap())
            return; // nothing is drawn
        break;
    default:
        break;
    }
    // Rectangles, images, placeholders, check boxes, bar codes and the kit's widgets.
    if (auto* r = dynamic_cast<TQvGDIRectBaseObject*>(AObject)) {
        const float x = CoordX(r->FX), y = CoordY(r->FY);
        TestRect(AObject, x, y, x + CoordX(r->FWidth), y + CoordY(r->FHeight));
    }
}

void TQvGDIPaintHitTest::TestText(TQvGDITextObject& AText) {
    DoFont(AText.FFont, false);
    float width = 0, height = 0, lineHeight = 0;
    FGDI->TextLinesSize(AText.GetPlainText(), width, height, lineHeight);
    // Zero width, as with empty text, cannot be hit.
    if (width <= 0)
        return;
    const float x = CoordX(AText.FX), y = CoordY(AText.FY);
    float left = x;
    // Width 80 at x 100 gives a left edge of 60 when centred and 20 when trailing.
    switch (AText.FHAlign->GetEnumAlign()) {
    case qgaCenter: left = x - width / 2; break;
    case qgaTrailing: left = x - width; break;
    default: break;
    }
    // The first line sits on the anchor as the adapter places it; further lines follow below.
    float top = y;
    switch (AText.FVAlign->GetEnumVertAlign()) {
    case qgvaCenter: top = y - lineHeight / 2; break;
    case qgvaTrailing: top = y - lineHeight; break;
    // Size 20, line height 24 and y 100 give a top of 100 + 4.6 - 24 = 80.6.
    case qgvaBaseline: top = y + BaselineDescent * FGDI->FFont->Size - lineHeight; break;
    default: break;
    }
    // The box spans the widest line and the full height of all lines.
    TestRect(&AText, left, top, left + width, top + height);
}

void TQvGDIPaintHitTest::TestUse(TQvGDIUseObject& AUse) {
    TQvGDIObject* target = AUse.Reference();
    // A missing or hidden target, or a depth of 16, stops the walk, so a use reached through its
    // own group does not recurse without end.
    if (!target || !target->Visible() || FUseDepth >= MaxUseDepth)
        return;
    // The use's x and y move its target and are undone when the scope ends.
    const TQvGDIMatrixScope matrixScope(FGDI->FMatrixDrawing.get());
    FGDI->FMatrixDrawing->Translate(CoordX(AUse.FX), CoordY(AUse.FY));
    // The use was the one to carry the mouse texts; what it shows is the shape.
    const bool onlyTagged = FOnlyTagged;
    FOnlyTagged = false;
    const size_t before = FCurr.size();
    ++FUseDepth;
    DoObject(target, true);
    --FUseDepth;
    FOnlyTagged = onlyTagged;
    // Nothing hit under the use means nothing is recorded for it.
    if (FCurr.size() == before)
        return;
    // What the use shows is hit as the use itself.
    QRectF shown;
    // The canvas boxes of everything the target produced are merged, then replaced by one record
    // for the use.
    for (size_t i = before; i < FCurr.size(); ++i)
        shown |= QRectF(QPointF(FCurr[i].X1, FCurr[i].Y1), QPointF(FCurr[i].X2, FCurr[i].Y2));
    FCurr.resize(before);
    Record(&AUse, shown);
}

void TQvGDIPaintHitTest::TestRect(TQvGDIObject* AObject, float AX1, float AY1, float AX2,
                                  float AY2) {
    if (FGDI->HitTestRect(FTestX, FTestY, AX1, AY1, AX2, AY2))
        Record(AObject, FGDI->FMatrixDrawing->Transform().mapRect(box(AX1, AY1, AX2, AY2)));
}

bool TQvGDIPaintHitTest::Stroked(TQvGDIObject* AObject) {
    // Loads the effective stroke into the adapter before its style is read.
    DoObjStroke(AObject);
    return FGDI->FStroke->Style != qgssClear;
}

QRectF TQvGDIPaintHitTest::CanvasBox(const TQvGDIObject& AObject) const {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    AObject.GetBounds(x1, y1, x2, y2);
    return FGDI->FMatrixDrawing->Transform().mapRect(box(x1, y1, x2, y2));
}

void TQvGDIPaintHitTest::Record(TQvGDIObject* AObject, const QRectF& ABox) {
    TQvGDIPaintHit hit;
    hit.X1 = float(ABox.left());
    hit.Y1 = float(ABox.top());
    hit.X2 = float(ABox.right());
    hit.Y2 = float(ABox.bottom());
    hit.Object = AObject;
    // Visible uses the inclusive overlap, so a box only touching the area still counts.
    hit.Visible = overlaps(ABox, FArea);
    FCurr.push_back(hit);
}
