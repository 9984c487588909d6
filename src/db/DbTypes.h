#pragma once
// Field and index definitions of the table layer, and the exception every
// engine failure is reported with.

#include <QList>
#include <QString>

#include <stdexcept>

// Thrown for every failure of the table engine; the text is meant for the user.
class EDbError : public std::runtime_error {
public:
    explicit EDbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

enum class TDbFieldType { ftAutoInc, ftString, ftInteger, ftFloat, ftDateTime, ftMemo };

// Every field of this engine is a stored data field; the kind exists for
// callers that copy field by field between tables.
enum class TDbFieldKind { fkData, fkCalculated, fkLookup };

struct TDbFieldDef {
    QString Name;
    TDbFieldType DataType = TDbFieldType::ftString;
    int Size = 0; // characters, for ftString only
    bool Required = false;

    bool operator==(const TDbFieldDef&) const = default;
};

enum TDbIndexOption { ixPrimary = 1, ixUnique = 2 };

struct TDbIndexDef {
    QString Name;   // empty for the primary index
    QString Fields; // field names separated by ";"
    int Options = 0; // TDbIndexOption flags

    bool operator==(const TDbIndexDef&) const = default;
};

using TDbFieldDefs = QList<TDbFieldDef>;
using TDbIndexDefs = QList<TDbIndexDef>;

// Everything needed to create one table.
struct TTableSchema {
    QString Name;
    TDbFieldDefs Fields;
    TDbIndexDefs Indexes;
};
