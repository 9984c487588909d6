/*
 * Implements the shape hierarchy: each constructor appends its cells to the object's value list
 * after those of its bases, so the list layout is fixed by class and constructor order.
 * VisitNamedValues maps attribute names onto cells by testing a class's own names first and then
 * delegating to its base, stopping at the first Visit that returns true. The stroke's cells sit
 * outside the value list and are copied separately in Assign. MapPoints rewrites coordinate cells
 * through a QTransform, GetBounds reports an axis-aligned box, and CreateSame builds a fresh
 * object of the same class, with the same point count for polylines and polygons.
 */
#include "QvGDIShapeObjects.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

QLatin1StringView L1(const char* s) { return QLatin1StringView(s); }

// Reads the pair as one point, maps it and writes both coordinates back, so x and y must belong to
// the same point.
void mapPoint(const QTransform& m, TQvGDIValue* x, TQvGDIValue* y) {
    const QPointF p = m.map(QPointF(x->GetAsFloat(), y->GetAsFloat()));
    x->SetAsFloat(p.x());
    y->SetAsFloat(p.y());
}

// Puts the smaller of a and b into lo; with a = 10 and b = 6, lo is 6 and hi is 10.
void ordered(float a, float b, float& lo, float& hi) {
    lo = std::min(a, b);
    hi = std::max(a, b);
}

// Shared body of the CreateSame overrides whose constructors take only manager and group.
template <class T>
std::unique_ptr<TQvGDIObject> make(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group) {
    return std::make_unique<T>(manager, group);
}

} // namespace

// ---- XY ---------------------------------------------------------------------------

TQvGDIXYObject::TQvGDIXYObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                               TQvGDIObjectType type)
    : TQvGDIObject(manager, group, type), FX(AddValueFloat(0)), FY(AddValueFloat(0)) {}

// x and y are tried first; names not matched fall through to TQvGDIObject.
bool TQvGDIXYObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("x"), FX) || visitor.Visit(L1("y"), FY) ||
           TQvGDIObject::VisitNamedValues(visitor);
}

void TQvGDIXYObject::Position(float& x, float& y) const {
    x = FX->GetAsFloat();
    y = FY->GetAsFloat();
}

void TQvGDIXYObject::MapPoints(const QTransform& matrix) { mapPoint(matrix, FX, FY); }

// ---- stroke / fill / font bases -----------------------------------------------------

TQvGDIStrokeObject::TQvGDIStrokeObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                       TQvGDIObjectType type)
    : TQvGDIXYObject(manager, group, type), FStroke(this) {}

// The base copies the value list; the stroke owns its cells outside that list, so it is copied
// here, and only when source is also a stroke object.
void TQvGDIStrokeObject::Assign(const TQvGDIValues& source) {
    TQvGDIXYObject::Assign(source);
    if (const auto* s = dynamic_cast<const TQvGDIStrokeObject*>(&source))
        FStroke.Assign(s->FStroke);
}

// Same split as Assign, but the stroke takes only what source assigned.
void TQvGDIStrokeObject::AssignConditional(const TQvGDIValues& source) {
    TQvGDIXYObject::AssignConditional(source);
    if (const auto* s = dynamic_cast<const TQvGDIStrokeObject*>(&source))
        FStroke.AssignConditional(s->FStroke);
}

// The dash offset is offered only when a dash record already exists; visiting never creates one,
// so on a stroke without one "stroke-dashoffset" falls through to the base.
bool TQvGDIStrokeObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    if (visitor.Visit(L1("stroke"), FStroke.FColor.get()) ||
        visitor.Visit(L1("stroke-width"), FStroke.FWidth.get()) ||
        visitor.Visit(L1("stroke-opacity"), FStroke.FOpacity.get()))
        return true;
    if (FStroke.FLine && visitor.Visit(L1("stroke-dashoffset"), FStroke.FLine->FOffset.get()))
        return true;
    return TQvGDIXYObject::VisitNamedValues(visitor);
}

// FFill adds its colour and opacity cells to this object's list, after x and y.
TQvGDIFillObject::TQvGDIFillObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                   TQvGDIObjectType type)
    : TQvGDIStrokeObject(manager, group, type), FFill(*this) {}

// Brush cells travel with the value-list copy; only the gradient, held outside it, is cloned here
// for a fill source.
void TQvGDIFillObject::Assign(const TQvGDIValues& source) {
    TQvGDIStrokeObject::Assign(source);
    if (const auto* f = dynamic_cast<const TQvGDIFillObject*>(&source))
        FFill.AssignGradient(f->FFill);
}

