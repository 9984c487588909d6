/*
 * Helpers for the database tests. CreateAndOpen sets a table's folder, creates the table and opens
 * it, in that order. Sqlite3 runs the sqlite3 program in batch mode and returns its trimmed
 * standard output. FilesBelow reads every file under a folder into a map.
 */
#include "DbTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

void CreateAndOpen(TDbTable& table, const QString& dir)
{
    table.SetDirectory(dir);
    table.CreateTable();
    table.Open();
}

QString Sqlite3(const QString& file, const QString& sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TFileTree FilesBelow(const QString& root)
{
    TFileTree tree;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that fails to open fails the test but still gets an entry, holding whatever
        // readAll returns for it.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        tree[QDir(root).relativeFilePath(file.fileName())] = file.readAll();
    }
    return tree;
}
