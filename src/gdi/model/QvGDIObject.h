#pragma once
// TQvGDIObject, the base of every graphic object: visibility, kind, id,
// parent container, the virtual operations and the copy protocol.

#include "QvGDIBaseObject.h"

#include <QLatin1StringView>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class TQvGDIGroupBaseObject;
using TQvGDIObjectList = std::vector<TQvGDIObject*>;

// A named filter effect (kept by name only; effects are not drawn).
struct TQvGDIObjEffect {
    QString FId;
};

// Mouse-event texts of an object ("onmouseover" and the like).
struct TQvGDIMouseEvents {
    QString FOnMouseOver, FOnMouseOut, FOnMouseDown, FOnMouseUp;
};

// Walks an object's attribute names and their cells; Visit returns true to
// stop. Derived classes visit before their bases, so their names win.
class TQvGDINameVisitor {
  public:
    virtual ~TQvGDINameVisitor() = default;
    virtual bool Visit(QLatin1StringView name, TQvGDIValue* value) = 0;
};

class TQvGDIObject : public TQvGDIBaseObject {
  public:
    // Objects made with a manager get an id at once (see the manager).
    TQvGDIObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group, TQvGDIObjectType type);
    ~TQvGDIObject() override;

    TQvGDIObjectType Type_() const { return FType; }
    bool IsCtrl() const { return QvGDIIsCtrlType(FType); }
    TQvGDIGroupBaseObject* Group() const { return FGroup; }
    bool Visible() const { return FVisible->GetAsBoolean(); }

    void Assign(const TQvGDIValues& source) override;
    void AssignConditional(const TQvGDIValues& source) override;
    TQvGDIValue* FindValue(const QString& name) override;
    QString FindValueName(const TQvGDIValue* value) override;
    QString AsText() const override;
    void ValueChanged(TQvGDIValue* value) override;
    void GroupChildChanged(TQvGDIValue* value) override;

    virtual void AssignNonGeometry(const TQvGDIObject& source);
    virtual void SetDefault() {}
    // Copies AValue into AValueId when that is one of this object's cells.
    virtual bool UpdateValue(TQvGDIValue* valueId, const TQvGDIValue& value);
    float Aspect() const;
    virtual void Move(float dx, float dy);
    virtual void MoveAbs(float x, float y);
    virtual void Rotate(float angle, float cx, float cy);
    virtual void Scale(float scaleX, float scaleY);
    virtual void Mirror(float x1, float y1, float x2, float y2);
    virtual void Matrix(QTransform& matrix) const { matrix = QTransform(); }
    virtual void FlipX(float x);
    virtual void FlipY(float y);
    virtual void Position(float& x, float& y) const;
    virtual bool GetBounds(float& x1, float& y1, float& x2, float& y2) const;
    virtual void CentreOffset(float& x, float& y) const { x = y = 0; }
    virtual void ApplyLayout(float, float, float, float) {}

    // A new, empty object of the same kind in AManager with AGroup as its
    // group (not added). Kinds without copy support throw "__TODO__".
    virtual std::unique_ptr<TQvGDIObject> CreateSame(TQvGDIBaseManager* manager,
                                                     TQvGDIGroupBaseObject* group) const;
    // A copy in the same manager and group, not added anywhere.
    std::unique_ptr<TQvGDIObject> Clone() const;

    bool Hit(float x, float y) const;
    bool Inside(float x1, float y1, float x2, float y2) const;
    bool Intersect(float x1, float y1, float x2, float y2) const;

    void AddEffect(std::shared_ptr<TQvGDIObjEffect> effect) { FEffect = std::move(effect); }
    TQvGDIMouseEvents* AddMouseEvents();
    void RemoveMouseEvents() { FMouseEvents.reset(); }
    bool HasMouseEvent() const { return FMouseEvents != nullptr; }

    // Every (name, cell) pair FindValue knows, most derived first.
    virtual bool VisitNamedValues(TQvGDINameVisitor& visitor);

    TQvGDIGroupBaseObject* FGroup;
    TQvGDIObjectType FType;
    QString FCSSClass;
    TQvGDIValue* FVisible;
    TQvGDILayoutAlign FAlign = qglaNone;
    std::shared_ptr<TQvGDIObjEffect> FEffect;
    std::unique_ptr<TQvGDIMouseEvents> FMouseEvents;

  protected:
    // Moves every coordinate of the object through AMatrix; the geometric
    // edits above are built on it.
    virtual void MapPoints(const QTransform&) {}
    // Used by kinds that are not containers' children (spans) or are
    // created outside a container.
    void SetGroup(TQvGDIGroupBaseObject* group) { FGroup = group; }
    friend class TQvGDIGroupBaseObject;
    friend class TQvGDITextBaseObject;
};

