// The tables a new database gets, checked from outside with the sqlite3
// program: exactly the fields, types, sizes and indexes the registers and
// documents rely on.

#include "DM.h"
#include "DbTestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct TExpectedTable {
    const char* file;    // below the database folder
    const char* columns; // name type, one per column, in order
    const char* indexes; // secondary indexes: name(fields)
};

// Written from the table descriptions of the database, not from the code.
const TExpectedTable kTables[] = {
    {"addresses.dat", "Id INTEGER|Name VARCHAR(80)|EMail VARCHAR(128)|Company VARCHAR(80)", ""},
    {"itemgroups.dat", "Id INTEGER|Name VARCHAR(30)|Items VARCHAR(250)", ""},
    {"items.dat",
     "Id INTEGER|PackingMark VARCHAR(40)|Items INTEGER|PackingType VARCHAR(20)|ItemType "
     "VARCHAR(30)|ItemNo VARCHAR(20)|Weight DOUBLE|Volume DOUBLE|Date DATETIME",
     ""},
    {"labels.dat",
     "Id INTEGER|Name VARCHAR(80)|Width DOUBLE|Height DOUBLE|PaperWidth DOUBLE|PaperHeight "
     "DOUBLE|ColDist DOUBLE|RowDist DOUBLE|XOffs DOUBLE|YOffs DOUBLE|ColCount INTEGER|RowCount "
     "INTEGER",
     ""},
    {"mail.dat",
     "Id INTEGER|Number VARCHAR(25)|Date DATETIME|To VARCHAR(128)|Subject VARCHAR(128)|Status "
     "INTEGER|Mailfile VARCHAR(30)",
     "iNumberDate(Number,Date)"},
    {"receivers.dat",
     "Id INTEGER|Name VARCHAR(60)|Address VARCHAR(60)|Zip VARCHAR(20)|City VARCHAR(40)|Country "
     "VARCHAR(30)|DeliveryNotes1 VARCHAR(60)|DeliveryNotes2 VARCHAR(60)|DestCity "
     "VARCHAR(40)|GAN VARCHAR(20)|Avisering INTEGER|PhoneFax VARCHAR(20)|PallNr "
     "VARCHAR(20)|FreightCo VARCHAR(30)|Payment INTEGER",
     ""},
    {"sender.dat",
     "Id INTEGER|Name VARCHAR(80)|Address VARCHAR(80)|Zip VARCHAR(20)|City VARCHAR(40)|Country "
     "VARCHAR(20)|Phone VARCHAR(20)|CustNo VARCHAR(20)",
     ""},
    {"Lastnota/dangerous.dat", "Id INTEGER|Name VARCHAR(80)|Text TEXT", ""},
    {"Lastnota/doc.dat",
     "Id INTEGER|Number VARCHAR(20)|Date DATETIME|Filename VARCHAR(25)|Name VARCHAR(60)",
     "Number(Number)"},
    {"CMR/doc.dat",
     "Id INTEGER|Number VARCHAR(20)|Date DATETIME|Filename VARCHAR(25)|Name VARCHAR(60)",
     "Number(Number)"},
    {"Eget/doc.dat",
     "Id INTEGER|Number VARCHAR(20)|Date DATETIME|Filename VARCHAR(25)|Name VARCHAR(60)",
     "Number(Number)"},
};

// The table inside a file is named after the file without its folder and extension, so
// "CMR/doc.dat" and "Lastnota/doc.dat" both hold a table "doc".
QString tableOf(const QString& file)
{
    return QFileInfo(file).completeBaseName();
}

