#pragma once
// Shared by the database tests: a scratch folder and small table helpers.

#include "DbTable.h"

#include <QTemporaryDir>

// A scratch data folder, removed after the test.
class TScratchDir {
public:
    QString Path() const { return FDir.path() + '/'; }

private:
    QTemporaryDir FDir;
};

// A table of `schema` created in `dir` and opened.
void CreateAndOpen(TDbTable& table, const QString& dir);

// Output of the sqlite3 program for `sql` on `file`, one result row a line.
QString Sqlite3(const QString& file, const QString& sql);
