// Repair of one table file: a healthy file is left alone (or reindexed on
// request); a damaged one is rebuilt beside it from every row that can still
// be read, the original is kept under a new name, and the rebuilt file takes
// its place only once it is complete.

#include "DbConnection.h"
#include "DbFiles.h"
#include "DbSchema.h"
#include "DbTable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <filesystem>

namespace {

constexpr int kCopyRows = 500;
constexpr int kSkipAttempts = 40;

struct TSource {
    std::unique_ptr<TDbConnection> Connection;
    QString StoredName;
    QString Problem; // empty when the file is healthy
    bool Readable = false; // the file is a database whose schema can be read
};

TSource inspect(const QString& file, const QString& table)
{
    TSource source;
    try {
        source.Connection = std::make_unique<TDbConnection>(file, TDbConnection::TMode::ReadWrite);
        source.StoredName = DbSchema::StoredTableName(*source.Connection, table);
        source.Readable = true;
        if (source.StoredName.isEmpty()) {
            source.Problem = QStringLiteral("the file holds no table %1").arg(table);
            return source;
        }
        const QStringList findings =
            source.Connection->Column(QStringLiteral("PRAGMA integrity_check"));
        if (findings != QStringList{QStringLiteral("ok")})
            source.Problem = findings.join(QStringLiteral("; "));
    } catch (const EDbError& e) {
        source.Problem = e.Message();
    }
    return source;
}

QString damagedName(const QString& file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = file + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return name;
}

// Copies the rows that can be read; a failing stretch of the file is skipped
// by seeking further and further ahead. Returns false when rows were lost.
bool copyRows(TSource& source, const TDbFieldDefs& fields, TDbConnection& target,
              const QString& table, int& copied)
{
    QStringList columns{QStringLiteral("rowid")};
    for (const TDbFieldDef& field : fields)
        columns << DbSchema::Quote(field.Name);
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE rowid > ? ORDER BY rowid LIMIT %3")
                               .arg(columns.join(", "), DbSchema::Quote(source.StoredName))
                               .arg(kCopyRows);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(DbSchema::Quote(table), columns.join(", "),
                                    QStringList(columns.size(), QStringLiteral("?")).join(", "));
    bool complete = true;
    qint64 from = std::numeric_limits<qint64>::min();
    qint64 jump = 1;
    int failures = 0;
    target.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    for (;;) {
        std::vector<QVariantList> rows;
        bool failed = false;
        try {
            QSqlQuery& query = source.Connection->Run(select, {from});
            while (query.next()) {
                QVariantList row;
                for (int i = 0; i < columns.size(); ++i)
                    row << query.value(i);
                rows.push_back(row);
            }
            failed = query.lastError().isValid();
            query.finish();
        } catch (const EDbError&) {
            failed = true;
        }
        complete = complete && !failed;
        for (const QVariantList& row : rows)
            target.Exec(insert, row);
        copied += int(rows.size());
        if (!rows.empty()) {
            from = rows.back().first().toLongLong();
            jump = 1;
            if (failed || int(rows.size()) == kCopyRows)
                continue;
            break;
        }
        if (!failed || ++failures > kSkipAttempts)
            break;
        from = from == std::numeric_limits<qint64>::min() ? 0 : from + jump;
        jump *= 2;
    }
    target.Exec(QStringLiteral("COMMIT"));
    return complete;
}

} // namespace

QString TDbTable::CheckTable() const
{
    const QString file = FileName();
    if (!QFileInfo(file).isFile())
        return QStringLiteral("Table %1 does not exist in %2").arg(FTableName, Directory());
    return inspect(file, FTableName).Problem;
}

TDbRepairResult TDbTable::RepairTable(bool forceIndexRebuild)
{
    if (Active())
        throw EDbError(QStringLiteral("Table %1 must be closed to be repaired").arg(FTableName));
    TDbRepairResult result;
    const QString file = FileName();
    if (!QFileInfo(file).isFile()) {
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 does not exist in %2").arg(FTableName, Directory());
        return result;
    }
    TSource source = inspect(file, FTableName);
    if (source.Problem.isEmpty()) {
        try {
            if (forceIndexRebuild)
                source.Connection->Exec(QStringLiteral("REINDEX"));
            result.Message = QStringLiteral("Table %1 is in order").arg(FTableName);
        } catch (const EDbError& e) {
            result.Ok = false;
            result.Message = e.Message();
        }
        return result;
    }

    TDbFieldDefs fields = FieldDefs;
    TDbIndexDefs indexes = IndexDefs;
    if (source.Readable && !source.StoredName.isEmpty()) {
        try {
            fields = DbSchema::ReadFieldDefs(*source.Connection, source.StoredName);
            indexes = DbSchema::ReadIndexDefs(*source.Connection, source.StoredName);
        } catch (const EDbError&) {
            // The schema is damaged too: fall back to the definitions given.
        }
    }
    if (fields.isEmpty()) {
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 is damaged (%2) and its fields are unknown")
                             .arg(FTableName, source.Problem);
        return result;
    }

    const QString built = DbFiles::TemporarySibling(file, QStringLiteral("rebuilt"));
    bool complete = true;
    try {
        TDbConnection target(built, TDbConnection::TMode::Create);
        DbSchema::CreateIn(target, FTableName, fields, indexes);
        if (source.Readable && !source.StoredName.isEmpty())
            complete = copyRows(source, fields, target, FTableName, result.RowsRecovered);
        else
            complete = false; // whatever the table held cannot be read back
    } catch (const EDbError& e) {
        QFile::remove(built);
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 is damaged (%2) and could not be rebuilt: %3")
                             .arg(FTableName, source.Problem, e.Message());
        return result;
    }
    source.Connection.reset();

    // Keep the damaged original; a journal left beside it belongs to it and
    // must not be played back into the rebuilt file.
    result.DamagedCopy = damagedName(file);
    std::error_code error;
    if (!QFile::copy(file, result.DamagedCopy)) {
        QFile::remove(built);
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 is damaged; no copy of it could be kept, so it "
                                        "was left as it is")
                             .arg(FTableName);
        result.DamagedCopy.clear();
        return result;
    }
    const QString journal = file + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        QFile::rename(journal, result.DamagedCopy + QStringLiteral("-journal"));
    std::filesystem::rename(built.toStdString(), file.toStdString(), error);
    if (error) {
        QFile::remove(built);
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 could not be replaced: %2")
                             .arg(FTableName, QString::fromStdString(error.message()));
        return result;
    }
    result.Rebuilt = true;
    result.Ok = complete;
    result.Message =
        complete ? QStringLiteral("Table %1 was damaged (%2) and has been rebuilt with %3 rows; "
                                  "the damaged file was kept as %4")
                       .arg(FTableName, source.Problem)
                       .arg(result.RowsRecovered)
                       .arg(result.DamagedCopy)
                 : QStringLiteral("Table %1 was damaged (%2); %3 rows could be recovered, others "
                                  "were lost. The damaged file was kept as %4")
                       .arg(FTableName, source.Problem)
                       .arg(result.RowsRecovered)
                       .arg(result.DamagedCopy);
    return result;
}