// Fill names are tried before the stroke and position names.
bool TQvGDIFillObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("fill"), FFill.FColor) || visitor.Visit(L1("opacity"), FFill.FOpacity) ||
           TQvGDIStrokeObject::VisitNamedValues(visitor);
}

// Both "font-weight" and "bold" reach FBold, and both "font-style" and "italic" reach FItalic; the
// first name the visitor accepts ends the chain.
bool QvGDIVisitFont(TQvGDIFont& font, TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("font-size"), font.FSize) ||
           visitor.Visit(L1("font-family"), font.FName) ||
           visitor.Visit(L1("font-weight"), font.FBold) || visitor.Visit(L1("bold"), font.FBold) ||
           visitor.Visit(L1("font-style"), font.FItalic) ||
           visitor.Visit(L1("italic"), font.FItalic);
}

// Font cells follow the fill cells in the value list.
TQvGDIFontObject::TQvGDIFontObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                   TQvGDIObjectType type)
    : TQvGDIFillObject(manager, group, type), FFont(*this) {}

bool TQvGDIFontObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return QvGDIVisitFont(FFont, visitor) || TQvGDIFillObject::VisitNamedValues(visitor);
}

// ---- line ---------------------------------------------------------------------------

TQvGDILineObject::TQvGDILineObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIFillObject(manager, group, qgotLine), FX2(AddValueFloat(0)), FY2(AddValueFloat(0)) {}

// x1 and y1 are aliases for the inherited FX and FY, so "x" and "y" also reach the first endpoint
// through the base.
bool TQvGDILineObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("x1"), FX) || visitor.Visit(L1("y1"), FY) ||
           visitor.Visit(L1("x2"), FX2) || visitor.Visit(L1("y2"), FY2) ||
           TQvGDIFillObject::VisitNamedValues(visitor);
}

// Orders each axis, then widens by the full stroke width on every side; from (10, 20) to (0, 5)
// with width 2 this gives x -2..12 and y 3..22. Always reports a box.
bool TQvGDILineObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    const float w = FStroke.FWidth->GetAsFloat();
    ordered(FX->GetAsFloat(), FX2->GetAsFloat(), x1, x2);
    ordered(FY->GetAsFloat(), FY2->GetAsFloat(), y1, y2);
    x1 -= w;
    y1 -= w;
    x2 += w;
    y2 += w;
    return true;
}

std::unique_ptr<TQvGDIObject> TQvGDILineObject::CreateSame(TQvGDIBaseManager* manager,
                                                           TQvGDIGroupBaseObject* group) const {
    return make<TQvGDILineObject>(manager, group);
}

// The endpoints are mapped separately, so rotation and shear keep the exact line.
void TQvGDILineObject::MapPoints(const QTransform& matrix) {
    mapPoint(matrix, FX, FY);
    mapPoint(matrix, FX2, FY2);
}

// ---- rectangles ------------------------------------------------------------------------

TQvGDIAnchorObject::TQvGDIAnchorObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                       TQvGDIObjectType type)
    : TQvGDIFillObject(manager, group, type), FAnchors(*this) {}

// Width and height follow the anchor cells.
TQvGDIRectBaseObject::TQvGDIRectBaseObject(TQvGDIBaseManager* manager,
                                           TQvGDIGroupBaseObject* group, TQvGDIObjectType type)
    : TQvGDIAnchorObject(manager, group, type), FWidth(AddValueFloat(0)),
      FHeight(AddValueFloat(0)) {}

bool TQvGDIRectBaseObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("width"), FWidth) || visitor.Visit(L1("height"), FHeight) ||
           TQvGDIAnchorObject::VisitNamedValues(visitor);
}

// Reorders negative sizes and adds no stroke margin: x 10 with width -4 gives 6..10.
bool TQvGDIRectBaseObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    const float x = FX->GetAsFloat(), y = FY->GetAsFloat();
    ordered(x, x + FWidth->GetAsFloat(), x1, x2);
    ordered(y, y + FHeight->GetAsFloat(), y1, y2);
    return true;
}

void TQvGDIRectBaseObject::SetRect(float x, float y, float width, float height) {
    FX->SetAsFloat(x);
    FY->SetAsFloat(y);
    FWidth->SetAsFloat(width);
    FHeight->SetAsFloat(height);
}

// mapRect returns the bounding box of the mapped rectangle, so a rotation becomes an axis-aligned
// box: rotating 0, 0, 4, 2 by 90 degrees gives -2, 0, 2, 4.
void TQvGDIRectBaseObject::MapPoints(const QTransform& matrix) {
    const QRectF r = matrix.mapRect(
        QRectF(FX->GetAsFloat(), FY->GetAsFloat(), FWidth->GetAsFloat(), FHeight->GetAsFloat()));
    SetRect(r.x(), r.y(), r.width(), r.height());
}

