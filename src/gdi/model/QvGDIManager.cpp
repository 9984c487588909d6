/*
 * Runs one drawing: it owns the svg root and four separate groups for definitions, markers,
 * symbols and clip paths, keeps a case-insensitive id index of objects, and turns changes into
 * repaints. Objects report themselves through RegisterObject, UnregisterObject, ObjectIdChanged
 * and the added and removed hooks. Those keep FObjSearch in step and mark it when two objects
 * share an id. Edits made between BeginUpdate and EndUpdate are repainted once, when the outermost
 * EndUpdate reaches SetDirty. Lookups go by id, by dotted path, by type or by position, and most
 * walk only the tree under the root.
 */
#include "QvGDIManager.h"

#include "QvGDICSS.h"

#include <functional>

namespace {

// nullptr for any object that cannot hold children, which is how the walks decide whether to
// descend.
TQvGDIGroupBaseObject* asContainer(TQvGDIObject* object) {
    return dynamic_cast<TQvGDIGroupBaseObject*>(object);
}

// Children of AGroup, depth first in child order, descending into every
// container; AVisit returns false to stop. Returns false when stopped.
bool walkChildren(const TQvGDIGroupBaseObject& group,
                  const std::function<bool(TQvGDIObject*)>& visit) {
    for (size_t i = 0; i < group.Count(); ++i) {
        TQvGDIObject* child = group.GetItems(i);
        if (!visit(child))
            return false;
        if (TQvGDIGroupBaseObject* inner = asContainer(child))
            if (!walkChildren(*inner, visit))
                return false;
    }
    return true;
}

// Visits the spans of a text object in order, each followed by its own spans. A non-text object
// has none and counts as not stopped.
bool walkSpans(TQvGDIObject* object, const std::function<bool(TQvGDIObject*)>& visit) {
    auto* text = dynamic_cast<TQvGDITextBaseObject*>(object);
    if (!text)
        return true;
    for (size_t i = 0; i < text->SpanCount(); ++i)
        if (!visit(text->Span(i)) || !walkSpans(text->Span(i), visit))
            return false;
    return true;
}

} // namespace

// Formula errors go to Error. Value requests pass a reference index that is resolved in the
// formula currently evaluated; at() throws on an index outside its FRefs.
TQvGDIManager::TQvGDIManager() : FEvaluate([this](const QString& text) { Error(text); }) {
    FEvaluate.OnValue = [this](uint32_t ref) {
        return HandleEvaluateValue(FEvaluating->FRefs.at(ref));
    };
    // The root must exist first, because each defs group is created with the root as its parent
    // group.
    FRootSVG = std::make_unique<TQvGDISvgObject>(this, nullptr);
    FDefs = MakeDefsGroup(QStringLiteral("DEFS"));
    FMarkers = MakeDefsGroup(QStringLiteral("MARKERS"));
    FSymbols = MakeDefsGroup(QStringLiteral("SYMBOLS"));
    FClipPaths = MakeDefsGroup(QStringLiteral("CLIP PATHS"));
    FCSS = std::make_unique<TQvGDICSS>();
    // Every control type starts from the same four-state background, border and text colours.
    for (TQvGDICtrlColors& colors : FCtrlColors) {
        colors.FBackground = {0x80B3FF, 0x808080, 0x80B3FF, 0x80B3FF};
        colors.FBorder = {0x0000FF, 0x0000FF, 0xFF0000, 0x00FF00};
        colors.FText = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    }
}

// FDestroying is set first so the register, unregister, id and added/removed hooks return at once
// while the objects are freed. The defs groups, whose parent is the root, go before the root.
TQvGDIManager::~TQvGDIManager() {
    FDestroying = true;
    ForgetFormulas();
    FClipPaths.reset();
    FSymbols.reset();
    FMarkers.reset();
    FDefs.reset();
    FRootSVG.reset();
}

// The fixed id makes these groups findable under names like "DEFS".
std::unique_ptr<TQvGDIGroupObject> TQvGDIManager::MakeDefsGroup(const QString& id) {
    auto group = std::make_unique<TQvGDIGroupObject>(this, FRootSVG.get());
    group->SetId(id);
    return group;
}

