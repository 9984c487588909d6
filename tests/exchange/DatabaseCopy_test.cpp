// The copy of an earlier installation: every table, document and template
// arrives; summaries come from the document files; progress is reported as
// the log expects; missing folders or tables, failures and a cancel change
// nothing.

#include "DatabaseCopy.h"

#include "DM.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"
#include "Maintenance.h"
#include "StdDialogs.h"
#include "Win1252Codec.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// An old index table without a Name column: the summary is what it gets.
TTableSchema oldDocSchema()
{
    TTableSchema schema;
    schema.Name = QStringLiteral("doc");
    schema.Fields = {{QStringLiteral("Id"), TDbFieldType::ftAutoInc, 0, true},
                     {QStringLiteral("Number"), TDbFieldType::ftString, 20, false},
                     {QStringLiteral("Filename"), TDbFieldType::ftString, 100, false}};
    // The index has an empty name and makes Id the primary key. The copy keeps these Ids, which is
    // why the test expects rows 1 and 4.
    schema.Indexes = {{QString(), QStringLiteral("Id"), ixPrimary}};
    return schema;
}

// An older-format waybill: upper-case tags, a VERSION 3.00 formdata inside METADATA, CRLF line
// ends, encoded as Windows-1252. The receiver name is padded with a space on each side, so
// DocReceiverSummary has to trim it to give "ACME/Borås".
QByteArray version3Waybill(const QString& AName, const QString& ACity)
{
    return Win1252::encode(QStringLiteral("<?xml version=\"1.0\"?>\r\n<RECORDS>\r\n  <METADATA>\r\n"
                                          "    <FORMDATA NAME=\"SIS_LASTNOTA\" VERSION=\"3.00\"/>\r\n  </METADATA>\r\n"
                                          "  <PAGE1>\r\n    <edMotAdr1 TYPE=\"Edit\"> %1 </edMotAdr1>\r\n"
                                          "    <edMotOrt TYPE=\"Edit\">%2</edMotOrt>\r\n  </PAGE1>\r\n</RECORDS>")
                               .arg(AName, ACity));
}

// Each test gets a scratch folder in which old/ is the earlier installation, with its tables under
// old/Data/, and current/ is the live data folder. The module points at current/ and is published
// through the global DM1 for the code under test; TearDown clears DM1 so no later test reaches
// this fixture's module.
class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dm.DataPath = Current();
        DM1 = &dm;
    }
    void TearDown() override { DM1 = nullptr; }
    QString Install() const { return dir.Path() + "old/"; }
    QString OldData() const { return Install() + "Data/"; }
    QString Current() const { return dir.Path() + "current/"; }

    TScratchDir dir;
    TDM1 dm;
    // Records the dialogs shown during a test; the tests read them back through Texts() and
    // Shown().
    TScriptedDialogResponder dialogs;
};

} // namespace

// The summary is the first receiver line and the city joined by a slash, read from version 3 files
// (Windows-1252, upper case) and version 5 files (UTF-8) alike. A CMR note gives ConsigneeAddr1
// alone. A waybill marked 4.00 and text that is not XML both give nullopt.
TEST(DocReceiverSummary, ComesFromTheReceiverLinesOfEitherVersion)
{
    EXPECT_EQ(DocReceiverSummary(version3Waybill("ACME", "Borås"), lndtWaybill), "ACME/Borås");
    EXPECT_EQ(DocReceiverSummary(WaybillFile("ACME", "Borås"), lndtWaybill), "ACME/Borås");
    const QByteArray cmr = "<?xml version=\"1.0\" encoding=\"utf-8\"?><metadata><formdata version=\"5.00\"/>"
                           "</metadata><page1><ConsigneeAddr1>Kund</ConsigneeAddr1></page1>";
    EXPECT_EQ(DocReceiverSummary(cmr, lndtCMR), "Kund");
    QByteArray v4 = WaybillFile("ACME", "Borås");
    v4.replace("5.00", "4.00");
    EXPECT_EQ(DocReceiverSummary(v4, lndtWaybill), std::nullopt);
    EXPECT_EQ(DocReceiverSummary("no xml <", lndtWaybill), std::nullopt);
}

