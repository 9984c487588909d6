#pragma once
// The tables of a database and their creation. Each creation function makes
// only the tables missing in the directory; existing tables are never
// altered. Creation errors are thrown as EDbError.

#include "DbTypes.h"

#include <QStringList>

#include <vector>

// A folder of a database ("" for the data folder itself, else the name of a
// subfolder) and the tables it holds, in the order they are created.
struct TTableFolder {
    QString Folder;
    QStringList Tables;
};

// Every folder of a database and its tables: the data folder first, then
// "Lastnota", "CMR" and "Eget".
const std::vector<TTableFolder>& DatabaseLayout();

// The schema of `table` (`receivers`, `doc`, ...), matched without regard to
// case; throws EDbError for an unknown table.
const TTableSchema& TableSchema(const QString& table);

// Creates the table of `schema` in `path` unless it exists there.
void CreateTableIfMissing(const QString& path, const TTableSchema& schema);

void CreateTablesData(const QString& APath);         // the register tables
void CreateTablesWaybill(const QString& APath);      // dangerous, doc
void CreateTablesCMR(const QString& APath);          // doc
void CreateTablesDeliveryNote(const QString& APath); // doc
