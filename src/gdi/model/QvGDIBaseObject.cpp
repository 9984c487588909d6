/*
 * TQvGDIValues owns an ordered list of typed value cells; objects append cells in a fixed order,
 * and Assign copies cells position by position after checking that the types match.
 * TQvGDIBaseObject passes itself as the owner of each cell and reports id changes to its manager.
 * TQvGDIBaseManager keeps the list of formula cells waiting to compile and the set of formula-read
 * cells that have gone. Error texts are collected and also handed to an optional callback.
 */
#include "QvGDIBaseObject.h"

#include "Win1252Codec.h"

#include <algorithm>

void TQvGDIErrors::Add(const QString& text) {
    // The message is stored before the callback runs, so the callback already sees it in
    // Messages().
    FMessages << text;
    if (OnError)
        OnError(text);
}

TQvGDIValues::~TQvGDIValues() = default;

TQvGDIValue* TQvGDIValues::AddValue(TQvGDIValueType type) {
    // Each cell gets CellOwner(): null for a plain list, the object itself for a TQvGDIBaseObject.
    FValues.push_back(std::make_unique<TQvGDIValue>(CellOwner(), type));
    return FValues.back().get();
}

TQvGDIValue* TQvGDIValues::AddValueBoolean(bool def) {
    TQvGDIValue* v = AddValue(qgvtBoolean);
    v->SetRawAsInt(def ? 1 : 0);
    return v;
}

TQvGDIValue* TQvGDIValues::AddValueInteger(int32_t def) {
    TQvGDIValue* v = AddValue(qgvtInteger);
    v->SetRawAsInt(def);
    return v;
}

TQvGDIValue* TQvGDIValues::AddValueEnum_(TQvGDIValueEnumType kind, int def) {
    FValues.push_back(TQvGDIValue::MakeEnum(CellOwner(), kind, def));
    return FValues.back().get();
}

TQvGDIValue* TQvGDIValues::AddValueFloat(float def) {
    TQvGDIValue* v = AddValue(qgvtFloat);
    v->SetRawAsFloat(def);
    return v;
}

TQvGDIValue* TQvGDIValues::AddValueColor(TQvGDIColor def) {
    TQvGDIValue* v = AddValue(qgvtColor);
    v->SetRawAsInt(int32_t(def));
    return v;
}

TQvGDIValue* TQvGDIValues::AddValueString(const QString& def) {
    TQvGDIValue* v = AddValue(qgvtString);
    v->SetRawAsString(def);
    return v;
}

TQvGDIValue* TQvGDIValues::AddValueAnsiString(const QByteArray& def) {
    TQvGDIValue* v = AddValue(qgvtAnsiString);
    v->SetRawAsString(Win1252::decode(def));
    return v;
}

TQvGDIValue* TQvGDIValues::AddValue2dPoint(float x, float y) {
    // x and y sit at consecutive positions, so callers reach y as the cell after the one returned.
    TQvGDIValue* first = AddValueFloat(x);
    AddValueFloat(y);
    return first;
}

TQvGDIValue* TQvGDIValues::AddValueMatrix(int rows, int cols) {
    TQvGDIValue* first = nullptr;
    // When rows * cols is zero or negative, no cell is added and null is returned.
    for (int i = 0; i < rows * cols; ++i) {
        TQvGDIValue* v = AddValueFloat(0);
        if (!first)
            first = v;
    }
    return first;
}

void TQvGDIValues::CheckLayout(const TQvGDIValues& source) const {
    // The source may have more cells; only the first FValues.size() positions are compared and
    // copied.
    if (source.FValues.size() < FValues.size())
        throw EQvGDIError(QStringLiteral("Values size missmatch"));
    for (size_t i = 0; i < FValues.size(); ++i)
        if (FValues[i]->VType() != source.FValues[i]->VType())
            throw EQvGDIError(QStringLiteral("Value type missmatch"));
}

void TQvGDIValues::Assign(const TQvGDIValues& source) {
    // Self-assignment returns at once, before the layout check.
    if (&source == this)
        return;
    CheckLayout(source);
    for (size_t i = 0; i < FValues.size(); ++i)
        FValues[i]->Assign(*source.FValues[i]);
}

void TQvGDIValues::AssignConditional(const TQvGDIValues& source) {
    if (&source == this)
        return;
    CheckLayout(source);
    // Source cells that are not assigned leave the target cell's value unchanged.
    for (size_t i = 0; i < FValues.size(); ++i)
        if (source.FValues[i]->Assigned())
            FValues[i]->Assign(*source.FValues[i]);
}

// The base list has no names, so every lookup fails.
TQvGDIValue* TQvGDIValues::FindValue(const QString&) { return nullptr; }

QString TQvGDIValues::FindValueName(const TQvGDIValue*) { return QString(); }

QString TQvGDIValues::AsText() const {
    QString text;
    for (size_t i = 0; i < FValues.size(); ++i)
        text += QString::number(i) + QStringLiteral(": ") + FValues[i]->AsText() + u'\n';
    return text;
}

void TQvGDIBaseObject::SetId(const QString& id) {
    // The manager is called while the old id is still stored, so it receives both the old and the
    // new id; without a manager the id is only stored.
    if (FManager)
        FManager->ObjectIdChanged(this, FIdValue, id);
    FIdValue = id;
}

void TQvGDIBaseManager::AddToCompile(TQvGDIValue* value) {
    // The set prevents duplicates, and the vector keeps the order of first registration. The
    // counter is increased even for a cell already listed, so it counts registrations, not cells.
    if (!FToCompileSet.contains(value)) {
        FToCompileSet.insert(value);
        FToCompile.push_back(value);
    }
    ++FUncompiled;
}

void TQvGDIBaseManager::RemoveFromCompile(TQvGDIValue* value) {
    // The vector is searched only when the set actually held the cell.
    if (FToCompileSet.remove(value))
        FToCompile.erase(std::remove(FToCompile.begin(), FToCompile.end(), value), FToCompile.end());
}

void TQvGDIBaseManager::ValueGone(TQvGDIValue* value) {
    RemoveFromCompile(value);
    // Only cells flagged as read by formulas are remembered, so those formulas can be unbound
    // before the next evaluation.
    if (value->HasFlag(qgvoFormulaRef))
        FGoneRefs.insert(value);
}