// Row 1 has a version 3 file, row 2 a file marked 4.00, row 3 no file and row 4 a version 5 file.
// Only the two rows that yield a summary are inserted, and each keeps its old Id.
TEST_F(DatabaseCopyTest, DocumentRowsTakeTheirSummaryAndSkipFilesOfOtherVersions)
{
    const QString from = dir.Path() + "from/";
    const QString to = dir.Path() + "to/";
    QDir().mkpath(to);
    QDir().mkpath(from);
    CreateTableIfMissing(to, TableSchema(QStringLiteral("doc")));
    TDbTable old(oldDocSchema());
    CreateAndOpen(old, from);
    QByteArray v4 = WaybillFile("Fyra", "Ort");
    v4.replace("5.00", "4.00");
    const struct {
        const char* number;
        QByteArray content; // empty: no file
    } rows[] = {{"1", version3Waybill("ACME", "Borås")}, {"2", v4}, {"3", {}}, {"4", WaybillFile("Fem", "Ås")}};
    for (const auto& row : rows) {
        if (!row.content.isEmpty())
            WriteBytes(from + row.number + ".xml", row.content);
        old.Insert();
        old.FieldByName("Number")->SetAsString(row.number);
        old.FieldByName("Filename")->SetAsString(QString::fromLatin1(row.number) + ".xml");
        old.Post();
    }
    old.Close();
    // The result counts rows written, not rows read: 2 of the 4.
    EXPECT_EQ(CopyTable(dm, from, to, "Doc", "Lastnota", lndtWaybill), 2);
    EXPECT_EQ(Sqlite3(to + "doc.dat", "SELECT Id, Number, Name FROM doc ORDER BY Id"), "1|1|ACME/Borås\n4|4|Fem/Ås");
    EXPECT_TRUE(QFileInfo::exists(to + "2.xml")); // skipped, but its file is copied
    EXPECT_FALSE(QFileInfo::exists(to + "3.xml"));
}

// For 80 rows every row is reported (1 to 80); for 250 only each tenth row (10, 20 up to 250).
// Progress is a fraction of the row count, so rounding Progress * count gives the row reached,
// e.g. 0.04 * 250 = 10.
TEST_F(DatabaseCopyTest, ProgressIsReportedEveryTenRowsOnlyForLargeTables)
{
    for (const int count : {80, 250}) {
        SCOPED_TRACE(count);
        const QString from = dir.Path() + QString::number(count) + "/from/";
        const QString to = dir.Path() + QString::number(count) + "/to/";
        QDir().mkpath(to);
        QDir().mkpath(from);
        CreateTableIfMissing(to, TableSchema("items"));
        TDbTable items(TableSchema("items"));
        CreateAndOpen(items, from);
        items.StartTransaction();
        for (int i = 0; i < count; ++i) {
            items.Insert();
            items.FieldByName("ItemType")->SetAsString(QString::number(i));
            items.Post();
        }
        items.Commit();
        items.Close();
        QList<int> notified;
        QList<TQvDbProgress> states;
        // The handler sees every state change. The first must be qdpBegin, the last qdpEnd, and
        // PrCount must end at the row count.
        dm.OnProgress = [&](TDM1* ADM) {
            states << ADM->PrState;
            if (ADM->PrState == qdpProgress)
                notified << qRound(ADM->Progress * count);
        };
        EXPECT_EQ(CopyTable(dm, from, to, "Items", "Gods", lndtUnknown), count);
        QList<int> expected;
        // The limit is 100 rows: at or below it the step is 1, above it 10.
        for (int n = count <= 100 ? 1 : 10; n <= count; n += count <= 100 ? 1 : 10)
            expected << n;
        EXPECT_EQ(notified, expected);
        EXPECT_EQ(states.first(), qdpBegin);
        EXPECT_EQ(states.last(), qdpEnd);
        EXPECT_EQ(dm.PrCount, count);
    }
}