// The index is emptied before the objects go, so their unregister calls find nothing to remove.
// The whole reset repaints once at EndUpdate.
void TQvGDIManager::Clear() {
    BeginUpdate();
    FObjSearch.clear();
    FHasDuplicateIds = false;
    ForgetFormulas();
    FDefs->Clear();
    FMarkers->Clear();
    FSymbols->Clear();
    FClipPaths->Clear();
    FRootSVG->ClearAll();
    // Dropping these before EndUpdate keeps it from recompiling formulas for cells that no longer
    // exist.
    FGoneRefs.clear();
    FEffects.clear();
    FCSS->Clear(); // a sheet belongs to the drawing that linked it
    FGetTextObject = nullptr;
    EndUpdate();
}

// ---- update nesting ------------------------------------------------------------

void TQvGDIManager::BeginUpdate() { ++FUpdateCount; }

// Compilation happens on every EndUpdate, nested or not, while the repaint waits for the outermost
// one. For example, Begin, Begin, End, End repaints only on the second End, and only if something
// set FDirty.
void TQvGDIManager::EndUpdate() {
    if (FUpdateCount > 0)
        --FUpdateCount;
    // Formulas whose cells went away are bound again at once.
    if (FUncompiled > 0 || !FGoneRefs.isEmpty())
        Compile();
    if (FUpdateCount == 0)
        SetDirty(false);
}

// Leaves the nesting without compiling or repainting; FDirty is kept, so a later SetDirty still
// repaints.
void TQvGDIManager::CancelUpdate() {
    if (FUpdateCount > 0)
        --FUpdateCount;
}

// Repaints when the new value is true or the drawing was already dirty, auto-repaint is on and no
// update is open. SetDirty(true) outside an update repaints at once and still leaves FDirty true.
void TQvGDIManager::SetDirty(bool value) {
    if ((value || FDirty) && FAutoRepaint && FUpdateCount == 0) {
        Evaluate();
        if (OnRepaint)
            OnRepaint();
    }
    FDirty = value;
}

// Repaints without evaluating formulas and without looking at the update count.
void TQvGDIManager::Invalidate() {
    FDirty = false;
    if (OnRepaint)
        OnRepaint();
}

// Only marks the drawing dirty; the repaint comes from a later SetDirty or EndUpdate.
void TQvGDIManager::ObjectChanged(TQvGDIObject* object) {
    FDirty = true;
    if (OnObjectChanged)
        OnObjectChanged(object);
}

// ---- lookups -------------------------------------------------------------------

void TQvGDIManager::ForEachObject(const std::function<bool(TQvGDIObject*)>& visit) const {
    // Each object is followed by its text spans, so spans are reached even though walkChildren
    // never enters them.
    const auto withSpans = [&](TQvGDIObject* object) {
        return visit(object) && walkSpans(object, visit);
    };
    // The defs groups are walked as their own tops after the root; a false from visit ends the
    // whole walk, not only the current top.
    for (TQvGDIGroupObject* top : {static_cast<TQvGDIGroupObject*>(FRootSVG.get()), FDefs.get(),
                                   FMarkers.get(), FSymbols.get(), FClipPaths.get()}) {
        if (!top)
            continue;
        if (!withSpans(top) || !walkChildren(*top, withSpans))
            return;
    }
}

// Ids are indexed lower-cased, so "Rect1" and "rect1" find the same entry; with duplicate ids it
// is the indexed one.
TQvGDIObject* TQvGDIManager::Find(const QString& id) const {
    return FObjSearch.value(id.toLower(), nullptr);
}

TQvGDIObject* TQvGDIManager::Find(const QString& id, TQvGDIObjectType type) const {
    TQvGDIObject* object = Find(id);
    return object && object->Type_() == type ? object : nullptr;
}

// Covers only the tree under the root; objects in the defs groups and text spans are not listed.
TQvGDIObjectList TQvGDIManager::Find(TQvGDIObjectType type) const {
    TQvGDIObjectList list;
    walkChildren(*FRootSVG, [&](TQvGDIObject* o) {
        if (o->Type_() == type)
            list.push_back(o);
        return true;
    });
    return list;
}

