/*
 * Implements the tree walk shared by painter and hit tester. TakeCoords sets the coordinate
 * rectangle from the root drawing or the given area and empties the stacks; DoGroup then visits
 * each visible child between DoGroupBegin and DoGroupEnd, which push and pop group strokes and
 * view boxes in matching order. A view box saves the coordinate rectangle and the drawing matrix,
 * then fits its box uniformly into the current rectangle, so percentages inside it refer to the
 * view box size. Stroke, gradient and font settings are copied from the object model into the
 * adapter before the subclass draws or tests each object.
 */
#include "QvGDIPaintCoords.h"

#include <algorithm>

namespace {

// Upper bound for SetScale.
constexpr float MaxScale = 10000;

// Reads the value as stored; unlike CoordX and CoordY, a percentage flag is not applied.
float RectCell(const std::unique_ptr<TQvGDIValue>& ACell) { return ACell->GetAsFloat(); }

} // namespace

TQvGDIPaintCoords::TQvGDIPaintCoords(TQVGDIPlus* AGDI) : FGDI(AGDI) {}

TQvGDIPaintCoords::~TQvGDIPaintCoords() = default;

QPolygonF TQvGDIPaintCoords::Points(const TQvGDIPolyCoordObject& AObject) {
    // Coordinates are taken as stored, with no percentage conversion.
    QPolygonF points;
    points.reserve(qsizetype(AObject.FCoords.size()));
    for (const TQvGDIValuePoint& p : AObject.FCoords)
        points.append(QPointF(p.FX->GetAsFloat(), p.FY->GetAsFloat()));
    return points;
}

QTransform TQvGDIPaintCoords::OwnMatrix(const TQvGDIObject& AObject, bool ADoMatrix) {
    // Left as the identity when ADoMatrix is off, which TQvGDIMatrixScope then skips without a
    // push.
    QTransform own;
    if (ADoMatrix)
        AObject.Matrix(own);
    return own;
}

// For example -3 becomes 0 and 20000 becomes 10000.
void TQvGDIPaintCoords::SetScale(float AValue) { FScale = std::clamp(AValue, 0.0f, MaxScale); }

void TQvGDIPaintCoords::TakeCoords(const TQvGDIManager& AManager, float AX, float AY,
                                   float AWidth, float AHeight) {
    const TQvGDISvgObject* root = AManager.RootSVG();
    // A root with its own rectangle wins over the area passed in.
    if (root && root->FCoords) {
        const TQvGDIValueRect& c = *root->FCoords;
        FCoords = QRectF(RectCell(c.FX), RectCell(c.FY), RectCell(c.FWidth), RectCell(c.FHeight));
    } else {
        FCoords = QRectF(AX, AY, AWidth, AHeight);
    }
    // A walk starts with no saved rectangles, view boxes or group strokes.
    FCoordStack.clear();
    FViewStack.clear();
    FStrokeStack.clear();
}

float TQvGDIPaintCoords::CoordX(const TQvGDIValue* ACell) const {
    const float v = ACell->GetAsFloat();
    // A percentage cell holds a fraction: 0.5 with a width of 200 gives 100.
    return ACell->HasFlag(qgvoValPercent) ? v * static_cast<float>(FCoords.width()) : v;
}

float TQvGDIPaintCoords::CoordY(const TQvGDIValue* ACell) const {
    const float v = ACell->GetAsFloat();
    return ACell->HasFlag(qgvoValPercent) ? v * static_cast<float>(FCoords.height()) : v;
}

const TQvGDIStroke* TQvGDIPaintCoords::EffectiveStroke(const TQvGDIStrokeObject& AObject) const {
    if (AObject.FStroke.IsSet())
        return &AObject.FStroke;
    // Null when neither the object nor any enclosing group sets a stroke, which makes ApplyStroke
    // clear the adapter's stroke.
    return FStrokeStack.empty() ? nullptr : FStrokeStack.back();
}

void TQvGDIPaintCoords::DoObjStroke(TQvGDIObject* AObject) {
    // Objects that are not stroke objects leave the adapter's stroke as it was.
    if (auto* stroked = dynamic_cast<TQvGDIStrokeObject*>(AObject))
        ApplyStroke(EffectiveStroke(*stroked), *AObject);
}

