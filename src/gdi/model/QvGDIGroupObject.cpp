/*
 * Builds and measures the drawing's container objects. TQvGDIGroupObject's Add* helpers create a
 * child through AddNew, attached to this group and its manager, preset some of its cells and
 * return the typed pointer. Overloads with more arguments call the shorter one first and then
 * override colours, widths or fonts. Group bounds are the union of the children's bounds, cached
 * in FBX1..FBY2 until FBCalced is cleared. TQvGDIViewBoxObject adds two optional rectangles made
 * on demand; when the coordinate rectangle exists, it replaces the children as the bounds. The svg
 * and use objects add their own fields and copy them in Assign.
 */
#include "QvGDIGroupObject.h"

#include "QvGDICtrlObjects.h"
#include "QvGDIImageObject.h"
#include "QvGDITextObject.h"

#include <algorithm>
#include <cmath>

namespace {

// Wraps a C string literal as a Latin-1 view for the visitor's name argument, so no QString is
// built for each visited name.
QLatin1StringView L1(const char* s) { return QLatin1StringView(s); }

} // namespace

// ---- group ------------------------------------------------------------------------

TQvGDIGroupObject::TQvGDIGroupObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                                     TQvGDIObjectType type)
    : TQvGDIGroupBaseObject(manager, group, type) {}

// Only an object whose FType is still qgotGroup is copied as a plain group here; any other type
// set on this object goes to the base class's CreateSame.
std::unique_ptr<TQvGDIObject> TQvGDIGroupObject::CreateSame(TQvGDIBaseManager* manager,
                                                            TQvGDIGroupBaseObject* group) const {
    if (FType != qgotGroup)
        return TQvGDIGroupBaseObject::CreateSame(manager, group);
    return std::make_unique<TQvGDIGroupObject>(manager, group);
}

// Takes the union of the children's boxes; for example, children at (0,0,10,10) and (5,-2,20,8)
// give (0,-2,20,10). With no measurable child, the cache holds zeros and FBHasExtent is false.
void TQvGDIGroupObject::CalcBounds() const {
    auto* self = const_cast<TQvGDIGroupObject*>(this);
    bool any = false;
    float bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    for (const auto& child : FItems) {
        float x1, y1, x2, y2;
        // A child that reports no extent, such as an empty subgroup, is skipped so it cannot pull
        // the box towards the origin.
        if (!child->GetBounds(x1, y1, x2, y2))
            continue;
        // The first measured child seeds the box; starting from zeros would wrongly include (0,0)
        // in every union.
        if (!any) {
            bx1 = x1, by1 = y1, bx2 = x2, by2 = y2;
            any = true;
        } else {
            bx1 = std::min(bx1, x1), by1 = std::min(by1, y1);
            bx2 = std::max(bx2, x2), by2 = std::max(by2, y2);
        }
    }
    // The result is stored through the const_cast copy because GetBounds, which triggers the
    // calculation, is const.
    self->FBX1 = bx1, self->FBY1 = by1, self->FBX2 = bx2, self->FBY2 = by2;
    FBHasExtent = any;
    self->FBCalced = true;
}

// Returns the cached union, computing it only when FBCalced is false; the return value tells
// whether any child had an extent.
bool TQvGDIGroupObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    if (!FBCalced)
        CalcBounds();
    x1 = FBX1, y1 = FBY1, x2 = FBX2, y2 = FBY2;
    return FBHasExtent;
}

// Moving the children makes the cached box stale, so it is flagged for recomputation on the next
// GetBounds.
void TQvGDIGroupObject::MapPoints(const QTransform& matrix) {
    TQvGDIGroupBaseObject::MapPoints(matrix);
    FBCalced = false;
}

// Each Add* helper gives the new child this group as parent and the same manager, so it joins the
// manager's id index like any other object.
TQvGDIGroupObject* TQvGDIGroupObject::AddGroup() {
    return AddNew(std::make_unique<TQvGDIGroupObject>(FManager, this));
}

TQvGDISvgObject* TQvGDIGroupObject::AddSvg() {
    return AddNew(std::make_unique<TQvGDISvgObject>(FManager, this));
}

