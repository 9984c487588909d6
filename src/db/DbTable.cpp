/*
 * Keeps one table file open and moves a cursor over its rows in rowid order, holding only a window
 * of up to kWindowRows rows in memory. Open binds the fields to the file's columns and builds the
 * select list; First, Last, Step, PositionAt and GotoBookmark refill the window through Fetch.
 * Insert and Edit fill a buffer, SetCurrentValue changes it and marks columns as assigned, and
 * Post writes them through Store and then stands on the stored row. Before any move,
 * CheckBrowseMode posts or cancels a pending edit. Setters that change which file is bound refuse
 * while the table is open.
 */
#include "DbTable.h"

#include "DbConnection.h"
#include "DbDatabase.h"
#include "DbFiles.h"
#include "DbSchema.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Rows fetched per step of a walk: small enough to keep memory flat on large
// tables, large enough that a walk costs few statements.
constexpr int kWindowRows = 128;

// Dates are stored as text in the form yyyy-MM-ddTHH:mm:ss.zzz; every other value is passed
// through unchanged.
QVariant toStored(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    return value;
}

// Cuts to `size` characters as the engine counts them (code points).
QString cutToSize(const QString& text, int size)
{
    // A surrogate pair counts as one character: with size 2, "a" followed by an emoji and "b"
    // keeps 3 UTF-16 units, so only the "b" is cut off.
    int units = 0;
    for (int chars = 0; units < text.size() && chars < size; ++chars)
        units += (text[units].isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
    return text.left(units);
}

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
}

} // namespace

TDbTable::TDbTable() = default;

// Fields made from a schema stay in place across Close, and Open checks that the file has each of
// them.
TDbTable::TDbTable(const TTableSchema& schema)
    : FieldDefs(schema.Fields), IndexDefs(schema.Indexes), FTableName(schema.Name),
      FPersistent(true)
{
    for (const TDbFieldDef& def : FieldDefs)
        FFields.push_back(std::make_unique<TDbField>(this, def));
}

TDbTable::~TDbTable()
{
    // Close comes first, so the table is inactive when it leaves its database.
    Close();
    if (FDatabase)
        FDatabase->Detach(this);
}

void TDbTable::SetDatabase(TDbDatabase* database)
{
    if (Active())
        throw EDbError(QStringLiteral("Cannot rebind table %1 while it is open").arg(FTableName));
    if (FDatabase)
        FDatabase->Detach(this);
    FDatabase = database;
    if (FDatabase)
        FDatabase->Attach(this);
}

void TDbTable::SetDirectory(const QString& directory)
{
    if (Active())
        throw EDbError(QStringLiteral("Cannot rebind table %1 while it is open").arg(FTableName));
    FDirectory = DbFiles::Dir(directory);
}

// A table bound to a database uses that database's folder; its own folder counts only when it has
// none.
QString TDbTable::Directory() const { return FDatabase ? FDatabase->Directory() : FDirectory; }

void TDbTable::SetTableName(const QString& name)
{
    if (Active())
        throw EDbError(QStringLiteral("Cannot rename table %1 while it is open").arg(FTableName));
    FTableName = name;
}

void TDbTable::SetExclusive(bool exclusive)
{
    if (Active())
        throw EDbError(QStringLiteral("Table %1 is open").arg(FTableName));
    FExclusive = exclusive;
}

QString TDbTable::FileName() const { return DbFiles::TableFile(Directory(), FTableName); }

// A table without a name never exists, so no file is looked up.
bool TDbTable::Exists() const { return !FTableName.isEmpty() && QFileInfo(FileName()).isFile(); }

void TDbTable::CreateTable()
{
    const QString dir = DbFiles::Dir(Directory());
    if (!QFileInfo(dir).isDir())
        throw EDbError(QStringLiteral("Cannot create table %1: directory %2 does not exist")
                           .arg(FTableName, dir));
    if (Exists())
        throw EDbError(QStringLiteral("Table %1 already exists in %2").arg(FTableName, dir));
    // Exists has already checked every spelling of the name, so the new file takes the lower-case
    // name that TableFile gives.
    const QString target = dir + FTableName.toLower() + QStringLiteral(".dat");
    const QString built = DbFiles::TemporarySibling(target, QStringLiteral("new"));
    // The file is completed under a temporary name, so other workstations never see a half-made
    // table.
    DbSchema::CreateTableFile(built, FTableName, FieldDefs, IndexDefs);
    if (!DbFiles::MoveIntoPlace(built, target)) {
        QFile::remove(built);
        // A failed rename followed by Exists means another creator finished first.
        throw EDbError(Exists() ? QStringLiteral("Table %1 already exists in %2").arg(FTableName, dir)
                                : QStringLiteral("Cannot create table %1 in %2").arg(FTableName, dir));
    }
}