TQvGDIObjectList TQvGDIManager::FindAll(const QString& idStartsWith) const {
    TQvGDIObjectList list;
    FindAllInGroup(idStartsWith, list);
    return list;
}

// Despite the name, the search runs over the whole tree under the root. An empty prefix matches
// every object.
void TQvGDIManager::FindAllInGroup(const QString& idStartsWith, TQvGDIObjectList& list) const {
    walkChildren(*FRootSVG, [&](TQvGDIObject* o) {
        if (o->Id().startsWith(idStartsWith, Qt::CaseInsensitive))
            list.push_back(o);
        return true;
    });
}

TQvGDIObjectList TQvGDIManager::FindAllControls() const {
    TQvGDIObjectList list;
    walkChildren(*FRootSVG, [&](TQvGDIObject* o) {
        if (o->IsCtrl() || o->Type_() == qgotControl)
            list.push_back(o);
        return true;
    });
    return list;
}

namespace {

// With insideGroups false, only the root's direct children are tested, containers included. With
// true, every depth is tested but containers themselves are never listed.
TQvGDIObjectList collect(const TQvGDIGroupBaseObject& root, bool insideGroups,
                         const std::function<bool(const TQvGDIObject&)>& match) {
    TQvGDIObjectList list;
    if (!insideGroups) {
        for (size_t i = 0; i < root.Count(); ++i)
            if (match(*root.GetItems(i)))
                list.push_back(root.GetItems(i));
        return list;
    }
    walkChildren(root, [&](TQvGDIObject* o) {
        if (!asContainer(o) && match(*o))
            list.push_back(o);
        return true;
    });
    return list;
}

} // namespace

TQvGDIObjectList TQvGDIManager::FindAll(float x, float y, bool insideGroups) const {
    return collect(*FRootSVG, insideGroups, [&](const TQvGDIObject& o) { return o.Hit(x, y); });
}

TQvGDIObjectList TQvGDIManager::FindAll(float x1, float y1, float x2, float y2,
                                        bool insideGroups) const {
    return collect(*FRootSVG, insideGroups,
                   [&](const TQvGDIObject& o) { return o.Inside(x1, y1, x2, y2); });
}

TQvGDIObjectList TQvGDIManager::FindAllIntersect(float x1, float y1, float x2, float y2,
                                                 bool insideGroups) const {
    return collect(*FRootSVG, insideGroups,
                   [&](const TQvGDIObject& o) { return o.Intersect(x1, y1, x2, y2); });
}

TQvGDIGroupBaseObject* TQvGDIManager::FindGroup(TQvGDIObject* object) const {
    return object ? object->Group() : nullptr;
}

// Unlike Find, each dotted part is matched exactly and case-sensitively against one level. For
// example, "panel.button1" finds "panel" among the root's children, then "button1" inside it.
TQvGDIObject* TQvGDIManager::FindInGroup(const QString& path) const {
    const TQvGDIGroupBaseObject* group = FRootSVG.get();
    const QStringList parts = path.split(u'.');
    for (qsizetype p = 0; p < parts.size(); ++p) {
        TQvGDIObject* found = nullptr;
        for (size_t i = 0; i < group->Count() && !found; ++i)
            if (group->GetItems(i)->Id() == parts[p])
                found = group->GetItems(i);
        if (!found)
            return nullptr;
        if (p + 1 == parts.size())
            return found;
        const TQvGDIGroupBaseObject* inner = asContainer(found);
        // Both checks must pass: the object has to be a group object and also have a container
        // type.
        if (!inner || !QvGDIIsContainerType(found->Type_()))
            return found; // a leaf ends the path whatever follows
        group = inner;
    }
    return nullptr;
}

TQvGDIObject* TQvGDIManager::FindInGroupCtrl(const QString& path) const {
    TQvGDIObject* object = FindInGroup(path);
    return object && object->IsCtrl() ? object : nullptr;
}

TQvGDIValue* TQvGDIManager::FindValue(const QString& id, const QString& valueId) const {
    TQvGDIObject* object = Find(id);
    return object ? object->FindValue(valueId) : nullptr;
}

