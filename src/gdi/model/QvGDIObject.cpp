/*
 * The base graphic object. It keeps the visibility cell, registers with and unregisters from its
 * manager, and copies itself through Assign. Named cells are found by walking VisitNamedValues
 * with a small visitor that stops at the first match. Every geometric edit is expressed as a
 * QTransform passed to MapPoints, and hit tests rest on GetBounds. The base versions of both of
 * these do nothing, so each kind supplies its own.
 */
#include "QvGDIObject.h"

#include "QvGDIGroupBaseObject.h"

#include <QPointF>

#include <algorithm>
#include <cmath>

namespace {

// Exact, case-sensitive name match. FName is a reference, so the finder must not outlive the name
// it was given.
class FindByName : public TQvGDINameVisitor {
  public:
    explicit FindByName(const QString& name) : FName(name) {}
    bool Visit(QLatin1StringView name, TQvGDIValue* value) override {
        if (FName == name) {
            FFound = value;
            return true;
        }
        return false;
    }
    const QString& FName;
    TQvGDIValue* FFound = nullptr;
};

// Matches by cell address. FName stays empty when no cell matches.
class FindByCell : public TQvGDINameVisitor {
  public:
    explicit FindByCell(const TQvGDIValue* cell) : FCell(cell) {}
    bool Visit(QLatin1StringView name, TQvGDIValue* value) override {
        if (value == FCell) {
            FName = name;
            return true;
        }
        return false;
    }
    const TQvGDIValue* FCell;
    QString FName;
};

} // namespace

TQvGDIObject::TQvGDIObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                           TQvGDIObjectType type)
    : TQvGDIBaseObject(manager), FGroup(group), FType(type), FVisible(AddValueBoolean(true)) {
    // Runs before any derived constructor, so RegisterObject can rely only on what this base has
    // set: the type, the group and the visibility cell, which starts true.
    if (manager)
        manager->RegisterObject(this);
}

TQvGDIObject::~TQvGDIObject() {
    if (FManager)
        FManager->UnregisterObject(this);
}

void TQvGDIObject::Assign(const TQvGDIValues& source) {
    TQvGDIValues::Assign(source);
    const auto* object = dynamic_cast<const TQvGDIObject*>(&source);
    if (!object)
        return;
    FAlign = object->FAlign;
    FCSSClass = object->FCSSClass;
    // Copies for printing answer to the ids of their sources.
    if (FManager && FManager->AssignIdsActive()) {
        FManager->ObjectIdChanged(this, Id(), object->Id());
        StoreId(object->Id());
    }
    AssignNonGeometry(*object);
}

void TQvGDIObject::AssignConditional(const TQvGDIValues& source) {
    TQvGDIValues::AssignConditional(source);
    if (const auto* object = dynamic_cast<const TQvGDIObject*>(&source))
        FEffect = object->FEffect;
}

bool TQvGDIObject::VisitNamedValues(TQvGDINameVisitor& visitor) {
    // The base contributes only "visibility". The return value is the visitor's stop flag.
    return visitor.Visit(QLatin1StringView("visibility"), FVisible);
}

TQvGDIValue* TQvGDIObject::FindValue(const QString& name) {
    FindByName finder(name);
    VisitNamedValues(finder);
    return finder.FFound;
}

QString TQvGDIObject::FindValueName(const TQvGDIValue* value) {
    FindByCell finder(value);
    VisitNamedValues(finder);
    return finder.FName;
}

QString TQvGDIObject::AsText() const {
    return QString::fromLatin1(QvGDIObjectTypeName[FType]) + u' ' + Id() + u'\n' +
           TQvGDIValues::AsText();
}

void TQvGDIObject::ValueChanged(TQvGDIValue*) {}

void TQvGDIObject::GroupChildChanged(TQvGDIValue* value) {
    // Objects without a group drop the notification.
    if (FGroup)
        FGroup->ChildChanged(value);
}

// Shares the source's effect object rather than copying it.
void TQvGDIObject::AssignNonGeometry(const TQvGDIObject& source) { FEffect = source.FEffect; }

bool TQvGDIObject::UpdateValue(TQvGDIValue* valueId, const TQvGDIValue& value) {
    // Looks only among this object's own cells, comparing addresses. A cell with a different value
    // type is refused, and nothing is changed.
    for (size_t i = 0; i < ValueCount(); ++i) {
        if (Value(i) == valueId) {
            if (valueId->VType() != value.VType())
                return false;
            valueId->Assign(value);
            valueId->Invalidate();
            return true;
        }
    }
    return false;
}

