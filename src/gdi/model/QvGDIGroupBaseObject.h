#pragma once
// TQvGDIGroupBaseObject: the container that owns its children. Removing a
// child from the list frees it (except through Remove).

#include "QvGDIShapeObjects.h"

#include <memory>
#include <vector>

class TQvGDIGroupBaseObject : public TQvGDIFontObject {
  public:
    TQvGDIGroupBaseObject(TQvGDIBaseManager* manager, TQvGDIGroupBaseObject* group,
                          TQvGDIObjectType type);
    ~TQvGDIGroupBaseObject() override;

    // Takes ownership; sets the child's group and fires OnObjectAdded.
    TQvGDIObject* Add(std::unique_ptr<TQvGDIObject> object);
    TQvGDIObject* Insert(size_t index, std::unique_ptr<TQvGDIObject> object);
    template <class T> T* AddNew(std::unique_ptr<T> object) {
        T* raw = object.get();
        Add(std::move(object));
        return raw;
    }
    // Removes and frees the child (marks the drawing dirty).
    void Delete(TQvGDIObject* object);
    void Delete(size_t index);
    // Takes the child out without freeing it.
    std::unique_ptr<TQvGDIObject> Remove(TQvGDIObject* object);
    void Clear();
    size_t Count() const { return FItems.size(); }
    TQvGDIObject* First() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    TQvGDIObject* Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    // Throws std::out_of_range outside the list.
    TQvGDIObject* GetItems(size_t index) const { return FItems.at(index).get(); }
    int Find(const TQvGDIObject* object) const;
    // Appends matching children, descending into plain groups.
    void Find(TQvGDIObjectType type, TQvGDIObjectList& list) const;
    void MoveUp(TQvGDIObject* object);
    void MoveDown(TQvGDIObject* object);

    // Container copy: own values, then a clone of every child of ASource.
    void Assign(const TQvGDIValues& source) override;
    // A new object of AObject's kind in this container's manager, assigned
    // from AObject, not yet added.
    std::unique_ptr<TQvGDIObject> Clone(const TQvGDIObject& object);
    using TQvGDIObject::Clone;

    virtual void ChildChanged(TQvGDIValue* value);
    virtual bool CanPaint() const { return true; }
    void InvalidateBounds() { FBCalced = false; }

    bool FBCalced = false;

  protected:
    void MapPoints(const QTransform& matrix) override;
    std::vector<std::unique_ptr<TQvGDIObject>> FItems;
};