TQvGDIValue* TQvGDIManager::FindInGroupValue(const QString& path, const QString& valueId) const {
    TQvGDIObject* object = FindInGroup(path);
    return object ? object->FindValue(valueId) : nullptr;
}

// ---- setters by id / path ----------------------------------------------------------

bool TQvGDIManager::ObjSetValue(const QString& objId, const QString& valueId, int32_t value) {
    TQvGDIValue* cell = FindValue(objId, valueId);
    if (cell)
        cell->SetAsInteger(value);
    return cell != nullptr;
}

bool TQvGDIManager::ObjSetValue(const QString& objId, const QString& valueId, double value) {
    TQvGDIValue* cell = FindValue(objId, valueId);
    if (cell)
        cell->SetAsFloat(float(value));
    return cell != nullptr;
}

bool TQvGDIManager::ObjSetValue(const QString& objId, const QString& valueId,
                                const QString& value) {
    TQvGDIValue* cell = FindValue(objId, valueId);
    if (cell)
        cell->SetAsString(value);
    return cell != nullptr;
}

// Splits at the first dot: "rect3.Width" sets value "width" of "rect3", and "a.b.c" looks for
// value "b.c" of "a". No dot or a leading dot gives false.
bool TQvGDIManager::ObjSetValue(const QString& objValueId, const QString& value) {
    const qsizetype dot = objValueId.indexOf(u'.');
    if (dot <= 0)
        return false;
    // Only this overload lower-cases the value name; the others pass valueId unchanged to
    // FindValue.
    return ObjSetValue(objValueId.left(dot), objValueId.mid(dot + 1).toLower(), value);
}

bool TQvGDIManager::ObjSetValueInGroup(const QString& path, const QString& valueId,
                                       const QString& value) {
    TQvGDIValue* cell = FindInGroupValue(path, valueId);
    if (cell)
        cell->SetAsString(value);
    return cell != nullptr;
}

bool TQvGDIManager::ObjSetValueInGroup(const QString& path, const QString& valueId,
                                       const char* value) {
    // The C string is decoded as UTF-8 before the string overload runs.
    return ObjSetValueInGroup(path, valueId, QString::fromUtf8(value));
}

bool TQvGDIManager::ObjSetValueInGroup(const QString& path, const QString& valueId, double value) {
    TQvGDIValue* cell = FindInGroupValue(path, valueId);
    if (cell)
        cell->SetAsFloat(float(value));
    return cell != nullptr;
}

bool TQvGDIManager::ObjSetValueInGroup(const QString& path, const QString& valueId,
                                       int32_t value) {
    TQvGDIValue* cell = FindInGroupValue(path, valueId);
    if (cell)
        cell->SetAsInteger(value);
    return cell != nullptr;
}

bool TQvGDIManager::ObjSetValueInGroup(const QString& path, const QString& valueId, bool value) {
    TQvGDIValue* cell = FindInGroupValue(path, valueId);
    if (cell)
        cell->SetAsBoolean(value);
    return cell != nullptr;
}

void TQvGDIManager::ObjSetVisible(const QString& objId, bool visible) {
    if (TQvGDIObject* object = Find(objId))
        object->FVisible->SetAsBoolean(visible);
}

namespace {

// Exact type test, so text spans and other text-based objects are not matched and the set-text
// calls ignore them.
TQvGDITextObject* asText(TQvGDIObject* object) {
    return object && object->Type_() == qgotText ? static_cast<TQvGDITextObject*>(object)
                                                 : nullptr;
}

} // namespace

void TQvGDIManager::ObjSetText(const QString& objId, const QString& text) {
    if (TQvGDITextObject* t = asText(Find(objId)))
        t->SetPlainText(text);
}

void TQvGDIManager::ObjSetTextInGroup(const QString& path, const QString& text) {
    if (TQvGDITextObject* t = asText(FindInGroup(path)))
        t->SetPlainText(text);
}

void TQvGDIManager::ObjSetTextTarget(const QString& objId, const QString& findText) {
    if (TQvGDITextObject* t = asText(Find(objId)))
        t->SetTarget(findText);
}

