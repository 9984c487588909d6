#pragma once
// How field and index definitions are expressed in a table file, both ways:
// the statements that create a table and the definitions read back from one.
// The declared column types (VARCHAR(n), INTEGER, DOUBLE, DATETIME, TEXT) keep
// the engine's field types and sizes visible to any SQLite tool.

#include "DbTypes.h"

#include <QStringList>

class TDbConnection;

namespace DbSchema {

QString Quote(const QString& identifier);

// Throws EDbError on definitions the engine cannot keep.
QStringList CreateStatements(const QString& table, const TDbFieldDefs& fields,
                             const TDbIndexDefs& indexes);

// Sets up a new, empty file (page size, rollback journal, user version) and
// creates the table in it in one transaction.
void CreateIn(TDbConnection& connection, const QString& table, const TDbFieldDefs& fields,
              const TDbIndexDefs& indexes);

// Makes the new file `file` holding the empty table as CreateIn sets it up;
// a file left half made is removed again.
void CreateTableFile(const QString& file, const QString& table, const TDbFieldDefs& fields,
                     const TDbIndexDefs& indexes);

// The name of the table stored in an open file, matched without regard to
// case; a file holding a single table answers with that one. Empty if none.
QString StoredTableName(TDbConnection& connection, const QString& wanted);

TDbFieldDefs ReadFieldDefs(TDbConnection& connection, const QString& storedName);
TDbIndexDefs ReadIndexDefs(TDbConnection& connection, const QString& storedName);

} // namespace DbSchema