// Five receivers in the old folder, one in the current. After the upgrade each file of old/Data/,
// with tables compared by their dump, must be found unchanged in current/. Five receivers, not
// six, shows the old content replaced the current one rather than being added to it.
TEST_F(DatabaseCopyTest, AnEarlierInstallationArrivesWhole)
{
    FillDataFolder(OldData(), 5);
    FillDataFolder(Current(), 1);
    // On failure the texts of the shown dialogs are printed to tell why.
    ASSERT_TRUE(UpgradeDatabase(dm, Install(), false)) << dialogs.Texts().join('\n').toStdString();
    const auto after = Snapshot(Current());
    for (const auto& [name, content] : Snapshot(OldData()).asKeyValueRange())
        EXPECT_EQ(after.value(name), content) << name.toStdString();
    EXPECT_TRUE(dm.IsOpen());
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 5);
}

// The cases build on one another in order, since the folders stay: the second creates Data, and
// the third adds Lastnota inside it. Each failure must leave current/ as its snapshot was.
TEST_F(DatabaseCopyTest, MissingFoldersOrTablesAreReportedAndChangeNothing)
{
    FillDataFolder(Current(), 1);
    const auto before = Snapshot(Current());
    const struct {
        const char* name;
        std::function<void()> prepare;
        const char* message;
    } cases[] = {
        {"no Data", [] {}, "Kan inte hitta underkatalogen \"Data\""},
        {"no Lastnota", [this] { QDir().mkpath(OldData()); }, "Kan inte hitta underkatalogen \"Data\\Lastnota\""},
        {"no waybill table", [this] { QDir().mkpath(OldData() + "Lastnota"); }, "Kan inte hitta tabell för lastnotor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_FALSE(UpgradeDatabase(dm, Install(), false));
        ASSERT_FALSE(dialogs.Shown().isEmpty());
        // Only the last dialog is checked, as earlier cases have already added theirs.
        EXPECT_EQ(dialogs.Shown().last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(Snapshot(Current()), before);
    }
}

TEST_F(DatabaseCopyTest, TheMaintenanceDialogLogsEachTableAndItsCancelChangesNothing)
{
    FillDataFolder(OldData(), 3);
    FillDataFolder(Current(), 1);
    const auto before = Snapshot(Current());

    TfrmMaintenance cancelled;
    cancelled.edPath->setText(Install());
    // The dialog keeps the screen alive while it copies, so the button works.
    int shown = 0;
    // The third change of the log schedules a click on Cancel through a zero timer, so the click
    // runs from the event loop while Start is still copying.
    QObject::connect(cancelled.memLog, &QPlainTextEdit::textChanged, [&] {
        if (++shown == 3)
            QTimer::singleShot(0, cancelled.btnCancel, &QPushButton::click);
    });
    // Start returns once the copy has ended or been cancelled; the log must then end with the
    // cancel message, and current/ must be unchanged.
    cancelled.Start();
    EXPECT_TRUE(cancelled.memLog->toPlainText().endsWith("Avbrutet. Databasen är oförändrad."))
        << cancelled.memLog->toPlainText().toStdString();
    EXPECT_EQ(Snapshot(Current()), before);

    TfrmMaintenance maintenance;
    maintenance.edPath->setText(Install());
    maintenance.Start();
    const QStringList log = maintenance.memLog->toPlainText().split('\n');
    // A second dialog on the same installation runs to the end. Its log must have exactly 11
    // lines, and the receivers table must hold the old three.
    EXPECT_TRUE(log.contains("Importerar Mottagare... Klart. Importerat 3 poster.")) << log.join('\n').toStdString();
    EXPECT_EQ(log.size(), 11);
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 3);

    // A path that does not exist is reported in a dialog.
    maintenance.edPath->setText(dir.Path() + "nowhere");
    maintenance.Start();
    EXPECT_EQ(dialogs.Shown().last().text, "Kan inte hitta sökvägen");
}