TQvGDIUseObject* TQvGDIGroupObject::AddUse() {
    return AddNew(std::make_unique<TQvGDIUseObject>(FManager, this));
}

// The stroke colour is set to 0 explicitly, so a line made here is drawn with that colour and not
// with whatever default the line object carries.
TQvGDILineObject* TQvGDIGroupObject::AddLine(float x1, float y1, float x2, float y2) {
    TQvGDILineObject* line = AddNew(std::make_unique<TQvGDILineObject>(FManager, this));
    line->FStroke.FColor->SetAsColor(0);
    line->FX->SetAsFloat(x1);
    line->FY->SetAsFloat(y1);
    line->FX2->SetAsFloat(x2);
    line->FY2->SetAsFloat(y2);
    return line;
}

// Builds the plain line first, then replaces its stroke colour of 0 and sets the stroke width.
TQvGDILineObject* TQvGDIGroupObject::AddLine(float x1, float y1, float x2, float y2,
                                             TQvGDIColor strokeColor, float strokeWidth) {
    TQvGDILineObject* line = AddLine(x1, y1, x2, y2);
    line->FStroke.FColor->SetAsColor(strokeColor);
    line->FStroke.FWidth->SetAsFloat(strokeWidth);
    return line;
}

// Sets the stroke to colour 0 as AddLine does; SetRect then fills x, y, width and height in one
// call.
TQvGDIRectObject* TQvGDIGroupObject::AddRect(float x, float y, float width, float height) {
    TQvGDIRectObject* rect = AddNew(std::make_unique<TQvGDIRectObject>(FManager, this));
    rect->FStroke.FColor->SetAsColor(0);
    // Outline only: a rectangle made here has no fill.
    rect->FFill.FColor->SetAsColor(qgcNone);
    rect->SetRect(x, y, width, height);
    return rect;
}

// Starts from the outline-only rectangle and then overrides both colours, so a fill is drawn only
// when fillColor asks for one.
TQvGDIRectObject* TQvGDIGroupObject::AddRect(float x, float y, float width, float height,
                                             TQvGDIColor fillColor, TQvGDIColor strokeColor,
                                             float strokeWidth) {
    TQvGDIRectObject* rect = AddRect(x, y, width, height);
    rect->FFill.FColor->SetAsColor(fillColor);
    rect->FStroke.FColor->SetAsColor(strokeColor);
    rect->FStroke.FWidth->SetAsFloat(strokeWidth);
    return rect;
}

// Unlike AddRect, no colours are set here, so the rounded rectangle keeps the object's own
// defaults.
TQvGDIRoundRectObject* TQvGDIGroupObject::AddRoundedRect(float x, float y, float width,
                                                         float height, float rx, float ry) {
    auto* rect = AddNew(std::make_unique<TQvGDIRoundRectObject>(FManager, this));
    rect->SetRect(x, y, width, height);
    rect->FRX->SetAsFloat(rx);
    rect->FRY->SetAsFloat(ry);
    return rect;
}

// One radius serves both corner axes: radius 4 gives rx = ry = 4.
TQvGDIRoundRectObject* TQvGDIGroupObject::AddRoundedRect(float x, float y, float width,
                                                         float height, float radius,
                                                         TQvGDIColor fillColor,
                                                         TQvGDIColor strokeColor,
                                                         float strokeWidth) {
    TQvGDIRoundRectObject* rect = AddRoundedRect(x, y, width, height, radius, radius);
    rect->FFill.FColor->SetAsColor(fillColor);
    rect->FStroke.FColor->SetAsColor(strokeColor);
    rect->FStroke.FWidth->SetAsFloat(strokeWidth);
    return rect;
}

// Stores centre and radius directly, with no conversion to a box as AddEllipse does.
TQvGDICircleObject* TQvGDIGroupObject::AddCircle(float cx, float cy, float r) {
    auto* circle = AddNew(std::make_unique<TQvGDICircleObject>(FManager, this));
    circle->FX->SetAsFloat(cx);
    circle->FY->SetAsFloat(cy);
    circle->FR->SetAsFloat(r);
    return circle;
}