TQvGDIRectObject::TQvGDIRectObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIRectBaseObject(manager, group, qgotRect) {}

std::unique_ptr<TQvGDIObject> TQvGDIRectObject::CreateSame(TQvGDIBaseManager* manager,
                                                           TQvGDIGroupBaseObject* group) const {
    return make<TQvGDIRectObject>(manager, group);
}

TQvGDIRoundRectObject::TQvGDIRoundRectObject(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group)
    : TQvGDIRectBaseObject(manager, group, qgotRoundRect), FRX(AddValueFloat(0)),
      FRY(AddValueFloat(0)) {}

// Corner radii are tried before the rectangle names.
bool TQvGDIRoundRectObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("rx"), FRX) || visitor.Visit(L1("ry"), FRY) ||
           TQvGDIRectBaseObject::VisitNamedValues(visitor);
}

std::unique_ptr<TQvGDIObject>
TQvGDIRoundRectObject::CreateSame(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group) const {
    return make<TQvGDIRoundRectObject>(manager, group);
}

// ---- ellipse, circle ---------------------------------------------------------------------

TQvGDIEllipseObject::TQvGDIEllipseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIFillObject(manager, group, qgotEllipse), FX2(AddValueFloat(0)),
      FY2(AddValueFloat(0)) {}

// Same names as the line: x1 and y1 alias FX and FY.
bool TQvGDIEllipseObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("x1"), FX) || visitor.Visit(L1("y1"), FY) ||
           visitor.Visit(L1("x2"), FX2) || visitor.Visit(L1("y2"), FY2) ||
           TQvGDIFillObject::VisitNamedValues(visitor);
}

// Returns the cells as stored; unlike the rectangle, the corners are not reordered.
bool TQvGDIEllipseObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    x1 = FX->GetAsFloat();
    y1 = FY->GetAsFloat();
    x2 = FX2->GetAsFloat();
    y2 = FY2->GetAsFloat();
    return true;
}

std::unique_ptr<TQvGDIObject> TQvGDIEllipseObject::CreateSame(TQvGDIBaseManager* manager,
                                                              TQvGDIGroupBaseObject* group) const {
    return make<TQvGDIEllipseObject>(manager, group);
}

// The two corners span a QRectF whose mapped bounding box is written back as left, top, right and
// bottom.
void TQvGDIEllipseObject::MapPoints(const QTransform& matrix) {
    const QRectF r = matrix.mapRect(QRectF(QPointF(FX->GetAsFloat(), FY->GetAsFloat()),
                                           QPointF(FX2->GetAsFloat(), FY2->GetAsFloat())));
    FX->SetAsFloat(r.left());
    FY->SetAsFloat(r.top());
    FX2->SetAsFloat(r.right());
    FY2->SetAsFloat(r.bottom());
}

TQvGDICircleObject::TQvGDICircleObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIFillObject(manager, group, qgotCircle), FR(AddValueFloat(0)) {}

// cx and cy alias the inherited FX and FY, which hold the centre.
bool TQvGDICircleObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    return visitor.Visit(L1("r"), FR) || visitor.Visit(L1("cx"), FX) ||
           visitor.Visit(L1("cy"), FY) || TQvGDIFillObject::VisitNamedValues(visitor);
}

// A square of side 2r around the centre; r = 3 at (5, 5) gives 2..8 on both axes.
bool TQvGDICircleObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    const float cx = FX->GetAsFloat(), cy = FY->GetAsFloat(), r = FR->GetAsFloat();
    x1 = cx - r;
    y1 = cy - r;
    x2 = cx + r;
    y2 = cy + r;
    return true;
}

std::unique_ptr<TQvGDIObject> TQvGDICircleObject::CreateSame(TQvGDIBaseManager* manager,
                                                             TQvGDIGroupBaseObject* group) const {
    return make<TQvGDICircleObject>(manager, group);
}

// The centre is mapped and the radius scaled by the square root of the absolute determinant, the
// geometric mean of the axis scales; scaling x by 2 and y by 8 gives determinant 16 and factor 4.
// fabs turns a mirror's negative determinant positive, and the shape stays a circle.
void TQvGDICircleObject::MapPoints(const QTransform& matrix) {
    mapPoint(matrix, FX, FY);
    FR->SetAsFloat(FR->GetAsFloat() * std::sqrt(std::fabs(matrix.determinant())));
}

