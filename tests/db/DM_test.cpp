// Opening the database through the data module: the path dialog's answers,
// the default label sheets and the repair of all tables.

#include "DM.h"
#include "DbTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets a scratch folder of its own and a data module on it; asked counts the calls to
// the path dialog.
class DMTest : public ::testing::Test {
protected:
    // Answers the path dialog with the given answers in turn, then gives up.
    void Answer(QStringList answers)
    {
        // The lambda holds its own copy of the answers and, being mutable, uses them up one by
        // one; an empty QString is the dialog giving up. Every call here is expected to come from
        // a database that was not found.
        dm.OnAskPath = [this, answers](bool notFound) mutable {
            EXPECT_TRUE(notFound);
            ++asked;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        };
    }
    // A complete database in the scratch folder, opened.
    void OpenFresh()
    {
        // The tables exist before opening and no answer is given, so any dialog here gives up and
        // asked stays 0.
        dm.VerifyDatabase(dir.Path());
        dm.DataPath = dir.Path();
        Answer({});
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
    }
    void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    TScratchDir dir;
    TDM1 dm;
    int asked = 0;
};

TEST_F(DMTest, OpensEveryTableAndGivesAnEmptyLabelTableTheFiveSheets)
{
    OpenFresh();
    EXPECT_EQ(asked, 0);
    for (TDbTable* table : dm.Tables())
        EXPECT_TRUE(table->Active()) << table->TableName().toStdString();
    // The document tables sit in subfolders of the data path: the waybill in Lastnota and the
    // delivery note in Eget.
    EXPECT_EQ(dm.tblWaybill.Directory(), dir.Path() + "Lastnota/");
    EXPECT_EQ(dm.tblDeliveryNote.Directory(), dir.Path() + "Eget/");

    QStringList sheets;
    for (dm.tblLabels.First(); !dm.tblLabels.Eof(); dm.tblLabels.Next())
        sheets << dm.tblLabelsName->AsString();
    EXPECT_EQ(sheets, QStringList({"130x100x2", "En etikett per ark", "66x34x24", "STE x 2",
                                   "STE_A4"}));
    ASSERT_TRUE(dm.tblLabels.Locate("Name", {"66x34x24"}));
    // A default sheet comes with its measures, here a YOffs of 0.65 and a grid of 3 columns by 8
    // rows.
    EXPECT_DOUBLE_EQ(dm.tblLabelsYOffs->AsFloat(), 0.65);
    EXPECT_EQ(dm.tblLabelsColCount->AsInteger(), 3);
    EXPECT_EQ(dm.tblLabelsRowCount->AsInteger(), 8);

    // A table with at least one row gets none.
    while (dm.tblLabels.RecordCount() > 1)
        dm.tblLabels.Delete();
    // OpenTables(false) closes every table, so the reopening below is a new opening, and it finds
    // one row.
    dm.OpenTables(false);
    EXPECT_FALSE(dm.IsOpen());
    EXPECT_FALSE(dm.tblReceivers.Active());
    dm.OpenTables(true);
    EXPECT_EQ(dm.tblLabels.RecordCount(), 1);
}

TEST_F(DMTest, TheNotFoundDialogDecidesWhereTheDatabaseIs)
{
    TScratchDir elsewhere;
    dm.VerifyDatabase(elsewhere.Path());
    struct Case {
        QStringList answers;
        bool open;
        QString path; // where the tables are open
    } cases[] = {
        {{}, false, {}},
        {{elsewhere.Path()}, true, elsewhere.Path()},
        {{dir.Path() + "missing", ""}, false, {}},
    };
    for (const Case& c : cases) {
        dm.DataPath = dir.Path() + "none/";
        asked = 0;
        Answer(c.answers);
        dm.OpenTables(true);
        EXPECT_EQ(dm.IsOpen(), c.open);
        // Even with no answers the dialog is asked once, since the start folder has no database.
        // With the missing folder and then "", it is asked twice: the missing folder fails and the
        // empty answer gives up.
        EXPECT_EQ(asked, qMax(1, int(c.answers.size())));
        if (c.open) {
            EXPECT_EQ(dm.tblReceivers.Directory(), c.path);
        }
        // Closing keeps each case starting from closed tables.
        dm.OpenTables(false);
    }
}