void TQvGDIManager::ObjSetLines(const QString& objId, const QStringList& lines, float lineHeight) {
    if (TQvGDITextObject* t = asText(Find(objId)))
        t->SetLines(lines, lineHeight);
}

void TQvGDIManager::ObjSetLinesEx(const QString& objId, const QStringList& lines,
                                  const std::vector<float>& tabs) {
    if (TQvGDITextObject* t = asText(Find(objId)))
        t->SetLinesEx(lines, tabs);
}

// ---- deleting ------------------------------------------------------------------------

void TQvGDIManager::Delete(TQvGDIObject* object) {
    // The root and the four defs groups are never deleted here; clearing them goes through Clear.
    if (!object || object == FRootSVG.get() || object == FDefs.get() ||
        object == FMarkers.get() || object == FSymbols.get() || object == FClipPaths.get())
        return;
    BeginUpdate();
    // Ids and pending formulas of the subtree leave with the objects
    // themselves (their destructors), so every path that frees an object
    // keeps the index sound.
    if (auto* text = dynamic_cast<TQvGDITextBaseObject*>(object); text && text->OwnerText()) {
        text->OwnerText()->RemoveSpan(static_cast<TQvGDITextSpanObject*>(object));
    } else if (object->Group()) {
        object->Group()->Delete(object);
    }
    EndUpdate();
}

// ---- ids -----------------------------------------------------------------------------

void TQvGDIManager::SetAssignIds(bool value) {
    FAssignIds = value;
    if (value) {
        FObjSearch.clear();
        FHasDuplicateIds = false;
    }
}

// Counts on from OnGetObjectId if set, else from the shared FObjCount, skipping taken ids. With
// FObjCount 3 and "rect4" taken, a rect gets "rect5" and FObjCount becomes 5.
QString TQvGDIManager::MakeId(const TQvGDIObject* object) {
    const QString name = QString::fromLatin1(QvGDIObjectTypeName[object->Type_()]).toLower();
    int n = OnGetObjectId ? OnGetObjectId(object->Type_()) : FObjCount;
    QString id;
    do {
        ++n;
        id = name + QString::number(n);
    } while (FObjSearch.contains(id));
    FObjCount = n;
    return id;
}

// An empty id is not indexed. The first object keeps the entry; a different object with the same
// key only raises the duplicate flag.
void TQvGDIManager::AddSearchObject(TQvGDIObject* object) {
    const QString key = object->Id().toLower();
    if (key.isEmpty())
        return;
    if (!FObjSearch.contains(key))
        FObjSearch.insert(key, object);
    else if (FObjSearch.value(key) != object)
        FHasDuplicateIds = true;
}

// Removes the entry only if it points at this object, so a duplicate that never owned the entry
// cannot evict the holder.
void TQvGDIManager::RemoveSearchObject(TQvGDIObject* object) {
    const QString key = object->Id().toLower();
    const auto it = FObjSearch.find(key);
    if (it != FObjSearch.end() && it.value() == object) {
        FObjSearch.erase(it);
        if (FHasDuplicateIds)
            ReindexDuplicate(key, object);
    }
}

bool TQvGDIManager::HasSearchObject(const QString& id) const {
    return FObjSearch.contains(id.toLower());
}

// Walks everything in ForEachObject order, so the first other object with that key takes the entry
// and the walk stops there.
void TQvGDIManager::ReindexDuplicate(const QString& key, const TQvGDIObject* leaving) {
    // Another object with the same id takes over the entry, so it stays
    // findable after the first one has gone.
    ForEachObject([&](TQvGDIObject* o) {
        if (o != leaving && o->Id().toLower() == key) {
            FObjSearch.insert(key, o);
            return false;
        }
        return true;
    });
}

// An empty or taken id is replaced by a generated one, so every registered object gets its own
// index entry.
void TQvGDIManager::RegisterObject(TQvGDIObject* object) {
    if (FDestroying)
        return;
    if (object->Id().isEmpty() || FObjSearch.contains(object->Id().toLower()))
        object->StoreId(MakeId(object));
    FObjSearch.insert(object->Id().toLower(), object);
}

