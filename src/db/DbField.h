#pragma once
// One field of a table object: reads and writes the value of the table's
// current row. Null (no value) and an empty text are different values.

#include "DbTypes.h"

#include <QDateTime>
#include <QVariant>

class TDbTable;

class TDbField {
public:
    TDbField(TDbTable* table, const TDbFieldDef& def) : FTable(table), FDef(def) {}

    const QString& FieldName() const { return FDef.Name; }
    TDbFieldType DataType() const { return FDef.DataType; }
    int Size() const { return FDef.Size; }
    bool Required() const { return FDef.Required; }
    TDbFieldKind FieldKind() const { return TDbFieldKind::fkData; }
    const TDbFieldDef& Def() const { return FDef; }
    TDbTable* DataSet() const { return FTable; }

    bool IsNull() const;
    // Text of the value with the user's format settings; "" for null. A
    // number is the shortest text that reads back as the same value, with
    // the user's decimal separator but "-" and "e" (see FloatToStr).
    QString AsString() const;
    // 0 for null; a text that is no number throws EDbError.
    qint32 AsInteger() const;
    double AsFloat() const;
    // Invalid for null.
    QDateTime AsDateTime() const;
    // A null variant for null; otherwise qint32, double, QString or QDateTime.
    QVariant AsVariant() const;

    // Setters need the table in edit or insert state. An empty text makes a
    // numeric or date field null; a text that does not fit the type throws.
    void SetAsString(const QString& value);
    void SetAsInteger(qint32 value);
    void SetAsFloat(double value);
    void SetAsDateTime(const QDateTime& value);
    void SetAsVariant(const QVariant& value);
    void Clear();

    // The value in the form the field keeps it (see AsVariant), converted
    // from whatever the caller or the file supplies; throws when it does not fit.
    QVariant Normalized(const QVariant& value) const;

private:
    friend class TDbTable;
    QVariant Raw() const;
    void Assign(const QVariant& value);

    TDbTable* FTable;
    TDbFieldDef FDef;
    int FIndex = -1; // column in the table's row, set when the table opens
};