void TDbTable::UpdateDefs()
{
    // Read-only: the definitions are replaced from the file, and the connection closes when the
    // method returns.
    TDbConnection connection(FileName(), TDbConnection::TMode::ReadOnly);
    const QString stored = DbSchema::StoredTableName(connection, FTableName);
    if (stored.isEmpty())
        throw EDbError(QStringLiteral("Table file %1 holds no table %2").arg(FileName(), FTableName));
    FieldDefs = DbSchema::ReadFieldDefs(connection, stored);
    IndexDefs = DbSchema::ReadIndexDefs(connection, stored);
}

void TDbTable::Open()
{
    if (Active())
        return;
    if (FTableName.isEmpty())
        throw EDbError(QStringLiteral("No table name given"));
    if (FDatabase)
        FDatabase->SetConnected(true);
    const QString file = FileName();
    if (!QFileInfo(file).isFile())
        throw EDbError(
            QStringLiteral("Table %1 does not exist in %2").arg(FTableName, Directory()));
    auto connection = std::make_unique<TDbConnection>(file, TDbConnection::TMode::ReadWrite);
    // The exclusive hold is taken before the schema is read, so no other workstation can change
    // the file in between.
    if (FExclusive)
        connection->HoldExclusively();
    const QString stored = DbSchema::StoredTableName(*connection, FTableName);
    if (stored.isEmpty())
        throw EDbError(QStringLiteral("Table file %1 holds no table %2").arg(file, FTableName));
    const TDbFieldDefs fileFields = DbSchema::ReadFieldDefs(*connection, stored);
    QStringList primary;
    for (const TDbIndexDef& index : DbSchema::ReadIndexDefs(*connection, stored))
        if (index.Options & ixPrimary)
            primary << index.Fields;
    BindFields(fileFields);
    // The connection is kept only after binding succeeds; if anything above throws, the local
    // connection closes and the table stays inactive.
    FConnection = std::move(connection);
    FStoredName = stored;
    FPrimaryFields = primary.join(';');
    FState = TDbState::dsBrowse;
    First();
}

