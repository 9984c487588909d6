/*
 * Keeps a container's children in an ordered vector of owning pointers. Every insertion or removal
 * clears the cached-bounds flag of this group and of each enclosing group, and informs the
 * manager: Add and Insert through ObjectAdded, Remove through the dirty flag plus ObjectRemoved,
 * and Delete through the dirty flag alone. Assign and Clone copy a subtree by creating a blank
 * object of each child's kind and assigning it from the child.
 */
#include "QvGDIGroupBaseObject.h"

#include <algorithm>

// ---- containers ----------------------------------------------------------------

TQvGDIGroupBaseObject::TQvGDIGroupBaseObject(TQvGDIBaseManager* manager,
                                             TQvGDIGroupBaseObject* group, TQvGDIObjectType type)
    : TQvGDIFontObject(manager, group, type) {}

TQvGDIGroupBaseObject::~TQvGDIGroupBaseObject() { Clear(); }

TQvGDIObject* TQvGDIGroupBaseObject::Add(std::unique_ptr<TQvGDIObject> object) {
    return Insert(FItems.size(), std::move(object));
}

// An index past the end appends. The child's group is set before insertion, so ObjectAdded already
// sees it parented.
TQvGDIObject* TQvGDIGroupBaseObject::Insert(size_t index, std::unique_ptr<TQvGDIObject> object) {
    TQvGDIObject* raw = object.get();
    raw->FGroup = this;
    FItems.insert(FItems.begin() + std::ptrdiff_t(std::min(index, FItems.size())),
                  std::move(object));
    // The bounds of every ancestor include this child, so the whole chain up to the root is
    // invalidated.
    for (TQvGDIGroupBaseObject* g = this; g; g = g->FGroup)
        g->InvalidateBounds();
    if (FManager)
        FManager->ObjectAdded(raw);
    return raw;
}

// Returns null when the object is not a direct child; otherwise the caller takes ownership.
std::unique_ptr<TQvGDIObject> TQvGDIGroupBaseObject::Remove(TQvGDIObject* object) {
    const int index = Find(object);
    if (index < 0)
        return nullptr;
    std::unique_ptr<TQvGDIObject> taken = std::move(FItems[size_t(index)]);
    FItems.erase(FItems.begin() + index);
    for (TQvGDIGroupBaseObject* g = this; g; g = g->FGroup)
        g->InvalidateBounds();
    if (FManager) {
        FManager->FDirty = true;
        FManager->ObjectRemoved(object);
    }
    return taken;
}

void TQvGDIGroupBaseObject::Delete(TQvGDIObject* object) {
    const int index = Find(object);
    if (index >= 0)
        Delete(size_t(index));
}

void TQvGDIGroupBaseObject::Delete(size_t index) {
    // Out of the list first, so nothing walking the tree meets the object
    // while it is being destroyed.
    std::unique_ptr<TQvGDIObject> taken = std::move(FItems.at(index));
    FItems.erase(FItems.begin() + std::ptrdiff_t(index));
    for (TQvGDIGroupBaseObject* g = this; g; g = g->FGroup)
        g->InvalidateBounds();
    if (FManager)
        FManager->FDirty = true;
}

// Frees the children from the last one backwards, each after it has left the list. The manager is
// neither notified nor marked dirty here.
void TQvGDIGroupBaseObject::Clear() {
    while (!FItems.empty()) {
        std::unique_ptr<TQvGDIObject> last = std::move(FItems.back());
        FItems.pop_back();
    }
    FBCalced = false;
}

// A linear identity search among direct children only; it returns -1 when the object is absent.
int TQvGDIGroupBaseObject::Find(const TQvGDIObject* object) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == object)
            return int(i);
    return -1;
}

// Descends only into children of type qgotGroup; other container types are not searched.
void TQvGDIGroupBaseObject::Find(TQvGDIObjectType type, TQvGDIObjectList& list) const {
    for (const auto& child : FItems) {
        if (child->Type_() == type)
            list.push_back(child.get());
        if (child->Type_() == qgotGroup)
            static_cast<const TQvGDIGroupBaseObject*>(child.get())->Find(type, list);
    }
}

// Does nothing at the first position or when the object is not found. Bounds and the manager are
// left alone, since only the order changes.
void TQvGDIGroupBaseObject::MoveUp(TQvGDIObject* object) {
    const int index = Find(object);
    if (index > 0)
        std::swap(FItems[size_t(index)], FItems[size_t(index - 1)]);
}

void TQvGDIGroupBaseObject::MoveDown(TQvGDIObject* object) {
    const int index = Find(object);
    if (index >= 0 && size_t(index) + 1 < FItems.size())
        std::swap(FItems[size_t(index)], FItems[size_t(index + 1)]);
}

// Clears first so no old children survive. With a source that is not a container, only the values
// are copied.
void TQvGDIGroupBaseObject::Assign(const TQvGDIValues& source) {
    Clear();
    TQvGDIFontObject::Assign(source);
    const auto* group = dynamic_cast<const TQvGDIGroupBaseObject*>(&source);
    if (!group)
        return;
    FItems.reserve(group->FItems.size());
    for (const auto& child : group->FItems)
        Add(Clone(*child));
}

// The copy is created with FManager and FGroup; Add later resets its group to the container it is
// added to.
std::unique_ptr<TQvGDIObject> TQvGDIGroupBaseObject::Clone(const TQvGDIObject& object) {
    std::unique_ptr<TQvGDIObject> copy = object.CreateSame(FManager, FGroup);
    copy->Assign(object);
    return copy;
}

// Only passes the change up to the enclosing groups; this level does nothing else with it.
void TQvGDIGroupBaseObject::ChildChanged(TQvGDIValue* value) {
    if (FGroup)
        FGroup->ChildChanged(value);
}

// Maps each child's points, then drops this group's cached bounds.
void TQvGDIGroupBaseObject::MapPoints(const QTransform& matrix) {
    for (auto& child : FItems)
        child->MapPoints(matrix);
    FBCalced = false;
}
