#pragma once
// TQvGDIManager owns one drawing: the svg root, the four definition groups,
// the case-insensitive id index, update nesting with one repaint per batch,
// the pending formulas and the events. Documents find objects by id or by
// dotted path and set their values through it.

#include "QvGDICtrlObjects.h"
#include "QvGDIGroupObject.h"
#include "QvGDIImageObject.h"
#include "QvGDITextObject.h"

#include "XLSFormulaEvaluator.h"

#include <QHash>
#include <QIODevice>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

// State colours of one kit widget kind.
struct TQvGDICtrlColors {
    std::array<TQvGDIColor, 4> FBackground; // per TQvGDICtrlState
    std::array<TQvGDIColor, 4> FBorder;
    std::array<TQvGDIColor, 4> FText;
};

class TQvGDICSS;

class TQvGDIManager : public TQvGDIBaseManager {
  public:
    TQvGDIManager();
    ~TQvGDIManager() override;
    TQvGDIManager(const TQvGDIManager&) = delete;
    TQvGDIManager& operator=(const TQvGDIManager&) = delete;

    // ---- structure ---------------------------------------------------------
    TQvGDISvgObject* RootSVG() const { return FRootSVG.get(); }
    TQvGDIGroupObject* Defs() const { return FDefs.get(); }
    TQvGDIGroupObject* Markers() const { return FMarkers.get(); }
    TQvGDIGroupObject* Symbols() const { return FSymbols.get(); }
    TQvGDIGroupObject* ClipPaths() const { return FClipPaths.get(); }
    // Empties the index, the definition groups, the root's children and
    // rectangles, the pending formulas and the effects (inside an update).
    void Clear();

    // ---- update nesting ----------------------------------------------------
    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();
    int UpdateCount() const { return FUpdateCount; }
    // Evaluates and repaints when something is (or becomes) dirty, repaint
    // is automatic and no update is open; then stores AValue.
    void SetDirty(bool value);
    void Invalidate() override;
    void ObjectChanged(TQvGDIObject* object);

    // ---- lookups -----------------------------------------------------------
    TQvGDIObject* Find(const QString& id) const;
    TQvGDIObject* Find(const QString& id, TQvGDIObjectType type) const;
    TQvGDIObjectList Find(TQvGDIObjectType type) const;
    TQvGDIObjectList FindAll(const QString& idStartsWith) const;
    TQvGDIObjectList FindAllControls() const;
    TQvGDIObjectList FindAll(float x, float y, bool insideGroups) const;
    TQvGDIObjectList FindAll(float x1, float y1, float x2, float y2, bool insideGroups) const;
    TQvGDIObjectList FindAllIntersect(float x1, float y1, float x2, float y2,
                                      bool insideGroups) const;
    void FindAllInGroup(const QString& idStartsWith, TQvGDIObjectList& list) const;
    TQvGDIGroupBaseObject* FindGroup(TQvGDIObject* object) const;
    // Dotted path from the root, case-sensitive per part.
    TQvGDIObject* FindInGroup(const QString& path) const;
    TQvGDIObject* FindInGroupCtrl(const QString& path) const;
    TQvGDIValue* FindValue(const QString& id, const QString& valueId) const;
    TQvGDIValue* FindInGroupValue(const QString& path, const QString& valueId) const;

    // ---- setters by id / path ----------------------------------------------
    bool ObjSetValue(const QString& objId, const QString& valueId, int32_t value);
    bool ObjSetValue(const QString& objId, const QString& valueId, double value);
    bool ObjSetValue(const QString& objId, const QString& valueId, const QString& value);
    // "objectid.valuename": split at the first "."; the value name is
    // lower-cased. False without a "." or with one in front.
    bool ObjSetValue(const QString& objValueId, const QString& value);
    bool ObjSetValueInGroup(const QString& path, const QString& valueId, const QString& value);
    bool ObjSetValueInGroup(const QString& path, const QString& valueId, const char* value);
    bool ObjSetValueInGroup(const QString& path, const QString& valueId, double value);
    bool ObjSetValueInGroup(const QString& path, const QString& valueId, int32_t value);
    bool ObjSetValueInGroup(const QString& path, const QString& valueId, bool value);
    void ObjSetVisible(const QString& objId, bool visible);
    void ObjSetText(const QString& objId, const QString& text);
    void ObjSetTextInGroup(const QString& path, const QString& text);
    void ObjSetTextTarget(const QString& objId, const QString& findText);
    void ObjSetLines(const QString& objId, const QStringList& lines, float lineHeight = 0);
    void ObjSetLinesEx(const QString& objId, const QStringList& lines,
                       const std::vector<float>& tabs);

    // ---- deleting ----------------------------------------------------------
    // The object and its subtree leave the index and the formula list, then
    // the object is freed by its parent.
    void Delete(TQvGDIObject* object);