// ---- polylines and polygons -----------------------------------------------------------------

TQvGDIPolyCoordObject::TQvGDIPolyCoordObject(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group, TQvGDIObjectType type)
    : TQvGDIFillObject(manager, group, type) {}

// Clamped to MaxPoints; each point appends two float cells set to 0.
void TQvGDIPolyCoordObject::AddPoints(size_t count) {
    count = std::min(count, MaxPoints);
    FCoords.reserve(count);
    for (size_t i = 0; i < count; ++i)
        AddPoint(0, 0);
}

// Ignored without notice once MaxPoints points exist.
void TQvGDIPolyCoordObject::AddPoint(float x, float y) {
    if (FCoords.size() >= MaxPoints)
        return;
    TQvGDIValuePoint p;
    p.FX = AddValueFloat(x);
    p.FY = AddValueFloat(y);
    FCoords.push_back(p);
}

// Overwrites existing points in order and appends the rest; points beyond the pairs given are
// kept, so five points and six floats rewrite the first three and leave two. The halving drops an
// odd final value.
void TQvGDIPolyCoordObject::SetPoints(const std::vector<float>& xy) {
    const size_t n = std::min(xy.size() / 2, MaxPoints);
    FCoords.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < FCoords.size()) {
            FCoords[i].FX->SetAsFloat(xy[2 * i]);
            FCoords[i].FY->SetAsFloat(xy[2 * i + 1]);
        } else {
            AddPoint(xy[2 * i], xy[2 * i + 1]);
        }
    }
}

// Accepts only "coords[" digits "].x" or "].y"; the shortest such name, "coords[0].x", has 11
// characters, hence the length test.
TQvGDIValue* TQvGDIPolyCoordObject::FindValue(const QString& name) {
    // "coords[" index "].x" / ".y"
    if (name.startsWith(u"coords[") && name.size() > 10) {
        // The search starts after "coords["; a missing "]." gives -1 and fails the close > 7 test,
        // which also requires at least one index character.
        const qsizetype close = name.indexOf(u"].", 7);
        const QStringView tail = QStringView(name).mid(close + 2);
        if (close > 7 && (tail == u"x" || tail == u"y")) {
            bool ok = false;
            // For "coords[3].y", close is 8 and the index text is "3"; text that is not a number
            // leaves ok false.
            const qulonglong index = QStringView(name).mid(7, close - 7).toULongLong(&ok);
            // A well-formed name with a bad index returns nullptr instead of falling back to the
            // base lookup.
            if (!ok || index >= FCoords.size())
                return nullptr;
            return tail == u"x" ? FCoords[index].FX : FCoords[index].FY;
        }
    }
    // Any other name goes to the base lookup.
    return TQvGDIFillObject::FindValue(name);
}

void TQvGDIPolyCoordObject::MapPoints(const QTransform& matrix) {
    for (const TQvGDIValuePoint& p : FCoords)
        mapPoint(matrix, p.FX, p.FY);
}

TQvGDIPolylineObject::TQvGDIPolylineObject(TQvGDIBaseManager* manager,
                                           TQvGDIGroupBaseObject* group, size_t count)
    : TQvGDIPolyCoordObject(manager, group, qgotPolyline) {
    // The point cells go after the cells inherited through the fill chain.
    AddPoints(count);
}

std::unique_ptr<TQvGDIObject> TQvGDIPolylineObject::CreateSame(TQvGDIBaseManager* manager,
                                                               TQvGDIGroupBaseObject* group) const {
    // Same point count, so the new object has the same number and order of cells.
    return std::make_unique<TQvGDIPolylineObject>(manager, group, FCoords.size());
}

TQvGDIPolygonObject::TQvGDIPolygonObject(TQvGDIBaseManager* manager,
                                         TQvGDIGroupBaseObject* group, size_t count)
    : TQvGDIPolyCoordObject(manager, group, qgotPolygon), FAlternateFill(AddValueBoolean(false)) {
    // Points after the own cells, so the layout is the same however the
    // points were added.
    AddPoints(count);
}

// FAutoClose is a plain field outside the value list, so it is copied here for polygon sources.
void TQvGDIPolygonObject::Assign(const TQvGDIValues& source) {
    TQvGDIPolyCoordObject::Assign(source);
    if (const auto* p = dynamic_cast<const TQvGDIPolygonObject*>(&source))
        FAutoClose = p->FAutoClose;
}

std::unique_ptr<TQvGDIObject> TQvGDIPolygonObject::CreateSame(TQvGDIBaseManager* manager,
                                                              TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDIPolygonObject>(manager, group, FCoords.size());
}
