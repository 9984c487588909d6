#pragma once
// TQvGDIValue: the typed attribute cell every graphic object keeps its
// attributes in. A write converts to the cell's own type, stores, notifies
// the owner's manager and marks the cell assigned; a cell may also carry an
// expression text that the formula engine compiles and evaluates later.

#include "QvGDIFloatList.h"
#include "QvGDITransforms.h"
#include "QvGDITypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

// The expression of a cell and its compiled form: postfix tokens and the
// cells its names were bound to (a reference token holds an index into
// FRefs). An empty FPtgs means "not compiled".
struct TQvGDIFormula {
    QString FExpr;
    std::vector<uint8_t> FPtgs;
    std::vector<TQvGDIValue*> FRefs;

    int32_t PtgsSz() const { return int32_t(FPtgs.size()); }
    void ClearPtgs() {
        FPtgs.clear();
        FRefs.clear();
    }
    // Copies the text only: the copy must be compiled again.
    void Assign(const TQvGDIFormula& source) {
        FExpr = source.FExpr;
        ClearPtgs();
    }

    // The last number stored into a text cell and its text in the user's
    // format, so an unchanged result is not formatted again.
    bool FShownKnown = false;
    double FShownNumber = 0;
    QString FShownText;
};

class TQvGDIValue {
  public:
    TQvGDIValue(TQvGDIBaseObject* owner, TQvGDIValueType type);
    ~TQvGDIValue();
    TQvGDIValue(const TQvGDIValue&) = delete;
    TQvGDIValue& operator=(const TQvGDIValue&) = delete;

    // An enumeration cell of AKind holding ADefault.
    static std::unique_ptr<TQvGDIValue> MakeEnum(TQvGDIBaseObject* owner, TQvGDIValueEnumType kind,
                                                 int def);

    TQvGDIValueType VType() const { return FVType; }
    uint8_t Flags() const { return FFlags; }
    bool HasFlag(uint8_t flag) const { return (FFlags & flag) != 0; }
    void SetFlag(uint8_t flag, bool on);
    bool Assigned() const { return HasFlag(qgvoAssigned); }
    TQvGDIBaseManager* Manager() const;

    bool GetAsBoolean() const;
    int32_t GetAsInteger() const;
    float GetAsFloat() const;
    TQvGDIColor GetAsColor() const;
    QString GetAsString() const;
    // GetAsString() == AText, without a copy of a text cell's text.
    bool HasText(const QString& text) const;
    QByteArray GetAsAnsiString() const;
    TQvGDIObject* GetAsObject() const;
    const QStringList& GetStringList() const;
    const TQvGDIFloatList& GetFloatList() const;
    // The owned transform list of a qgvtObjTransform cell, else nullptr.
    TQvGDITransforms* GetTransforms() const;

    void SetAsBoolean(bool value);
    void SetAsInteger(int32_t value);
    void SetAsFloat(double value);
    void SetAsColor(TQvGDIColor value);
    void SetAsString(const QString& value);
    void SetAsAnsiString(const QByteArray& value);
    void SetAsObject(TQvGDIObject* value);
    void SetStringList(const QStringList& value);
    void SetFloatList(const TQvGDIFloatList& value);

    // Stores the expression text (compiled and evaluated by the formula
    // engine); the literal value stays until then.
    void SetExpression(const QString& expr);
    QString GetExpression() const;
    TQvGDIFormula* Formula() const { return FFormula.get(); }

    // Enumerations: kind (qgvetUnknown for other cells) and value.
    TQvGDIValueEnumType EnumKind() const;
    int GetEnumValue() const;
    QString GetEnumAsString() const;
    // Unknown names leave the cell unchanged.
    void SetEnumAsString(const QString& name);
    TQvGDIAlign GetEnumAlign() const { return TQvGDIAlign(GetEnumValue()); }
    void SetEnumAlign(TQvGDIAlign v) { SetAsInteger(v); }
    TQvGDIVertAlign GetEnumVertAlign() const { return TQvGDIVertAlign(GetEnumValue()); }
    void SetEnumVertAlign(TQvGDIVertAlign v) { SetAsInteger(v); }
    TQvGDILineCap GetEnumLineCap() const { return TQvGDILineCap(GetEnumValue()); }
    void SetEnumLineCap(TQvGDILineCap v) { SetAsInteger(v); }
    TQvGDILineJoin GetEnumLineJoin() const { return TQvGDILineJoin(GetEnumValue()); }
    void SetEnumLineJoin(TQvGDILineJoin v) { SetAsInteger(v); }
    TQvGDICtrlState GetEnumCtrlState() const { return TQvGDICtrlState(GetEnumValue()); }
    void SetEnumCtrlState(TQvGDICtrlState v) { SetAsInteger(v); }
    TQvGDILayoutAlign GetEnumLayoutAlign() const { return TQvGDILayoutAlign(GetEnumValue()); }
    void SetEnumLayoutAlign(TQvGDILayoutAlign v) { SetAsInteger(v); }

    // Copies formula (when the source has one), flags and value; strings and
    // lists deeply. Types must match (the caller checks).
    void Assign(const TQvGDIValue& source);
    std::unique_ptr<TQvGDIValue> Clone() const;
    // Back to the type's empty value, no formula, not assigned.
    void Clear();
    // Runs the change notification without storing anything.
    void Invalidate() { Changed(); }
    // "type=value" for text dumps.
    QString AsText() const;

    // Store without notification and without touching the flags.
    void SetRawAsFloat(float value);
    void SetRawAsInt(int32_t value);
    void SetRawAsString(const QString& value);

    TQvGDIBaseObject* FOwner;

  private:
    union Scalar {
        bool b;
        int32_t i;
        float f;
        uint32_t u;
        TQvGDIObject* obj;
    };
    using Payload = std::variant<std::monostate, QString, QByteArray, QStringList, TQvGDIFloatList,
                                 std::unique_ptr<TQvGDITransforms>>;

    bool IsStringType() const {
        return FVType == qgvtString || FVType == qgvtFilename || FVType == qgvtObjectName;
    }
    void InitPayload();
    void Changed();
    void ListChanged();
    void StoreString(const QString& value);

    Scalar FVValue;
    TQvGDIValueType FVType;
    uint8_t FFlags = 0;
    // The number of a text cell, read once per text: formulas read the same
    // control texts before every repaint. Every change of the text forgets it.
    mutable bool FNumberRead = false;
    mutable float FNumber = 0;
    std::unique_ptr<TQvGDIFormula> FFormula;
    Payload FPayload;
};
