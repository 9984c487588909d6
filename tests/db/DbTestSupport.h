#pragma once
// Shared by the database tests: a scratch folder and small table helpers.

#include "DbTable.h"

#include <QMap>
#include <QTemporaryDir>

#include <ostream>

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

// Every file below `root`, hidden ones too, by its path relative to `root`,
// with its bytes.
using TFileTree = QMap<QString, QByteArray>;
TFileTree FilesBelow(const QString& root);

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << bytes.size() << " bytes \"" << bytes.left(40).toStdString() << '"';
}