    // ---- ids ---------------------------------------------------------------
    void SetAssignIds(bool value);
    bool AssignIds() const { return FAssignIds; }
    QString MakeId(const TQvGDIObject* object);
    void AddSearchObject(TQvGDIObject* object);
    void RemoveSearchObject(TQvGDIObject* object);
    bool HasSearchObject(const QString& id) const;

    // ---- formulas ----------------------------------------------------------
    // Compiles every listed formula that is not compiled yet.
    void Compile();
    // One pass over the compiled formulas in list order: numeric results
    // are stored silently into their cells, anything else leaves them.
    void Evaluate();
    // The text compiled on its own and evaluated; a number as single
    // precision, 0 for anything else. Faults are not caught here.
    float EvaluateAsFloat(const QString& expr);
    // Listed formulas that await compilation.
    int Uncompiled() const;
    const std::vector<TQvGDIValue*>& ToCompile() const { return FToCompile; }
    // Binds "objectid.valuename" to its cell; reports and returns nullptr
    // when there is no such value.
    TQvGDIValue* HandleFormulaName(const QString& name);
    // The number a referenced cell stands for in a formula.
    float HandleEvaluateValue(const TQvGDIValue* value) const;

    // ---- widgets, style sheet ---------------------------------------------
    TQvGDICtrlColors& CtrlColors(TQvGDIObjectType type);
    TQvGDICSS* CSS() const { return FCSS.get(); }
    void SetCtrlState(TQvGDIObject* object, TQvGDICtrlState state);
    void ApplyCSS();
    void ApplyCSSToControls();
    void ApplyLayout() {}
    void InkscapeOffset(float& x, float& y) const;
    QHash<QString, std::shared_ptr<TQvGDIObjEffect>>& Effects() { return FEffects; }

    // ---- undo hooks --------------------------------------------------------
    void BeginUndo();
    void EndUndo();
    void CancelUndo();

    // ---- TQvGDIBaseManager ------------------------------------------------
    void ObjectIdChanged(TQvGDIBaseObject* object, const QString& oldId,
                         const QString& newId) override;
    void RegisterObject(TQvGDIObject* object) override;
    void UnregisterObject(TQvGDIObject* object) override;
    void ObjectAdded(TQvGDIObject* object) override;
    void ObjectRemoved(TQvGDIObject* object) override;
    TQvGDIObject* FindObjectById(const QString& id) const override { return Find(id); }
    void CtrlStateChanged(TQvGDIObject* object) override;

    // Every object of the drawing (definition groups and spans included),
    // parents before children; AVisit returns false to stop.
    void ForEachObject(const std::function<bool(TQvGDIObject*)>& visit) const;

    bool FAutoRepaint = true;
    bool FPaintControls = true;
    int FTag = 0;
    int FObjCount = 0;
    TQvGDIObject* FGetTextObject = nullptr;

    // ---- events ------------------------------------------------------------
    std::function<void(const QString& name, QIODevice& stream)> OnLoadImage;
    std::function<void(const QString& url, QString& filename)> OnURLToFile;
    std::function<void()> OnRepaint;
    std::function<void()> OnAnimation;
    std::function<void()> OnBeginUndo;
    std::function<void()> OnEndUndo;
    std::function<void()> OnCancelUndo;
    std::function<void(TQvGDIObject*)> OnObjectChanged;
    std::function<void(TQvGDIObject*)> OnObjectAdded;
    std::function<void(TQvGDIObject*)> OnObjectDeleted;
    std::function<void(TQvGDIObject*)> OnAnimateRemoved;
    std::function<void(TQvGDIObject*, QString& text)> OnVirtualValue;
    std::function<int(TQvGDIObjectType type)> OnGetObjectId;

  private:
    void ReindexDuplicate(const QString& key, const TQvGDIObject* leaving);
    bool CompileFormula(TQvGDIFormula& formula);
    void UnbindGoneReferences();
    void ForgetFormulas();
    std::unique_ptr<TQvGDIGroupObject> MakeDefsGroup(const QString& id);

    std::unique_ptr<TQvGDISvgObject> FRootSVG;
    QHash<QString, TQvGDIObject*> FObjSearch;
    std::unique_ptr<TQvGDIGroupObject> FDefs, FMarkers, FSymbols, FClipPaths;
    QHash<QString, std::shared_ptr<TQvGDIObjEffect>> FEffects;
    TXLSFormulaEvaluator FEvaluate;
    const TQvGDIFormula* FEvaluating = nullptr; // whose references OnValue reads
    QString FResultPoint;                       // decimal separator of the last pass
    std::unique_ptr<TQvGDICSS> FCSS;
    std::array<TQvGDICtrlColors, qgotCtrlBarCode - qgotCtrlButton + 1> FCtrlColors;
    int FUpdateCount = 0;
    bool FDestroying = false;
    bool FHasDuplicateIds = false;
};