// The centre and radii become the corners of the enclosing box: cx 10, cy 20, rx 5, ry 3 give FX
// 5, FY 17, FX2 15, FY2 23.
TQvGDIEllipseObject* TQvGDIGroupObject::AddEllipse(float cx, float cy, float rx, float ry) {
    auto* ellipse = AddNew(std::make_unique<TQvGDIEllipseObject>(FManager, this));
    ellipse->FX->SetAsFloat(cx - rx);
    ellipse->FY->SetAsFloat(cy - ry);
    ellipse->FX2->SetAsFloat(cx + rx);
    ellipse->FY2->SetAsFloat(cy + ry);
    return ellipse;
}

// size is a number of points, not of floats.
TQvGDIPolylineObject* TQvGDIGroupObject::AddPolyline(size_t size) {
    return AddNew(std::make_unique<TQvGDIPolylineObject>(FManager, this, size));
}

// The flat list holds x,y pairs, so 6 floats make 3 points; integer division drops a trailing odd
// value, so 7 floats also give 3.
TQvGDIPolylineObject* TQvGDIGroupObject::AddPolyline(const std::vector<float>& points) {
    TQvGDIPolylineObject* poly = AddPolyline(points.size() / 2);
    poly->SetPoints(points);
    return poly;
}

TQvGDIPolygonObject* TQvGDIGroupObject::AddPolygon(size_t size) {
    return AddNew(std::make_unique<TQvGDIPolygonObject>(FManager, this, size));
}

// Same pairing as AddPolyline: points.size() / 2 sets the point count before SetPoints copies the
// coordinates.
TQvGDIPolygonObject* TQvGDIGroupObject::AddPolygon(const std::vector<float>& points) {
    TQvGDIPolygonObject* poly = AddPolygon(points.size() / 2);
    poly->SetPoints(points);
    return poly;
}

// Only position and text are set; font, colour and alignment keep the text object's defaults.
TQvGDITextObject* TQvGDIGroupObject::AddText(float x, float y, const QString& text) {
    auto* t = AddNew(std::make_unique<TQvGDITextObject>(FManager, this));
    t->FX->SetAsFloat(x);
    t->FY->SetAsFloat(y);
    t->FText->SetAsString(text);
    return t;
}

// Chains to the three-argument AddText, then sets the font cells.
TQvGDITextObject* TQvGDIGroupObject::AddText(float x, float y, const QString& text,
                                             const QString& fontName, float fontSize, bool bold,
                                             bool italic) {
    TQvGDITextObject* t = AddText(x, y, text);
    t->FFont.FName->SetAsString(fontName);
    t->FFont.FSize->SetAsFloat(fontSize);
    t->FFont.FBold->SetAsBoolean(bold);
    t->FFont.FItalic->SetAsBoolean(italic);
    return t;
}

// Builds on the font overload; the text colour goes into the fill, not the stroke.
TQvGDITextObject* TQvGDIGroupObject::AddText(float x, float y, const QString& text,
                                             const QString& fontName, float fontSize,
                                             TQvGDIColor color, bool bold, bool italic,
                                             TQvGDIAlign hAlign, TQvGDIVertAlign vAlign) {
    TQvGDITextObject* t = AddText(x, y, text, fontName, fontSize, bold, italic);
    t->FFill.FColor->SetAsColor(color);
    t->FHAlign->SetEnumAlign(hAlign);
    t->FVAlign->SetEnumVertAlign(vAlign);
    return t;
}

// The rectangle takes the bitmap's pixel size, while x and y are left at the image object's
// defaults.
TQvGDIImageObject* TQvGDIGroupObject::AddImage(const QImage& bitmap) {
    auto* image = AddNew(std::make_unique<TQvGDIImageObject>(FManager, this));
    image->Bitmap()->SetBitmap(bitmap);
    image->FWidth->SetAsFloat(bitmap.width());
    image->FHeight->SetAsFloat(bitmap.height());
    return image;
}

