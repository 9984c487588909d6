#pragma once
// A table object: one table file of a data folder, bound to a directory (or
// to a TDbDatabase) and a table name, with a record cursor in primary-index
// order. The cursor keeps only a small window of rows in memory, so walking a
// large table costs little memory, and it holds no lock between calls, so
// other workstations can write while a table is open here.

#include "DbField.h"
#include "DbTypes.h"

#include <QStringList>

#include <memory>
#include <vector>

class TDbConnection;
class TDbDatabase;

enum class TDbState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct TDbRepairResult {
    bool Ok = true;        // every row is (still) there
    bool Rebuilt = false;  // the file was replaced by a rebuilt one
    int RowsRecovered = 0; // rows in the rebuilt file
    QString DamagedCopy;   // where the damaged original was kept
    QString Message;       // what was found, for the user or a log
};

class TDbTable {
public:
    TDbTable();
    // A table with persistent fields made from `fields`; the same definitions
    // serve CreateTable and the rebuild of a damaged file.
    explicit TDbTable(const TTableSchema& schema);
    ~TDbTable();
    TDbTable(const TDbTable&) = delete;
    TDbTable& operator=(const TDbTable&) = delete;

    // Binding. A database takes precedence over a directory.
    void SetDatabase(TDbDatabase* database);
    TDbDatabase* Database() const { return FDatabase; }
    void SetDirectory(const QString& directory);
    QString Directory() const;
    void SetTableName(const QString& name);
    const QString& TableName() const { return FTableName; }
    void SetExclusive(bool exclusive);
    bool Exclusive() const { return FExclusive; }
    QString FileName() const;

    int Tag = 0;
    TDbFieldDefs FieldDefs;
    TDbIndexDefs IndexDefs;

    bool Exists() const;
    // Creates the table from FieldDefs and IndexDefs. The file is built under
    // a temporary name and appears complete or not at all; an existing table
    // is never replaced (EDbError).
    void CreateTable();
    // Reads FieldDefs and IndexDefs from the file without opening the table.
    void UpdateDefs();

    void Open();
    void Close();
    bool Active() const { return FState != TDbState::dsInactive; }
    TDbState State() const { return FState; }

    int RecordCount();
    // A number that changes when anyone but this table object (another
    // workstation, another table object on the same file) has changed the
    // file since it was last asked; cheap enough to ask whenever a window
    // comes to the front.
    qint64 OutsideChanges();
    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    // 1-based position of the current row in index order; -1 without one.
    int RecNo();

    void Insert();
    void Edit();
    void Post();
    // Stores a row being inserted as Post does, without reading the table
    // around it again: for adding many rows, after which the table stands on
    // no row (Eof) until it is positioned again.
    void Append();
    void Cancel();
    // Groups the posts that follow into one change of the file: other
    // workstations see all of them at Commit, and after Rollback none.
    // Meanwhile they can read the table but not write it.
    void StartTransaction();
    void Commit();
    void Rollback();
    void Delete();
    bool Modified() const { return FModified; }

    const std::vector<std::unique_ptr<TDbField>>& Fields() const { return FFields; }
    TDbField* FindField(const QString& name) const;
    TDbField* FieldByName(const QString& name) const; // throws EDbError when missing

    // Moves to the row whose primary key equals `key`; false (cursor kept)
    // when there is none.
    bool FindKey(const QVariantList& key);
    // Moves to the first row, in index order, whose fields (names separated
    // by ";") equal the values; false (cursor kept) when there is none.
    bool Locate(const QString& fields, const QVariantList& values, bool caseInsensitive = false);

    // Remembers the current row; GotoBookmark returns to it while it exists.
    qint64 GetBookmark() const;
    bool GotoBookmark(qint64 bookmark);

    // Checks the file and, when it is damaged, rebuilds it from every row
    // that can still be read; the table must be closed.
    TDbRepairResult RepairTable(bool forceIndexRebuild = false);
    // What is wrong with the file (missing, no database, damaged), or ""
    // when it is in order; changes nothing.
    QString CheckTable() const;

private:
    friend class TDbField;
    friend class TDbDatabase;
    struct TRow {
        qint64 RowId = 0;
        QVariantList Values;
    };
    enum class TFetch { First, Last, After, Before, AtOrAfter };

    QVariant CurrentValue(int index) const;
    void SetCurrentValue(int index, const QVariant& value);

    void CheckActive() const;
    void CheckBrowseMode();
    void BindFields(const TDbFieldDefs& fileFields);
    std::vector<TRow> Fetch(TFetch how, qint64 rowId, int limit);
    // Writes the row being edited or inserted and returns its rowid; the
    // table is then in browse mode.
    qint64 Store();
    bool HasCurrent() const { return FPos >= 0 && FPos < int(FWindow.size()); }
    qint64 CurrentRowId() const { return HasCurrent() ? FWindow[FPos].RowId : 0; }
    void PositionAt(qint64 rowId);
    void Step(bool forward);
    TRow ReadRow(qint64 rowId);
    QVariantList ValuesToStore(QStringList& columns) const;
    QVariant ReadValue(int index, const QVariant& stored) const;

    TDbDatabase* FDatabase = nullptr;
    QString FDirectory;
    QString FTableName;
    bool FExclusive = false;

    std::unique_ptr<TDbConnection> FConnection;
    QString FStoredName;
    QString FSelectList;
    QString FPrimaryFields; // ";"-separated, as read from the file
    bool FPersistent = false;
    std::vector<std::unique_ptr<TDbField>> FFields;

    TDbState FState = TDbState::dsInactive;
    std::vector<TRow> FWindow; // rows around the current one, ascending
    int FPos = -1;
    bool FEof = true;
    bool FBof = true;
    TRow FBuffer; // the row being edited or inserted
    std::vector<bool> FAssigned;
    bool FModified = false;
};