void TDbTable::BindFields(const TDbFieldDefs& fileFields)
{
    // Fields not made from a schema are rebuilt from the file on each open; fields from a schema
    // must each be found in the file, matched without regard to case.
    if (!FPersistent) {
        FFields.clear();
        for (const TDbFieldDef& def : fileFields)
            FFields.push_back(std::make_unique<TDbField>(this, def));
    }
    QStringList columns{QStringLiteral("rowid")};
    for (size_t i = 0; i < FFields.size(); ++i) {
        TDbField& field = *FFields[i];
        const auto inFile = std::find_if(fileFields.begin(), fileFields.end(), [&](const auto& f) {
            return f.Name.compare(field.FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (inFile == fileFields.end())
            throw EDbError(QStringLiteral("Field '%1' not found in table %2")
                               .arg(field.FieldName(), FTableName));
        // Column 0 of the select list is rowid, so the value of field i is read from column i + 1.
        field.FIndex = int(i);
        columns << DbSchema::Quote(inFile->Name);
    }
    FSelectList = columns.join(QStringLiteral(", "));
}

// An unposted buffer is discarded, not written.
void TDbTable::Close()
{
    if (!Active())
        return;
    FWindow.clear();
    FPos = -1;
    FEof = FBof = true;
    FBuffer = {};
    FModified = false;
    FConnection.reset();
    if (!FPersistent)
        FFields.clear();
    FState = TDbState::dsInactive;
}

void TDbTable::CheckActive() const
{
    if (!Active())
        throw EDbError(QStringLiteral("Table %1 is not open").arg(FTableName));
}

void TDbTable::CheckBrowseMode()
{
    CheckActive();
    // Before a move, a changed buffer is posted and an unchanged one is cancelled; if Post throws,
    // the move does not happen and the edit stays.
    if (FState == TDbState::dsEdit || FState == TDbState::dsInsert) {
        if (FModified)
            Post();
        else
            Cancel();
    }
}

QVariant TDbTable::ReadValue(int index, const QVariant& stored) const
{
    try {
        return FFields[index]->Normalized(stored);
    } catch (const EDbError&) {
        // Normalized throws for a value that does not fit the field's type.
        return stored; // shown as it is; a typed read reports the mismatch
    }
}

// Last and Before read in descending order so that LIMIT takes the rows nearest the end or the
// anchor, then the result is reversed to ascending order: with rowids 1..300, Last gives 300..173,
// which is reversed to 173..300.
std::vector<TDbTable::TRow> TDbTable::Fetch(TFetch how, qint64 rowId, int limit)
{
    QString where;
    bool descending = false;
    switch (how) {
    case TFetch::First: break;
    case TFetch::Last: descending = true; break;
    case TFetch::After: where = QStringLiteral(" WHERE rowid > ?"); break;
    case TFetch::Before:
        where = QStringLiteral(" WHERE rowid < ?");
        descending = true;
        break;
    case TFetch::AtOrAfter: where = QStringLiteral(" WHERE rowid >= ?"); break;
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid %4 LIMIT %5")
                            .arg(FSelectList, DbSchema::Quote(FStoredName), where,
                                 descending ? QStringLiteral("DESC") : QStringLiteral("ASC"))
                            .arg(limit);
    QSqlQuery& query = FConnection->Run(sql, where.isEmpty() ? QVariantList{} : QVariantList{rowId});
    std::vector<TRow> rows;
    while (query.next()) {
        TRow row{query.value(0).toLongLong(), {}};
        row.Values.reserve(qsizetype(FFields.size()));
        for (int i = 0; i < int(FFields.size()); ++i)
            row.Values << ReadValue(i, query.value(i + 1));
        rows.push_back(std::move(row));
    }
    query.finish();
    if (descending)
        std::reverse(rows.begin(), rows.end());
    return rows;
}

int TDbTable::RecordCount()
{
    CheckActive();
    return FConnection
        ->Value(QStringLiteral("SELECT count(*) FROM %1").arg(DbSchema::Quote(FStoredName)))
        .toInt();
}

// data_version changes when another connection commits to the file, so a caller can compare two
// answers to see whether anything outside changed.
qint64 TDbTable::OutsideChanges()
{
    CheckActive();
    return FConnection->Value(QStringLiteral("PRAGMA data_version")).toLongLong();
}

void TDbTable::First()
{
    CheckBrowseMode();
    FWindow = Fetch(TFetch::First, 0, kWindowRows);
    FPos = FWindow.empty() ? -1 : 0;
    // FBof is always set after First, and FEof only when the table is empty.
    FBof = true;
    FEof = FWindow.empty();
}

void TDbTable::Last()
{
    CheckBrowseMode();
    FWindow = Fetch(TFetch::Last, 0, kWindowRows);
    FPos = int(FWindow.size()) - 1;
    // After Last, FEof is set even when there are rows, and FBof only when the table is empty.
    FEof = true;
    FBof = FWindow.empty();
}

void TDbTable::Next() { Step(true); }

void TDbTable::Prior() { Step(false); }

void TDbTable::Step(bool forward)
{
    CheckBrowseMode();
    const int next = FPos + (forward ? 1 : -1);
    // Inside the window only the index moves; no statement runs.
    if (HasCurrent() && next >= 0 && next < int(FWindow.size())) {
        FPos = next;
        FBof = FEof = false;
        return;
    }
    std::vector<TRow> rows;
    // At the edge of the window, the next or previous kWindowRows rows are fetched relative to the
    // current rowid: a window of 1..128 at position 127 is followed by rowid > 128.
    if (HasCurrent())
        rows = Fetch(forward ? TFetch::After : TFetch::Before, CurrentRowId(), kWindowRows);
    // When nothing lies beyond, the current row and window stay as they are and only the end flag
    // is set.
    if (rows.empty()) {
        (forward ? FEof : FBof) = true;
        return;
    }
    FWindow = std::move(rows);
    FPos = forward ? 0 : int(FWindow.size()) - 1;
    FBof = FEof = false;
}

void TDbTable::PositionAt(qint64 rowId)
{
    // A row that is gone, after a delete for example, is replaced by the next row in rowid order.
    FWindow = Fetch(TFetch::AtOrAfter, rowId, kWindowRows);
    if (!FWindow.empty()) {
        FPos = 0;
        FBof = FEof = false;
        return;
    }
    // Nothing at or after the row: stand on the last row, at the end.
    FWindow = Fetch(TFetch::Before, rowId, kWindowRows);
    FPos = int(FWindow.size()) - 1;
    FEof = true;
    FBof = FWindow.empty();
}

int TDbTable::RecNo()
{
    CheckActive();
    if (FState == TDbState::dsInsert || !HasCurrent())
        return -1;
    // A 1-based position from counting the rowids up to the current one: with rowids 3, 7 and 9,
    // the row 7 gives 2.
    return FConnection
        ->Value(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?")
                    .arg(DbSchema::Quote(FStoredName)),
                {CurrentRowId()})
        .toInt();
}

QVariant TDbTable::CurrentValue(int index) const
{
    if (index < 0 || index >= int(FFields.size()))
        return {};
    // While editing or inserting, values come from the buffer, so reads show the changes that are
    // not yet posted.
    if (FState == TDbState::dsEdit || FState == TDbState::dsInsert)
        return FBuffer.Values.value(index);
    return HasCurrent() ? FWindow[FPos].Values.value(index) : QVariant();
}

void TDbTable::SetCurrentValue(int index, const QVariant& value)
{
    if (FState != TDbState::dsEdit && FState != TDbState::dsInsert)
        throw EDbError(QStringLiteral("Table %1 is not in edit or insert mode").arg(FTableName));
    if (index < 0 || index >= int(FFields.size()))
        throw EDbError(QStringLiteral("Table %1 is not open").arg(FTableName));
    // An auto-increment value may be given when inserting but not changed when editing.
    if (FState == TDbState::dsEdit && FFields[index]->DataType() == TDbFieldType::ftAutoInc)
        throw EDbError(
            QStringLiteral("Field '%1' cannot be modified").arg(FFields[index]->FieldName()));
    FBuffer.Values[index] = value;
    // Only assigned columns are written by Store; the file keeps all others.
    FAssigned[size_t(index)] = true;
    FModified = true;
}

TDbTable::TRow TDbTable::ReadRow(qint64 rowId)
{
    std::vector<TRow> rows = Fetch(TFetch::AtOrAfter, rowId, 1);
    // A different rowid at or after the one asked for means the row itself is gone.
    if (rows.empty() || rows.front().RowId != rowId)
        throw EDbError(
            QStringLiteral("The row was deleted from table %1 by another user").arg(FTableName));
    return rows.front();
}

void TDbTable::Insert()
{
    CheckBrowseMode();
    // RowId 0 and null values until Store gives the row its rowid.
    FBuffer = TRow{0, QVariantList(qsizetype(FFields.size()))};
    FAssigned.assign(FFields.size(), false);
    FModified = false;
    FState = TDbState::dsInsert;
}

void TDbTable::Edit()
{
    CheckBrowseMode();
    // With no current row, Edit starts an insert instead.
    if (!HasCurrent()) {
        Insert();
        return;
    }
    // Edit the row as it is in the file now, not as it was when read.
    FBuffer = ReadRow(CurrentRowId());
    // The window also gets the fresh values, so a Cancel shows the row as it is now in the file.
    FWindow[FPos] = FBuffer;
    FAssigned.assign(FFields.size(), false);
    FModified = false;
    FState = TDbState::dsEdit;
}

QVariantList TDbTable::ValuesToStore(QStringList& columns) const
{
    QVariantList values;
    for (size_t i = 0; i < FFields.size(); ++i) {
        const TDbField& field = *FFields[i];
        QVariant value = FBuffer.Values[qsizetype(i)];
        // When editing, only a required field that was assigned null fails, because unassigned
        // fields keep their stored value; when inserting, any required field left null fails.
        // Auto-increment fields are exempt.
        if (field.Required() && value.isNull() && field.DataType() != TDbFieldType::ftAutoInc &&
            (FAssigned[i] || FState == TDbState::dsInsert))
            throw EDbError(QStringLiteral("Field '%1' must have a value").arg(field.FieldName()));
        if (!FAssigned[i])
            continue;
        // For example, "abcdefg" assigned to a field of size 5 is stored as "abcde".
        if (field.DataType() == TDbFieldType::ftString && !value.isNull())
            value = cutToSize(value.toString(), field.Size());
        columns << DbSchema::Quote(field.FieldName());
        values << toStored(value);
    }
    return values;
}

void TDbTable::Post()
{
    CheckActive();
    if (FState != TDbState::dsEdit && FState != TDbState::dsInsert)
        throw EDbError(QStringLiteral("Table %1 is not in edit or insert mode").arg(FTableName));
    // The window is fetched again from the stored row, so a new row is included and becomes
    // current.
    PositionAt(Store());
}

qint64 TDbTable::Store()
{
    QStringList columns;
    QVariantList values = ValuesToStore(columns);
    const QString table = DbSchema::Quote(FStoredName);
    qint64 rowId = FBuffer.RowId;
    if (FState == TDbState::dsInsert) {
        // An insert with nothing assigned uses DEFAULT VALUES, so all columns get their defaults.
        const QString sql =
            columns.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, columns.join(QStringLiteral(", ")),
                           QStringList(columns.size(), QStringLiteral("?")).join(", "));
        QSqlQuery& query = FConnection->Run(sql, values);
        // lastInsertId gives the rowid of the new row, which Post then moves to.
        rowId = query.lastInsertId().toLongLong();
        query.finish();
    } else if (!columns.isEmpty()) {
        for (QString& column : columns)
            column += QStringLiteral(" = ?");
        values << rowId;
        QSqlQuery& query = FConnection->Run(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                               .arg(table, columns.join(QStringLiteral(", "))),
                                           values);
        const int affected = query.numRowsAffected();
        query.finish();
        if (affected == 0)
            throw EDbError(QStringLiteral("The row was deleted from table %1 by another user")
                               .arg(FTableName));
    }
    // The state is reset only after the statement succeeds, so when Store throws the buffer and
    // mode remain.
    FState = TDbState::dsBrowse;
    FModified = false;
    FBuffer = {};
    return rowId;
}

void TDbTable::Append()
{
    CheckActive();
    if (FState != TDbState::dsInsert)
        throw EDbError(QStringLiteral("Table %1 is not in insert mode").arg(FTableName));
    // Unlike Post, Append fetches nothing afterwards, and the table is left with no current row.
    Store();
    FWindow.clear();
    FPos = -1;
    FBof = FEof = true;
}

void TDbTable::Cancel()
{
    // Outside edit or insert mode, Cancel does nothing; the window is never changed.
    if (FState != TDbState::dsEdit && FState != TDbState::dsInsert)
        return;
    FState = TDbState::dsBrowse;
    FModified = false;
    FBuffer = {};
}

void TDbTable::StartTransaction()
{
    CheckActive();
    // IMMEDIATE takes the write lock at the start, so a conflict with another writer shows here
    // rather than at a later write.
    FConnection->Exec(QStringLiteral("BEGIN IMMEDIATE"));
}

void TDbTable::Commit()
{
    CheckActive();
    FConnection->Exec(QStringLiteral("COMMIT"));
}

void TDbTable::Rollback()
{
    CheckActive();
    // The buffer is dropped before the rollback, so CheckBrowseMode in First cannot post it.
    Cancel();
    FConnection->Exec(QStringLiteral("ROLLBACK"));
    // The rows held in memory may be ones that are gone now.
    FWindow.clear();
    FPos = -1;
    First();
}

void TDbTable::Delete()
{
    CheckActive();
    // Deleting while inserting only drops the new row; while editing, the changes are dropped and
    // the row is deleted.
    if (FState == TDbState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    if (!HasCurrent())
        throw EDbError(QStringLiteral("Cannot delete from the empty table %1").arg(FTableName));
    const qint64 rowId = CurrentRowId();
    FConnection->Exec(
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(DbSchema::Quote(FStoredName)),
        {rowId});
    // The cursor moves to the next row, or to the last row, at the end, when the deleted row was
    // the last.
    PositionAt(rowId);
}

TDbField* TDbTable::FindField(const QString& name) const
{
    for (const auto& field : FFields)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TDbField* TDbTable::FieldByName(const QString& name) const
{
    if (TDbField* field = FindField(name))
        return field;
    throw EDbError(QStringLiteral("Field '%1' not found in table %2").arg(name, FTableName));
}

bool TDbTable::FindKey(const QVariantList& key)
{
    CheckActive();
    if (FPrimaryFields.isEmpty())
        throw EDbError(QStringLiteral("Table %1 has no primary index").arg(FTableName));
    // The values follow the order of the primary index fields, and text is compared with case.
    return Locate(FPrimaryFields, key, false);
}

bool TDbTable::Locate(const QString& fields, const QVariantList& values, bool caseInsensitive)
{
    CheckBrowseMode();
    // Fields are separated by ";", with one value per field.
    const QStringList names = fields.split(';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw EDbError(QStringLiteral("Locate on %1 needs %2 values").arg(fields).arg(names.size()));
    QStringList conditions;
    QVariantList binds;
    // Text compared without regard to case beyond ASCII is checked here, as
    // SQLite folds only ASCII; the statement narrows the rows by length.
    QList<QPair<int, QString>> foldedChecks;
    for (int i = 0; i < names.size(); ++i) {
        const TDbField* field = FieldByName(names[i].trimmed());
        QVariant value;
        try {
            value = field->Normalized(values[i]);
        } catch (const EDbError&) {
            // A value the field cannot hold matches no row.
            return false; // a value the field cannot hold matches no row
        }
        const QString column = DbSchema::Quote(field->FieldName());
        const bool text = field->DataType() == TDbFieldType::ftString ||
                          field->DataType() == TDbFieldType::ftMemo;
        if (value.isNull()) {
            conditions << column + QStringLiteral(" IS NULL");
        } else if (caseInsensitive && text && isAscii(value.toString())) {
            // NOCASE folds only ASCII, which is enough when the searched text is pure ASCII.
            conditions << column + QStringLiteral(" = ? COLLATE NOCASE");
            binds << value;
        } else if (caseInsensitive && text) {
            conditions << QStringLiteral("length(%1) = ?").arg(column);
            // toUcs4 counts code points, as SQLite's length() does, so "Émile" keeps only rows of
            // length 5 for the check made here.
            binds << int(value.toString().toUcs4().size());
            foldedChecks << qMakePair(field->FIndex, value.toString());
        } else {
            conditions << column + QStringLiteral(" = ?");
            binds << toStored(value);
        }
    }
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid")
                      .arg(FSelectList, DbSchema::Quote(FStoredName),
                           conditions.join(QStringLiteral(" AND ")));
    // With checks made here, a row chosen by SQL may still fail them, so the limit applies only
    // when there are none.
    if (foldedChecks.isEmpty())
        sql += QStringLiteral(" LIMIT 1");
    QSqlQuery& query = FConnection->Run(sql, binds);
    qint64 found = -1;
    while (found < 0 && query.next()) {
        const bool match = std::all_of(foldedChecks.begin(), foldedChecks.end(), [&](const auto& c) {
            // c.first is the field's index; +1 skips the rowid column.
            return query.value(c.first + 1).toString().compare(c.second, Qt::CaseInsensitive) == 0;
        });
        if (match)
            found = query.value(0).toLongLong();
    }
    query.finish();
    if (found < 0)
        return false;
    PositionAt(found);
    return true;
}

// A bookmark is the rowid of the current row.
qint64 TDbTable::GetBookmark() const { return CurrentRowId(); }

bool TDbTable::GotoBookmark(qint64 bookmark)
{
    CheckBrowseMode();
    std::vector<TRow> rows = Fetch(TFetch::AtOrAfter, bookmark, kWindowRows);
    // A row that is gone gives false and leaves the cursor where it was, though any pending edit
    // has already been posted or cancelled.
    if (rows.empty() || rows.front().RowId != bookmark)
        return false;
    FWindow = std::move(rows);
    FPos = 0;
    FBof = FEof = false;
    return true;
}