TEST(CreateTables, ANewDatabaseHasExactlyTheDescribedTables)
{
    TScratchDir dir;
    TDM1 dm;
    const QString path = dir.Path() + "data/";
    // The "data/" folder does not exist yet, so CreateDatabase has to make it as well as its
    // subfolders.
    ASSERT_TRUE(dm.CreateDatabase(path));
    for (const TExpectedTable& t : kTables) {
        const QString file = path + t.file;
        ASSERT_TRUE(QFile::exists(file)) << t.file;
        const QString table = tableOf(file);
        EXPECT_EQ(Sqlite3(file, "SELECT group_concat(name || ' ' || type, '|') FROM "
                                "pragma_table_info('" + table + "')"),
                  t.columns)
            << t.file;
        // Id is the primary key, assigned by the engine and never reused.
        EXPECT_EQ(Sqlite3(file, "SELECT name FROM pragma_table_info('" + table + "') WHERE pk"),
                  "Id");
        // AUTOINCREMENT in the CREATE statement is what keeps SQLite from handing out the Id of a
        // deleted last row again.
        EXPECT_TRUE(Sqlite3(file, "SELECT sql FROM sqlite_master WHERE name = '" + table + "'")
                        .contains("AUTOINCREMENT"));
        // Only indexes of origin 'c', made by CREATE INDEX, are listed, which leaves out those
        // SQLite makes for the primary key. Each comes out as name(fields) followed by its unique
        // flag; for mail.dat that is "iNumberDate(Number,Date)0".
        EXPECT_EQ(Sqlite3(file, "SELECT group_concat(i.name || '(' || (SELECT group_concat(name, "
                                "',') FROM pragma_index_info(i.name)) || ')' || i.\"unique\", "
                                "'|') FROM pragma_index_list('" + table + "') i WHERE origin = 'c'"),
                  QString(t.indexes).isEmpty() ? QString() : QString(t.indexes) + "0")
            << t.file;
        EXPECT_EQ(Sqlite3(file, "PRAGMA page_size; PRAGMA journal_mode; PRAGMA user_version"),
                  "4096\ndelete\n1")
            << t.file;
    }
    // entryList counts only files directly in the folder: the seven tables outside Lastnota, CMR
    // and Eget, and no leftover journal or other file.
    EXPECT_EQ(QDir(path).entryList(QDir::Files).size(), 7);
}

TEST(CreateTables, VerifyCompletesMissingTablesWithoutTouchingOthers)
{
    TScratchDir dir;
    TDM1 dm;
    const QString path = dir.Path();
    // On a folder without tables VerifyDatabase makes all of them, so the second call below has
    // something to complete.
    ASSERT_TRUE(dm.VerifyDatabase(path));
    Sqlite3(path + "receivers.dat", "INSERT INTO receivers (Name) VALUES ('Kvar AB')");
    Sqlite3(path + "Lastnota/doc.dat", "INSERT INTO doc (Number) VALUES ('100000001')");
    for (const char* gone : {"items.dat", "Eget/doc.dat", "Lastnota/dangerous.dat"})
        ASSERT_TRUE(QFile::remove(path + gone));
    // With a whole subfolder gone, Verify has to make the folder again, not only its table.
    QDir(path + "CMR").removeRecursively();

    ASSERT_TRUE(dm.VerifyDatabase(path));
    for (const TExpectedTable& t : kTables)
        EXPECT_TRUE(QFile::exists(path + t.file)) << t.file;
    // The row and its Id survive, so receivers.dat was left as it was; sqlite3 joins the columns
    // with '|'.
    EXPECT_EQ(Sqlite3(path + "receivers.dat", "SELECT Id, Name FROM receivers"), "1|Kvar AB");
    EXPECT_EQ(Sqlite3(path + "Lastnota/doc.dat", "SELECT Number FROM doc"), "100000001");
}

