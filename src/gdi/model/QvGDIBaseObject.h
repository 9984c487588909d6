#pragma once
// The value list every graphic object is built on, the object base that
// knows its manager and id, and the manager base that value cells and
// objects report to.

#include "QvGDIValue.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Collects the reader's and evaluator's messages; the manager never stops
// on them.
class TQvGDIErrors {
  public:
    void Add(const QString& text);
    void Clear() { FMessages.clear(); }
    const QStringList& Messages() const { return FMessages; }

    std::function<void(const QString& text)> OnError;

  private:
    QStringList FMessages;
};

class TQvGDIValues {
  public:
    TQvGDIValues() = default;
    virtual ~TQvGDIValues();
    TQvGDIValues(const TQvGDIValues&) = delete;
    TQvGDIValues& operator=(const TQvGDIValues&) = delete;

    size_t ValueCount() const { return FValues.size(); }
    TQvGDIValue* Value(size_t index) const { return FValues.at(index).get(); }

    TQvGDIValue* AddValue(TQvGDIValueType type);
    TQvGDIValue* AddValueBoolean(bool def);
    TQvGDIValue* AddValueInteger(int32_t def);
    TQvGDIValue* AddValueEnum_(TQvGDIValueEnumType kind, int def);
    TQvGDIValue* AddValueFloat(float def);
    TQvGDIValue* AddValueColor(TQvGDIColor def);
    TQvGDIValue* AddValueString(const QString& def);
    TQvGDIValue* AddValueAnsiString(const QByteArray& def);
    // Two float cells (x, y) appended in that order; returns the first.
    TQvGDIValue* AddValue2dPoint(float x, float y);
    // ARows x ACols float cells, row by row; returns the first.
    TQvGDIValue* AddValueMatrix(int rows, int cols);

    // Positional copy. Throws "Values size missmatch" when the source has
    // fewer cells and "Value type missmatch" when two cells differ in type.
    virtual void Assign(const TQvGDIValues& source);
    // As Assign, but only source cells with the assigned flag.
    virtual void AssignConditional(const TQvGDIValues& source);
    virtual TQvGDIValue* FindValue(const QString& name);
    virtual QString FindValueName(const TQvGDIValue* value);
    virtual bool HasAnimations() const { return false; }
    virtual void CollectAnimations(std::vector<TQvGDIValue*>&) const {}
    virtual QString AsText() const;

  protected:
    // The owner given to new cells; objects pass themselves.
    virtual TQvGDIBaseObject* CellOwner() { return nullptr; }
    // Frees the cells while the owner is still whole.
    void ReleaseValues() { FValues.clear(); }

  private:
    void CheckLayout(const TQvGDIValues& source) const;
    std::vector<std::unique_ptr<TQvGDIValue>> FValues;
};

class TQvGDIBaseObject : public TQvGDIValues {
  public:
    explicit TQvGDIBaseObject(TQvGDIBaseManager* manager) : FManager(manager) {}
    ~TQvGDIBaseObject() override { ReleaseValues(); }

    const QString& Id() const { return FIdValue; }
    // Tells the manager first (it keeps the id index), then stores.
    void SetId(const QString& id);

    virtual void ValueChanged(TQvGDIValue* value) = 0;
    virtual void GroupChildChanged(TQvGDIValue* value) = 0;

    TQvGDIBaseManager* FManager;

  private:
    QString FIdValue;

  public:
    // Read-only: ids change through SetId, which keeps the index.
    const QString& FId = FIdValue;

  protected:
    TQvGDIBaseObject* CellOwner() override { return this; }
    // Stores the id without telling the manager.
    void StoreId(const QString& id) { FIdValue = id; }

  private:
    friend class TQvGDIManager;
};

// The part of the manager that value cells and objects rely on.
class TQvGDIBaseManager {
  public:
    using ValueHook = std::function<void(TQvGDIValue*)>;

    virtual ~TQvGDIBaseManager() = default;

    virtual void RemoveAnimate(TQvGDIObject*) {}
    virtual void AddToCompile(TQvGDIValue* value);
    virtual void ObjectIdChanged(TQvGDIBaseObject* object, const QString& oldId,
                                 const QString& newId) = 0;
    virtual void Error(const QString& text) { FErrors.Add(text); }
    virtual void Invalidate() {}

    // Object lifetime and lookups needed below the manager proper.
    virtual void RegisterObject(TQvGDIObject* object) = 0;
    virtual void UnregisterObject(TQvGDIObject* object) = 0;
    virtual void ObjectAdded(TQvGDIObject* object) = 0;
    virtual void ObjectRemoved(TQvGDIObject* object) = 0;
    virtual TQvGDIObject* FindObjectById(const QString& id) const = 0;
    // A kit widget's state cell changed (style rules per state).
    virtual void CtrlStateChanged(TQvGDIObject*) {}
    // A cell leaves the formula list (its formula is gone).
    void RemoveFromCompile(TQvGDIValue* value);
    // A cell with a formula, or one that compiled formulas read, goes away.
    virtual void ValueGone(TQvGDIValue* value);
    bool AssignIdsActive() const { return FAssignIds; }

    TQvGDIErrors& Errors() { return FErrors; }

    bool FDirty = false;
    bool FUndoActive = false;
    ValueHook FEvBeginValueChanged;
    ValueHook FEvUpdateSelection;
    ValueHook FEvEndValueChanged;
    ValueHook FEvEndValueRecChanged;

  protected:
    TQvGDIErrors FErrors;
    // Every cell that carries a formula, once, in the order of first
    // registration; FUncompiled counts registrations since the last compile.
    std::vector<TQvGDIValue*> FToCompile;
    QSet<TQvGDIValue*> FToCompileSet;
    int FUncompiled = 0;
    // Cells read by compiled formulas that have gone since; the formulas
    // reading them are unbound before anything is evaluated again.
    QSet<TQvGDIValue*> FGoneRefs;
    bool FAssignIds = false;
};