TEST_F(DMTest, CreatingFromTheNotFoundDialogLeavesEverythingElseInTheFolder)
{
    // The folder was not the database but the one above it, full of the
    // user's files: a database below it, documents, other programs' files.
    const QString data = dir.Path() + "Foo/";
    dm.VerifyDatabase(data + "Data/");
    Sqlite3(data + "Data/receivers.dat", "INSERT INTO receivers (Name) VALUES ('Kvar AB')");
    QDir().mkpath(data + "Brev/2023");
    QDir().mkpath(data + "Lastnota");
    Write(data + "Brev/2023/offert.txt", "Offert till Kvar AB");
    Write(data + "Lastnota/100000001.xml", "<RECORDS/>");
    Write(data + ".hidden", QByteArray("\0\1\2", 3));
    Write(data + "Anteckningar.txt", "inga");
    const TFileTree before = FilesBelow(data);

    dm.DataPath = data;
    // The create marker makes the database in the folder the dialog was about, here Foo/ itself,
    // not in its Data/ subfolder.
    Answer({TDM1::CreateMarker});
    dm.OpenTables(true);
    ASSERT_TRUE(dm.IsOpen());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dm.tblReceivers.Directory(), data);
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 0);

    TFileTree after = FilesBelow(data);
    // take removes each old file from the new tree, so only what was added is left for the check
    // below.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.take(it.key()), it.value()) << it.key().toStdString();
    // Beside them only the new tables, each made whole.
    QStringList added = after.keys();
    added.sort();
    EXPECT_EQ(added, QStringList({"CMR/doc.dat", "Eget/doc.dat", "Lastnota/dangerous.dat",
                                  "Lastnota/doc.dat", "addresses.dat", "itemgroups.dat",
                                  "items.dat", "labels.dat", "mail.dat", "receivers.dat",
                                  "sender.dat"}));
}

TEST_F(DMTest, ATableThatFailsToOpenAsksAgainAndNeverWipesTheFolder)
{
    dm.VerifyDatabase(dir.Path());
    Sqlite3(dir.Path() + "receivers.dat", "INSERT INTO receivers (Name) VALUES ('Kvar AB')");
    Write(dir.Path() + "Eget/doc.dat", "this is not a table file");
    dm.DataPath = dir.Path();
    Answer({TDM1::CreateMarker});
    dm.OpenTables(true);
    EXPECT_FALSE(dm.IsOpen());
    // Eget/doc.dat fails to open and the marker answer does not make it usable, so the dialog
    // comes a second time; no answer is left then, and opening gives up.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Sqlite3(dir.Path() + "receivers.dat", "SELECT Name FROM receivers"), "Kvar AB");
}

TEST_F(DMTest, RepairRebuildsADamagedTableAndReportsLostRows)
{
    OpenFresh();
    ASSERT_TRUE(dm.RepairDatabase());
    EXPECT_TRUE(dm.IsOpen());

    dm.OpenTables(false);
    // 8192 bytes of 'x' are no longer a table file, so the tables do not open.
    Write(dir.Path() + "CMR/doc.dat", QByteArray(8192, 'x'));
    dm.OpenTables(true);
    ASSERT_FALSE(dm.IsOpen());
    EXPECT_FALSE(dm.RepairDatabase()); // the garbage could not be read back as rows
    // The damaged file is kept beside the rebuilt one, under the name doc.dat.damaged- followed by
    // a suffix.
    EXPECT_EQ(QDir(dir.Path() + "CMR").entryList({"doc.dat.damaged-*"}, QDir::Files).size(), 1);
    dm.OpenTables(true);
    EXPECT_TRUE(dm.IsOpen());
    EXPECT_EQ(dm.tblCMR.RecordCount(), 0);
    EXPECT_TRUE(dm.RepairDatabase()); // in order now
}

} // namespace
