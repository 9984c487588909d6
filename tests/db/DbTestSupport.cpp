#include "DbTestSupport.h"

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