float TQvGDIObject::Aspect() const {
    float x1, y1, x2, y2;
    // Returns 0 without bounds or for near-zero height. A 200 by 100 box gives 2.
    if (!GetBounds(x1, y1, x2, y2) || std::fabs(y2 - y1) < 0.00001f)
        return 0;
    return (x2 - x1) / (y2 - y1);
}

void TQvGDIObject::Move(float dx, float dy) { MapPoints(QTransform::fromTranslate(dx, dy)); }

void TQvGDIObject::MoveAbs(float x, float y) {
    float px, py;
    // Moves the top-left corner of the bounds to (x, y). An object without bounds is moved by (x,
    // y) itself.
    Position(px, py);
    Move(x - px, y - py);
}

// The angle is in degrees. The translations around the rotation make (cx, cy) the fixed point.
void TQvGDIObject::Rotate(float angle, float cx, float cy) {
    QTransform m;
    m.translate(cx, cy);
    m.rotate(angle);
    m.translate(-cx, -cy);
    MapPoints(m);
}

// Scales about the origin, not about the object.
void TQvGDIObject::Scale(float scaleX, float scaleY) {
    MapPoints(QTransform::fromScale(scaleX, scaleY));
}

void TQvGDIObject::Mirror(float x1, float y1, float x2, float y2) {
    const double dx = double(x2) - x1, dy = double(y2) - y1;
    const double len2 = dx * dx + dy * dy;
    // A degenerate line leaves the object unchanged.
    if (len2 < 1e-12)
        return;
    // Reflection across the line through (x1, y1) and (x2, y2).
    const double a = (dx * dx - dy * dy) / len2, b = 2 * dx * dy / len2;
    QTransform m;
    m.translate(x1, y1);
    m = QTransform(a, b, b, -a, 0, 0) * m;
    // Moves the line's start to the origin, reflects, and moves back.
    MapPoints(QTransform::fromTranslate(-x1, -y1) * m);
}

// x' = 2x0 - x, so with x0 = 10 the point 3 goes to 17.
void TQvGDIObject::FlipX(float x) { MapPoints(QTransform(-1, 0, 0, 1, 2.0 * x, 0)); }

void TQvGDIObject::FlipY(float y) { MapPoints(QTransform(1, 0, 0, -1, 0, 2.0 * y)); }

void TQvGDIObject::Position(float& x, float& y) const {
    float x2, y2;
    if (!GetBounds(x, y, x2, y2))
        x = y = 0;
}

bool TQvGDIObject::GetBounds(float& x1, float& y1, float& x2, float& y2) const {
    // The base has no extent, which makes Hit, Inside and Intersect false for it.
    x1 = y1 = x2 = y2 = 0;
    return false;
}

std::unique_ptr<TQvGDIObject> TQvGDIObject::CreateSame(TQvGDIBaseManager*,
                                                       TQvGDIGroupBaseObject*) const {
    throw EQvGDIError(QStringLiteral("__TODO__"));
}

std::unique_ptr<TQvGDIObject> TQvGDIObject::Clone() const {
    // Exceptions from CreateSame propagate, and Assign runs only on the fresh copy.
    std::unique_ptr<TQvGDIObject> copy = CreateSame(FManager, FGroup);
    copy->Assign(*this);
    return copy;
}

bool TQvGDIObject::Hit(float x, float y) const {
    float x1, y1, x2, y2;
    // Edges count as hits. All three tests expect x1 <= x2 and y1 <= y2.
    return GetBounds(x1, y1, x2, y2) && x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

bool TQvGDIObject::Inside(float ax1, float ay1, float ax2, float ay2) const {
    float x1, y1, x2, y2;
    return GetBounds(x1, y1, x2, y2) && x1 >= ax1 && x2 <= ax2 && y1 >= ay1 && y2 <= ay2;
}

bool TQvGDIObject::Intersect(float ax1, float ay1, float ax2, float ay2) const {
    float x1, y1, x2, y2;
    // Boxes that only touch at an edge still intersect.
    return GetBounds(x1, y1, x2, y2) && x1 <= ax2 && x2 >= ax1 && y1 <= ay2 && y2 >= ay1;
}

TQvGDIMouseEvents* TQvGDIObject::AddMouseEvents() {
    // The events are created once and reused after that.
    if (!FMouseEvents)
        FMouseEvents = std::make_unique<TQvGDIMouseEvents>();
    return FMouseEvents.get();
}