void TQvGDIPaintCoords::ApplyStroke(const TQvGDIStroke* AStroke, const TQvGDIObject& AObject) {
    // No stroke, or the colour qgcNone, clears the adapter's stroke and skips any gradient.
    if (!AStroke || AStroke->FColor->GetAsColor() == qgcNone) {
        FGDI->ClearStroke();
        return;
    }
    TQvGDIStrokeAbs& s = *FGDI->FStroke;
    s.Style = qgssSolid;
    s.Color = AStroke->FColor->GetAsColor();
    // Width and opacity default to 1 when the stroke does not assign them.
    s.Width = AStroke->FWidth->Assigned() ? AStroke->FWidth->GetAsFloat() : 1;
    s.Opacity = AStroke->FOpacity->Assigned() ? AStroke->FOpacity->GetAsFloat() : 1;
    if (const TQvGDIStrokeLine* line = AStroke->FLine.get()) {
        const TQvGDIFloatList& dashes = line->FDashes->GetFloatList();
        s.Dashes = dashes.Items();
        // DashesSet is on only when the list has items.
        s.DashesSet = !s.Dashes.empty();
        s.DashOffset = line->FOffset->GetAsFloat();
        s.StartCap = line->FStartCap->GetEnumLineCap();
        s.EndCap = line->FEndCap->GetEnumLineCap();
        s.DashCap = line->FDashCap->GetEnumLineCap();
        s.Join = line->FJoin->GetEnumLineJoin();
        s.MiterLimit = line->FMiterLimit->GetAsFloat();
    } else {
        // Whatever an earlier object left in the adapter must not leak here.
        s.Dashes.clear();
        s.DashesSet = false;
        s.DashOffset = 0;
        s.StartCap = s.EndCap = s.DashCap = qglcFlat;
        s.Join = qgljMiter;
        s.MiterLimit = 1;
    }
    // Every field is filled in before the adapter is told to take the stroke; a stroke gradient
    // follows with AIsBrush false.
    FGDI->SetStroke();
    if (AStroke->FGradient)
        ApplyGradient(*AStroke->FGradient, AObject, false);
}

void TQvGDIPaintCoords::ApplyGradient(const TQvGDIGradient& AGradient, const TQvGDIObject& AObject,
                                      bool AIsBrush) {
    // Stops are copied in order as colour, opacity and offset.
    std::vector<TQvGDIGradientStopAbs> stops;
    stops.reserve(AGradient.FStops.size());
    for (const auto& stop : AGradient.FStops)
        stops.push_back({stop->FColor->GetAsColor(), stop->FOpacity->GetAsFloat(),
                         stop->FOffset->GetAsFloat()});
    // The gradient's transform moves the end points or centre: a scale of 2 maps (1, 0) to (2, 0).
    // The radial radius is not transformed.
    const QTransform m = AGradient.FTransform ? AGradient.FTransform->Matrix() : QTransform();
    // Any kind other than linear is treated as radial.
    if (AGradient.Kind() == qggkLinear) {
        const auto& g = static_cast<const TQvGDILinearGradient&>(AGradient);
        const QPointF p1 = m.map(QPointF(g.FX1->GetAsFloat(), g.FY1->GetAsFloat()));
        const QPointF p2 = m.map(QPointF(g.FX2->GetAsFloat(), g.FY2->GetAsFloat()));
        FGDI->AddLinearGradient(stops, float(p1.x()), float(p1.y()), float(p2.x()), float(p2.y()));
    } else {
        const auto& g = static_cast<const TQvGDIRadialGradient&>(AGradient);
        const QPointF c = m.map(QPointF(g.FCX->GetAsFloat(), g.FCY->GetAsFloat()));
        FGDI->AddRadialGradient(stops, float(c.x()), float(c.y()), g.FR_->GetAsFloat());
    }
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The object's bounds are passed with the bounding-box flag, for SetGradient to decide how the
    // gradient points relate to the object.
    AObject.GetBounds(x1, y1, x2, y2);
    FGDI->SetGradient(x1, y1, x2, y2, AIsBrush, AGradient.FBoundingBoxUnits);
}

