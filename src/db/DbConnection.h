#pragma once
// One Qt SQL connection to one table file. Every statement is prepared with
// bound values and waits while another workstation holds the file, so a
// shared data folder never shows "database is locked" to the user.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <memory>
#include <unordered_map>

class TDbConnection {
public:
    enum class TMode { ReadWrite, Create, ReadOnly };

    // Throws EDbError when the file is missing (unless created) or is no
    // database.
    TDbConnection(const QString& fileName, TMode mode);
    ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    // Runs one statement; the returned query is positioned before its first
    // row and must be finished before the next write, so no read lock
    // outlives the call that needed it. It stays valid until the next Run of
    // the same statement.
    QSqlQuery& Run(const QString& sql, const QVariantList& values = {});
    void Exec(const QString& sql, const QVariantList& values = {}) { Run(sql, values).finish(); }
    // The first column of the first row, or a null variant.
    QVariant Value(const QString& sql, const QVariantList& values = {});

    // The first column of every row, as text.
    QStringList Column(const QString& sql, const QVariantList& values = {});

    // Takes the file for this connection alone until the connection closes:
    // nobody else may read or write it meanwhile, and no failing statement
    // or rollback gives it up.
    void HoldExclusively();

    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
    QString FConnectionName;
    // Statements prepared once per connection: a walk runs the same few
    // statements again and again.
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> FPrepared;
};
