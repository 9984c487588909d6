// Repair of one table file: a healthy file is left alone (or reindexed on
// request); a damaged one is rebuilt beside it from every row that can still
// be read, the original is kept under a new name, and the rebuilt file takes
// its place only once it is complete. Other workstations may have the table
// open: from the first row copied until the swap nobody else may write to
// it, or what they wrote would stay behind in the damaged file.

#include "DbConnection.h"
#include "DbFiles.h"
#include "DbSchema.h"
#include "DbTable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <algorithm>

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

// The counter behind the auto-increment key: Ids given out to rows deleted
// before the damage must not be issued again. Copying rows with their Ids
// raises the counter only to the highest Id copied.
void copySequence(TSource& source, TDbConnection& target, const QString& table)
{
    QVariant issued;
    try {
        issued = source.Connection->Value(
            QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {source.StoredName});
    } catch (const EDbError&) {
        return; // no counter, or it cannot be read: the copied Ids are all there is
    }
    if (issued.isNull())
        return;
    target.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                {issued, table});
    target.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE NOT "
                               "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?)"),
                {table, issued, table});
}

bool hasAutoInc(const TDbFieldDefs& fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [](const TDbFieldDef& f) { return f.DataType == TDbFieldType::ftAutoInc; });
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

    // Without a table in it (an empty file, say) nobody can write rows to
    // the file, and taking it would set up a new database in it.
    const bool copyable = source.Readable && !source.StoredName.isEmpty();
    if (copyable) {
        try {
            // Held whatever a damaged page does to the copy's statements;
            // other workstations wait until the connection closes.
            source.Connection->HoldExclusively();
        } catch (const EDbError& e) {
            result.Ok = false;
            result.Message = QStringLiteral("Table %1 is damaged (%2) but could not be taken for "
                                            "the repair, so it was left as it is: %3")
                                 .arg(FTableName, source.Problem, e.Message());
            return result;
        }
    }

    TDbFieldDefs fields = FieldDefs;
    TDbIndexDefs indexes = IndexDefs;
    if (copyable) {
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
        if (copyable) {
            complete = copyRows(source, fields, target, FTableName, result.RowsRecovered);
            if (hasAutoInc(fields))
                copySequence(source, target, FTableName);
        } else {
            complete = false; // whatever the table held cannot be read back
        }
    } catch (const EDbError& e) {
        QFile::remove(built);
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 is damaged (%2) and could not be rebuilt: %3")
                             .arg(FTableName, source.Problem, e.Message());
        return result;
    }

    // The damaged original is kept, with a journal left beside it: that
    // belongs to it and must not be played back into the rebuilt file.
    // Where an open file can be renamed, the hold lasts through the swap; a
    // workstation still holding the old file is then refused by the engine
    // as writing to a moved file. Windows renames no table file that is
    // open anywhere, so there the hold ends just before the swap.
#ifdef Q_OS_WIN
    source.Connection.reset();
#endif
    const QString kept = DbFiles::KeptName(file, QStringLiteral("damaged"),
                                           QDateTime::currentDateTime());
    const bool swapped = DbFiles::SwapIn(built, file, kept);
    source.Connection.reset();
    if (!swapped) {
        QFile::remove(built);
        result.Ok = false;
        result.Message = QStringLiteral("Table %1 is damaged and is in use, so it could not be "
                                        "replaced; it was left as it is")
                             .arg(FTableName);
        return result;
    }
    result.DamagedCopy = kept;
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