void TQvGDIPaintCoords::DoFont(const TQvGDIFont& AFont, bool /*ASetDefault*/) {
    TQvGDIFontAbs& f = *FGDI->FFont;
    f.SetName(AFont.FName->GetAsString());
    // A percentage size is a fraction of the coordinate height: 0.05 at height 400 gives 20.
    f.Size = AFont.FSize->HasFlag(qgvoValPercent)
                 ? AFont.FSize->GetAsFloat() * static_cast<float>(FCoords.height())
                 : AFont.FSize->GetAsFloat();
    f.Style = (AFont.FBold->GetAsBoolean() ? qgfsBold : 0) |
              (AFont.FItalic->GetAsBoolean() ? qgfsItalic : 0);
    FGDI->SetFont();
}

void TQvGDIPaintCoords::DoGroupBegin(TQvGDIGroupBaseObject* AGroup) {
    // DoGroupEnd pops under the same IsSet test, so the stack stays balanced as long as the
    // stroke's state is unchanged during the walk.
    if (AGroup->FStroke.IsSet())
        FStrokeStack.push_back(&AGroup->FStroke);
    if (auto* view = dynamic_cast<TQvGDIViewBoxObject*>(AGroup))
        BeginViewBox(view);
}

void TQvGDIPaintCoords::DoGroupEnd(TQvGDIGroupBaseObject* AGroup) {
    if (dynamic_cast<TQvGDIViewBoxObject*>(AGroup))
        EndViewBox();
    if (AGroup->FStroke.IsSet())
        FStrokeStack.pop_back();
}

void TQvGDIPaintCoords::BeginViewBox(TQvGDIViewBoxObject* AView) {
    FViewStack.push_back(AView);
    FCoordStack.push_back(FCoords);
    FGDI->FMatrixDrawing->Push();
    // The first view box without a parent group is the root; its own x, y, width and height are
    // not applied again here.
    const bool isRoot = FViewStack.size() == 1 && !AView->Group();
    if (AView->FCoords && !isRoot) {
        const TQvGDIValueRect& c = *AView->FCoords;
        FCoords = QRectF(RectCell(c.FX), RectCell(c.FY), RectCell(c.FWidth), RectCell(c.FHeight));
    }
    TQvGDIMatrixAbs& m = *FGDI->FMatrixDrawing;
    if (!AView->FViewBox) {
        // A nested drawing's content starts at its own x, y, view box or not.
        if (AView->FCoords && !isRoot)
            m.Translate(float(FCoords.x()), float(FCoords.y()));
        return;
    }
    const TQvGDIValueRect& vb = *AView->FViewBox;
    const float vbW = RectCell(vb.FWidth), vbH = RectCell(vb.FHeight);
    // A view box with zero or negative size stops after the pushes, leaving the rectangle and
    // matrix as they are; EndViewBox still pops both.
    if (vbW <= 0 || vbH <= 0)
        return;
    // The smaller ratio keeps the aspect: a 200 by 100 rectangle and a 50 by 50 view box give s =
    // min(4, 2) = 2.
    const float s = std::min(float(FCoords.width()) / vbW, float(FCoords.height()) / vbH);
    m.Translate(float(FCoords.x()), float(FCoords.y()));
    // Flipped, y runs upward: with s = 2, vbH = 50 and the rectangle at the origin, view box y 0
    // lands at 100 and y 50 at 0.
    if (vb.FFlip) {
        m.Translate(0, vbH * s);
        m.Scale(s, -s);
    } else {
        m.Scale(s, s);
    }
    m.Translate(-RectCell(vb.FX), -RectCell(vb.FY));
    // From here percentages inside the view box refer to its own width and height.
    FCoords = QRectF(RectCell(vb.FX), RectCell(vb.FY), vbW, vbH);
}

void TQvGDIPaintCoords::EndViewBox() {
    // Each call must pair with a BeginViewBox, which pushed the matrix, rectangle and view box
    // this pops.
    FGDI->FMatrixDrawing->Pop();
    FCoords = FCoordStack.back();
    FCoordStack.pop_back();
    FViewStack.pop_back();
}

void TQvGDIPaintCoords::DoGroup(TQvGDIGroupBaseObject* AGroup) {
    // A group that cannot paint is skipped together with all its children.
    if (!AGroup->CanPaint())
        return;
    DoGroupBegin(AGroup);
    for (size_t i = 0; i < AGroup->Count(); ++i) {
        TQvGDIObject* child = AGroup->GetItems(i);
        // Hidden children are skipped; each visible child is handled with its own transform
        // applied.
        if (child->Visible())
            DoObject(child, true);
    }
    DoGroupEnd(AGroup);
}