void TQvGDIManager::UnregisterObject(TQvGDIObject* object) {
    if (FDestroying)
        return;
    // Cleared so this pointer never outlives the object it names.
    if (FGetTextObject == object)
        FGetTextObject = nullptr;
    RemoveSearchObject(object);
    if (OnObjectDeleted)
        OnObjectDeleted(object);
}

// The object is removed under its current Id and then indexed under newId by the same rules as
// AddSearchObject; an empty newId leaves it unindexed.
void TQvGDIManager::ObjectIdChanged(TQvGDIBaseObject* object, const QString&,
                                    const QString& newId) {
    auto* o = dynamic_cast<TQvGDIObject*>(object);
    if (FDestroying || !o)
        return;
    RemoveSearchObject(o);
    const QString key = newId.toLower();
    if (key.isEmpty())
        return;
    if (!FObjSearch.contains(key))
        FObjSearch.insert(key, o);
    else if (FObjSearch.value(key) != o)
        FHasDuplicateIds = true;
}

void TQvGDIManager::ObjectAdded(TQvGDIObject* object) {
    if (OnObjectAdded && !FDestroying)
        OnObjectAdded(object);
}

void TQvGDIManager::ObjectRemoved(TQvGDIObject* object) {
    if (OnObjectDeleted && !FDestroying)
        OnObjectDeleted(object);
}

// ---- formulas ------------------------------------------------------------------------

// ---- widgets, style sheet ----------------------------------------------------------------

TQvGDICtrlColors& TQvGDIManager::CtrlColors(TQvGDIObjectType type) {
    // Control types index from qgotCtrlButton, so qgotCtrlButton + 2 uses slot 2; every
    // non-control type shares slot 0.
    const int index = QvGDIIsCtrlType(type) ? type - qgotCtrlButton : 0;
    return FCtrlColors[size_t(index)];
}

void TQvGDIManager::SetCtrlState(TQvGDIObject* object, TQvGDICtrlState state) {
    if (auto* ctrl = dynamic_cast<TQvGDICtrlObject*>(object))
        ctrl->FState->SetEnumCtrlState(state);
}

// Reapplies the style sheet for the control's stored state; objects that are not TQvGDICtrlObject
// are passed over.
void TQvGDIManager::CtrlStateChanged(TQvGDIObject* object) {
    if (auto* ctrl = dynamic_cast<TQvGDICtrlObject*>(object))
        FCSS->ApplyToControl(*this, *ctrl, ctrl->FState->GetEnumCtrlState());
}

void TQvGDIManager::ApplyCSS() { FCSS->Apply(*this); }

// FindAllControls also lists plain qgotControl objects, which CtrlStateChanged skips unless they
// are TQvGDICtrlObject.
void TQvGDIManager::ApplyCSSToControls() {
    for (TQvGDIObject* object : FindAllControls())
        CtrlStateChanged(object);
}

void TQvGDIManager::InkscapeOffset(float& x, float& y) const {
    // Drawings from that editor keep their page origin in the coordinate
    // rectangle; anything else needs no correction.
    x = y = 0;
    // The offset is the negated view box origin: a view box at x -5, y 10 gives x 5, y -10.
    if (!FRootSVG->FInkscapeVersion.isEmpty() && FRootSVG->FViewBox) {
        x = -FRootSVG->FViewBox->FX->GetAsFloat();
        y = -FRootSVG->FViewBox->FY->GetAsFloat();
    }
}

// ---- undo hooks ------------------------------------------------------------------------

void TQvGDIManager::BeginUndo() {
    // FUndoActive is set before the hook runs, so the handler already sees the undo as open.
    FUndoActive = true;
    if (OnBeginUndo)
        OnBeginUndo();
}

void TQvGDIManager::EndUndo() {
    FUndoActive = false;
    if (OnEndUndo)
        OnEndUndo();
}

// Cancelling clears the flag just as EndUndo does; only the hook called differs.
void TQvGDIManager::CancelUndo() {
    FUndoActive = false;
    if (OnCancelUndo)
        OnCancelUndo();
}