TEST(CreateTables, ANewDatabaseOverAnOldOneKeepsEachReplacedTableAsABackup)
{
    TScratchDir dir;
    TDM1 dm;
    const QString path = dir.Path();
    ASSERT_TRUE(dm.VerifyDatabase(path));
    Sqlite3(path + "receivers.dat", "INSERT INTO receivers (Name) VALUES ('Kvar AB')");
    Sqlite3(path + "Lastnota/doc.dat", "INSERT INTO doc (Number) VALUES ('100000001')");
    // A name that differs only in case must still be recognised as the sender table: it is backed
    // up, and a file named "Sender.dat", the new table, is there afterwards.
    ASSERT_TRUE(QFile::rename(path + "sender.dat", path + "Sender.dat")); // copied from Windows
    // A journal left by a writer that stopped belongs to its table, never to the new one.
    QFile journal(path + "receivers.dat-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("rollback of the old receivers table");
    journal.close();
    const TFileTree before = FilesBelow(path);

    ASSERT_TRUE(dm.CreateDatabase(path));
    const TFileTree after = FilesBelow(path);
    // A backup is the old name with ".backup-", eight digits, a dash and six digits inserted
    // before any "-journal". Captures 1 and 2 rejoined therefore give the name the file had
    // before.
    const QRegularExpression backupName(
        QStringLiteral("^(.*)\\.backup-\\d{8}-\\d{6}(-journal)?$"));
    QStringList kept;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QRegularExpressionMatch backup = backupName.match(it.key());
        if (!backup.hasMatch())
            continue;
        kept << backup.captured(1) + backup.captured(2);
        EXPECT_EQ(it.value(), before.value(backup.captured(1) + backup.captured(2)))
            << it.key().toStdString();
    }
    kept.sort();
    QStringList old = before.keys();
    old.sort();
    EXPECT_EQ(kept, old); // every old file kept once, byte for byte
    // Before there are eleven tables and one journal, 12 files. After there are 12 backups and 11
    // new tables: 23 = 2 * 12 - 1, since the journal gets no new counterpart.
    EXPECT_EQ(after.size(), 2 * before.size() - 1); // beside each table its new, empty one
    EXPECT_FALSE(after.contains("receivers.dat-journal"));
    EXPECT_TRUE(after.contains("Sender.dat"));
    // The new tables start empty even where the old ones had rows.
    EXPECT_EQ(Sqlite3(path + "receivers.dat", "SELECT count(*) FROM receivers"), "0");
    EXPECT_EQ(Sqlite3(path + "Lastnota/doc.dat", "SELECT count(*) FROM doc"), "0");
}

TEST(CreateTables, ANewDatabaseThatCannotBeMadeLeavesTheOldOneAsItWas)
{
    TScratchDir dir;
    TDM1 dm;
    const QString path = dir.Path();
    ASSERT_TRUE(dm.VerifyDatabase(path));
    Sqlite3(path + "receivers.dat", "INSERT INTO receivers (Name) VALUES ('Kvar AB')");
    // A file where the last subfolder belongs: found only after the tables
    // of the other folders are built.
    ASSERT_TRUE(QDir(path + "Eget").removeRecursively());
    QFile blocker(path + "Eget");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("not a folder");
    blocker.close();
    const TFileTree before = FilesBelow(path);

    // Eget being a file makes CreateDatabase throw only after the other folders' tables are
    // replaced. The unchanged file tree shows that those replacements and their backups are all
    // undone.
    EXPECT_THROW(dm.CreateDatabase(path), EDbError);
    EXPECT_EQ(FilesBelow(path), before);
}

TEST(CreateTables, AFolderThatCannotBeMadeIsReportedNotCrashedOn)
{
    TScratchDir dir;
    QFile blocker(dir.Path() + "file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TDM1 dm;
    const QString impossible = dir.Path() + "file/data/";
    // A folder below a plain file can never be made. Each entry point throws EDbError, while
    // RepairDatabase reports the failure through its result.
    EXPECT_THROW(dm.VerifyDatabase(impossible), EDbError);
    EXPECT_THROW(dm.CreateDatabase(impossible), EDbError);
    EXPECT_THROW(CreateTablesData(impossible), EDbError);
    // RepairDatabase takes no path and works on DataPath, so DataPath is set first.
    dm.DataPath = impossible;
    EXPECT_FALSE(dm.RepairDatabase());
}

} // namespace
