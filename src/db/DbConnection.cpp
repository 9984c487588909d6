#include "DbConnection.h"

#include "DbTypes.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QThread>
#include <QUrl>

#include <atomic>

namespace {

// The engine's own wait covers ordinary lock conflicts; the loop around it
// covers the few cases where SQLite reports busy without waiting (a hot
// journal being rolled back, a schema read racing a writer).
constexpr int kBusyTimeoutMs = 5000;
constexpr int kBusyGiveUpMs = 60000;

QString nextConnectionName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("lnota-db-%1").arg(++counter);
}

bool isBusy(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && ((code & 0xff) == 5 || (code & 0xff) == 6); // SQLITE_BUSY, SQLITE_LOCKED
}

QString uriFor(const QString& fileName, TDbConnection::TMode mode)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath());
    switch (mode) {
    case TDbConnection::TMode::ReadWrite: url.setQuery("mode=rw"); break;
    case TDbConnection::TMode::Create: url.setQuery("mode=rwc"); break;
    case TDbConnection::TMode::ReadOnly: url.setQuery("mode=ro"); break;
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

TDbConnection::TDbConnection(const QString& fileName, TMode mode)
    : FFileName(fileName), FConnectionName(nextConnectionName())
{
    if (mode != TMode::Create && !QFileInfo(fileName).isFile())
        throw EDbError(QStringLiteral("Table file %1 does not exist").arg(fileName));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
    db.setDatabaseName(uriFor(fileName, mode));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    if (!db.open()) {
        const QString reason = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnectionName);
        throw EDbError(QStringLiteral("Cannot open table file %1: %2").arg(fileName, reason));
    }
    try {
        // SQLite reads the file lazily; touching the schema now turns a file
        // that is no database into an error here instead of at first use.
        Value(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(FConnectionName);
        throw;
    }
}

TDbConnection::~TDbConnection()
{
    FPrepared.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
}

QSqlQuery& TDbConnection::Run(const QString& sql, const QVariantList& values)
{
    const QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
    QDeadlineTimer deadline(kBusyGiveUpMs);
    for (;;) {
        auto& slot = FPrepared[sql];
        bool ok = slot != nullptr;
        if (!ok) {
            slot = std::make_unique<QSqlQuery>(db);
            slot->setForwardOnly(true);
            ok = slot->prepare(sql);
        }
        QSqlQuery& query = *slot;
        if (ok) {
            for (int i = 0; i < values.size(); ++i)
                query.bindValue(i, values[i]);
            ok = query.exec();
        }
        if (ok)
            return query;
        const QSqlError error = query.lastError();
        // Prepared afresh next time: a statement whose preparation met a
        // busy schema is not prepared at all.
        FPrepared.erase(sql);
        if (!isBusy(error) || deadline.hasExpired())
            throw EDbError(QStringLiteral("%1: %2").arg(FFileName, error.text()));
        QThread::msleep(10);
    }
}

void TDbConnection::HoldExclusively()
{
    Exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    Exec(QStringLiteral("BEGIN EXCLUSIVE"));
    Exec(QStringLiteral("COMMIT"));
}

QVariant TDbConnection::Value(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = Run(sql, values);
    const QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

QStringList TDbConnection::Column(const QString& sql, const QVariantList& values)
{
    QSqlQuery& query = Run(sql, values);
    QStringList column;
    while (query.next())
        column << query.value(0).toString();
    query.finish();
    return column;
}