// The filename is stored even when loading fails, so the reference survives and can be tried again
// later.
TQvGDIImageObject* TQvGDIGroupObject::AddImage(float x, float y, const QString& filename) {
    auto* image = AddNew(std::make_unique<TQvGDIImageObject>(FManager, this));
    const bool loaded = image->Bitmap()->LoadFromFile(filename);
    image->FFilename->SetAsString(filename);
    // A failed load still gets a visible 100 x 100 box at x, y instead of a zero-sized one.
    image->SetRect(x, y, loaded ? image->Bitmap()->Width() : 100,
                   loaded ? image->Bitmap()->Height() : 100);
    return image;
}

// The generic control gets stroke colour 0; the check box and bar code helpers below set only
// their rectangle.
TQvGDIControlObject* TQvGDIGroupObject::AddControl(float x, float y, float width, float height) {
    auto* control = AddNew(std::make_unique<TQvGDIControlObject>(FManager, this));
    control->FStroke.FColor->SetAsColor(0);
    control->SetRect(x, y, width, height);
    return control;
}

TQvGDICtrlCheckBoxObject* TQvGDIGroupObject::AddCtrlCheckBox(float x, float y, float width,
                                                             float height) {
    auto* box = AddNew(std::make_unique<TQvGDICtrlCheckBoxObject>(FManager, this));
    box->SetRect(x, y, width, height);
    return box;
}

TQvGDICtrlBarCodeObject* TQvGDIGroupObject::AddCtrlBarCode(float x, float y, float width,
                                                           float height) {
    auto* code = AddNew(std::make_unique<TQvGDICtrlBarCodeObject>(FManager, this));
    code->SetRect(x, y, width, height);
    return code;
}

// ---- view box ------------------------------------------------------------------------

TQvGDIViewBoxObject::TQvGDIViewBoxObject(TQvGDIBaseManager* manager,
                                         TQvGDIGroupBaseObject* group)
    : TQvGDIGroupObject(manager, group) {}

// Made on first call at 0,0 with size 100 x 100; later calls return the same rectangle untouched.
TQvGDIValueRect* TQvGDIViewBoxObject::AddCoords() {
    if (!FCoords)
        FCoords = std::make_unique<TQvGDIValueRect>(this, 0, 0, 100, 100);
    return FCoords.get();
}

// Lazy like AddCoords, with the same 0,0,100,100 start.
TQvGDIValueRect* TQvGDIViewBoxObject::AddViewBox() {
    if (!FViewBox)
        FViewBox = std::make_unique<TQvGDIValueRect>(this, 0, 0, 100, 100);
    return FViewBox.get();
}

// Without coordinates, GetBounds falls back to the children's union, so the group cache is flagged
// stale before it is used again.
void TQvGDIViewBoxObject::RemoveCoords() {
    FCoords.reset();
    FBCalced = false;
}

// The view box does not take part in GetBounds, so no cache needs resetting here.
void TQvGDIViewBoxObject::RemoveViewBox() { FViewBox.reset(); }

// Clear removes the children; the two resets remove both optional rectangles.
void TQvGDIViewBoxObject::ClearAll() {
    Clear();
    FCoords.reset();
    FViewBox.reset();
}

// A lookup of x, y, width or height creates the coordinate rectangle before the base lookup runs,
// so asking for one of those names alone is enough to make GetBounds use coords from then on.
TQvGDIValue* TQvGDIViewBoxObject::FindValue(const QString& name) {
    if (name == u"x" || name == u"y" || name == u"width" || name == u"height")
        AddCoords();
    return TQvGDIGroupObject::FindValue(name);
}

// The four coordinate names are offered only when coords exist. A true from the visitor stops the
// walk at once, and the base values are not visited.
bool TQvGDIViewBoxObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    if (FCoords && (visitor.Visit(L1("x"), FCoords->FX.get()) ||
                    visitor.Visit(L1("y"), FCoords->FY.get()) ||
                    visitor.Visit(L1("width"), FCoords->FWidth.get()) ||
                    visitor.Visit(L1("height"), FCoords->FHeight.get())))
        return true;
    return TQvGDIGroupObject::VisitNamedValues(visitor);
}

