// Damaged table files: a clear error on opening, and a repair that rebuilds
// from what can be read, keeps the original and reports lost rows, holds the
// table against other writers meanwhile and keeps the counter of its Ids.

#include "CreateTables.h"
#include "DbConnection.h"
#include "DbTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

constexpr int kRows = 1500;

QByteArray readAll(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAt(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

// Data folders are named by their users, often with letters beyond ASCII.
const QString kFolder = QStringLiteral("Åkeri Öst/");

// A doc table of `rows` rows with a secondary index, filled by sqlite3 in one go.
QString makeDocTable(const QString& dir, int rows = kRows)
{
    EXPECT_TRUE(QDir().mkpath(dir));
    CreateTableIfMissing(dir, TableSchema("doc"));
    const QString file = dir + "doc.dat";
    Sqlite3(file, QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                          "i < %1) INSERT INTO doc (Number, Filename, Name) SELECT 100000000 + i, "
                          "i || '.xml', 'Mottagare ' || i FROM n")
                      .arg(rows));
    return file;
}

// Damage that leaves every row readable: the page of the secondary index.
void overwriteIndexPage(const QString& file)
{
    const int root =
        Sqlite3(file, "SELECT rootpage FROM sqlite_master WHERE name = 'Number'").toInt();
    writeAt(file, qint64(root - 1) * 4096, QByteArray(4096, '\x5a'));
}

struct TDamage {
    const char* what;
    std::function<void(const QString& file)> apply;
    bool opens;      // the damaged file still opens
    bool allRecovered;
};

class DbRepairTest : public ::testing::TestWithParam<TDamage> {};

TEST_P(DbRepairTest, RebuildsBesideTheOriginalAndReportsOnlyRealLosses)
{
    TScratchDir scratch;
    const QString dir = scratch.Path() + kFolder;
    const QString file = makeDocTable(dir);
    GetParam().apply(file);
    const QByteArray damaged = readAll(file);

    TDbTable table{TableSchema("doc")};
    table.SetDirectory(dir);
    if (!GetParam().opens) {
        try {
            table.Open();
            FAIL() << "a damaged file must not open";
        } catch (const EDbError& e) {
            EXPECT_TRUE(e.Message().contains("doc.dat")) << e.what();
        }
    }
    EXPECT_FALSE(table.CheckTable().isEmpty());

    const TDbRepairResult result = table.RepairTable();
    EXPECT_EQ(result.Ok, GetParam().allRecovered) << result.Message.toStdString();
    EXPECT_TRUE(result.Rebuilt);
    EXPECT_TRUE(result.DamagedCopy.startsWith(file + ".damaged-")) << result.DamagedCopy.toStdString();
    EXPECT_EQ(readAll(result.DamagedCopy), damaged); // the original is kept as it was
    EXPECT_TRUE(table.CheckTable().isEmpty());
    table.Open();
    EXPECT_EQ(table.RecordCount(), result.RowsRecovered);
    if (GetParam().allRecovered) {
        EXPECT_EQ(result.RowsRecovered, kRows);
    }
    // Recovered rows keep their Id, so references to them stay valid.
    for (table.First(); !table.Eof(); table.Next())
        ASSERT_EQ(table.FieldByName("Number")->AsInteger(),
                  100000000 + table.FieldByName("Id")->AsInteger());
    table.Insert(); // and new rows never take a recovered Id
    table.Post();
    EXPECT_GT(table.FieldByName("Id")->AsInteger(), result.RowsRecovered);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DbRepairTest,
    ::testing::Values(
        TDamage{"not a database",
                [](const QString& file) {
                    QFile f(file);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    f.write(QByteArray("DBISAM table file from elsewhere").repeated(100));
                },
                false, false},
        TDamage{"truncated",
                [](const QString& file) { QFile::resize(file, QFile(file).size() / 2); }, true,
                false},
        TDamage{"index page overwritten", overwriteIndexPage, true, true},
        TDamage{"emptied to zero bytes",
                [](const QString& file) { QFile::resize(file, 0); }, false, false}),
    [](const auto& info) {
        QString name = info.param.what;
        return name.replace(' ', '_').toStdString();
    });

TEST(DbRepair, TheRebuiltTableNeverIssuesAnIdAgain)
{
    TScratchDir scratch;
    const QString dir = scratch.Path() + kFolder;
    const QString file = makeDocTable(dir, 10);
    Sqlite3(file, "DELETE FROM doc WHERE Id > 8");
    overwriteIndexPage(file);

    TDbTable table{TableSchema("doc")};
    table.SetDirectory(dir);
    const TDbRepairResult result = table.RepairTable();
    ASSERT_TRUE(result.Rebuilt) << result.Message.toStdString();
    EXPECT_EQ(result.RowsRecovered, 8);
    table.Open();
    table.Insert();
    table.Post();
    EXPECT_EQ(table.FieldByName("Id")->AsInteger(), 11); // 9 and 10 were given out before
}

// Another workstation keeps changing rows, one after the other, while the
// table is repaired: each change it was told succeeded must be in the
// repaired table.
TEST(DbRepair, NoWriteOfAnotherWorkstationIsLostDuringTheRebuild)
{
    TScratchDir scratch;
    const QString dir = scratch.Path() + kFolder;
    const QString file = makeDocTable(dir, 5000);
    overwriteIndexPage(file);

    std::atomic<bool> stop{false};
    std::atomic<int> attempts{0};
    std::atomic<int> changes{0};
    QStringList changed; // the Ids changed, read once the writer has stopped
    std::thread writer([&] {
        for (int id = 1; !stop; ++id) {
            try {
                TDbConnection connection(file, TDbConnection::TMode::ReadWrite);
                if (connection.Run("UPDATE doc SET Name = 'changed' WHERE Id = ?", {id})
                        .numRowsAffected() == 1) {
                    changed << QString::number(id);
                    ++changes;
                }
            } catch (const EDbError&) {
                // Refused, as a write to a table under repair may be.
            }
            ++attempts;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (changes == 0)
        std::this_thread::yield();

    TDbTable table{TableSchema("doc")};
    table.SetDirectory(dir);
    const TDbRepairResult result = table.RepairTable();
    for (const int after = attempts + 3; attempts < after;)
        std::this_thread::yield();
    stop = true;
    writer.join();

    ASSERT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_EQ(Sqlite3(file, "SELECT group_concat(Id, ' ') FROM doc WHERE Name = 'changed'"),
              changed.join(' '));
    EXPECT_EQ(Sqlite3(file, "SELECT count(*) FROM doc"), "5000");
}

TEST(DbRepair, AHealthyTableIsLeftAloneAndAMissingOneIsAFault)
{
    TScratchDir dir;
    const QString file = makeDocTable(dir.Path());
    const QByteArray before = readAll(file);
    TDbTable table{TableSchema("doc")};
    table.SetDirectory(dir.Path());
    const TDbRepairResult healthy = table.RepairTable();
    EXPECT_TRUE(healthy.Ok);
    EXPECT_FALSE(healthy.Rebuilt);
    EXPECT_EQ(readAll(file), before);
    EXPECT_TRUE(table.RepairTable(true).Ok); // with the index rebuilt
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    table.Open();
    EXPECT_THROW(table.RepairTable(), EDbError); // only closed tables are repaired
    table.Close();
    TDbTable missing{TableSchema("receivers")};
    missing.SetDirectory(dir.Path());
    EXPECT_FALSE(missing.RepairTable().Ok);
}

} // namespace