// The base part is always copied; the two rectangles are mirrored only from another view-box
// object.
void TQvGDIViewBoxObject::Assign(const TQvGDIValues& source) {
    TQvGDIGroupObject::Assign(source);
    const auto* view = dynamic_cast<const TQvGDIViewBoxObject*>(&source);
    // A source of another class leaves this object's rectangles as they are.
    if (!view)
        return;
    // Presence follows the source: a rectangle the source lacks is removed here, and one it has is
    // made if needed and then copied.
    if (view->FCoords)
        AddCoords()->Assign(*view->FCoords);
    else
        FCoords.reset();
    if (view->FViewBox)
        AddViewBox()->Assign(*view->FViewBox);
    else
        FViewBox.reset();
}

// With coordinates, the box is x,y plus width and height: x 10, y 20, w 30, h 40 give
// (10,20,40,60). It reports an extent even when the size is zero.
bool TQvGDIViewBoxObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    if (!FCoords)
        return TQvGDIGroupObject::GetBounds(x1, y1, x2, y2);
    x1 = FCoords->FX->GetAsFloat();
    y1 = FCoords->FY->GetAsFloat();
    x2 = x1 + FCoords->FWidth->GetAsFloat();
    y2 = y1 + FCoords->FHeight->GetAsFloat();
    return true;
}

// Painting is refused when the object is hidden or when either rectangle has a width or height
// within 0.00001 of zero.
bool TQvGDIViewBoxObject::CanPaint() const {
    // The test uses the absolute value, so a negative size is not treated as zero and does not
    // block painting.
    const auto zero = [](const TQvGDIValue& v) { return std::fabs(v.GetAsFloat()) < 0.00001f; };
    if (!Visible())
        return false;
    if (FCoords && (zero(*FCoords->FWidth) || zero(*FCoords->FHeight)))
        return false;
    if (FViewBox && (zero(*FViewBox->FWidth) || zero(*FViewBox->FHeight)))
        return false;
    return true;
}

// ---- svg -----------------------------------------------------------------------------

TQvGDISvgObject::TQvGDISvgObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIViewBoxObject(manager, group), FFontSize(AddValueFloat(12)) {
    // Numbered while still a plain group (the root keeps "group1").
    FType = qgotSvg;
}

// The svg-only fields are copied only when the source is also an svg object; the view-box part is
// handled by the base first.
void TQvGDISvgObject::Assign(const TQvGDIValues& source) {
    TQvGDIViewBoxObject::Assign(source);
    if (const auto* svg = dynamic_cast<const TQvGDISvgObject*>(&source)) {
        FVersion = svg->FVersion;
        FOrigWidth = svg->FOrigWidth;
        FOrigHeight = svg->FOrigHeight;
        FInkscapeVersion = svg->FInkscapeVersion;
    }
}

// Always makes an svg object, so copies do not fall back to the plain-group path of
// TQvGDIGroupObject::CreateSame.
std::unique_ptr<TQvGDIObject> TQvGDISvgObject::CreateSame(TQvGDIBaseManager* manager,
                                                          TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDISvgObject>(manager, group);
}

// ---- use ------------------------------------------------------------------------------

TQvGDIUseObject::TQvGDIUseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group)
    : TQvGDIRectBaseObject(manager, group, qgotUse) {}

// Copies the target id, not the target, so the copy draws whatever object the id names at the time
// it is used.
void TQvGDIUseObject::Assign(const TQvGDIValues& source) {
    TQvGDIRectBaseObject::Assign(source);
    if (const auto* use = dynamic_cast<const TQvGDIUseObject*>(&source))
        FRefId = use->FRefId;
}

std::unique_ptr<TQvGDIObject> TQvGDIUseObject::CreateSame(TQvGDIBaseManager* manager,
                                                          TQvGDIGroupBaseObject* group) const {
    return std::make_unique<TQvGDIUseObject>(manager, group);
}

// Looked up through the manager on every call; an empty id or a missing manager gives nullptr, as
// does an id that no longer matches an object.
TQvGDIObject* TQvGDIUseObject::Reference() const {
    return FRefId.isEmpty() || !FManager ? nullptr : FManager->FindObjectById(FRefId);
}
