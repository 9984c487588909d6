// Receivers from a workbook written by openpyxl: what the preview shows,
// what is stored, and that a failing row stores nothing.

#include "ImportRec.h"

#include "DM.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"
#include "QvFMXListView.h"
#include "Receivers.h"
#include "StdDialogs.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Writes a workbook whose first sheet holds ARows (Python literals, one
// list per row; None is an empty cell); a second sheet must be ignored.
QString MakeWorkbook(const QString& AFile, const QString& ARows)
{
    // The rows text is put into the Python program as it stands, so it may be any expression that
    // yields a list of lists; the large-file test uses a comprehension. A failing script is
    // recorded as a failure, but the file name is still returned.
    const TToolRun run = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook()\nws = wb.active\n"
                        "for r in %1: ws.append(r)\n"
                        "wb.create_sheet('Other').append(['Not imported'])\nwb.save(sys.argv[1])\n")
             .arg(ARows),
         AFile});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    return AFile;
}

// After the heading come a full row with one cell too many, an empty row, a name of spaces, a
// missing name, a name with spaces around it and a zip with a leading zero, and a 70-character
// name. Three rows should arrive: "Åke Öst", "  Blanka  " and the long name.
const QString kSample = QString::fromUtf8(
    "[['Namn', 'Adress', 'Postnr'],"
    " ['Åke Öst', 'Ängsvägen 1', 11122, 'Borås', 'SE', 'Lev 1', 'Lev 2', 'Station', 'GAN1', '031-1', 'P9', 'extra'],"
    " [],"
    " ['   ', 'blank name is skipped'],"
    " [None, 'empty name is skipped'],"
    " ['  Blanka  ', None, '00123'],"
    " ['x' * 70]]");

// Each test starts from a filled data folder with one receiver, opened through the module and
// published as DM1. Stored rows are counted with sqlite3 on receivers.dat, outside the module.
class ImportRecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDataFolder(dir.Path(), 1);
        dm.DataPath = dir.Path();
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
        DM1 = &dm;
    }
    void TearDown() override { DM1 = nullptr; }
    QString Sql(const QString& ASql) const { return Sqlite3(dir.Path() + "receivers.dat", ASql); }

    TScratchDir dir;
    TDM1 dm;
    TScriptedDialogResponder dialogs;
};

} // namespace

// The reader keeps eleven cells and drops the twelfth ("extra"). It gives numbers as text
// ("11122"), keeps spaces around a name and keeps the full 70 characters; only saving cuts a name
// to 60.
TEST_F(ImportRecTest, ReadsEveryRowAfterTheHeadingWithANameAsTheReaderGivesIt)
{
    const QList<TReceiverRow> rows = ReadReceiverRows(MakeWorkbook(dir.Path() + "r.xlsx", kSample));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringList({"Åke Öst", "Ängsvägen 1", "11122", "Borås", "SE", "Lev 1", "Lev 2", "Station",
                                    "GAN1", "031-1", "P9"}));
    EXPECT_EQ(rows[1].first(), "  Blanka  ");
    EXPECT_EQ(rows[1][2], "00123");
    EXPECT_EQ(rows[2].first(), QString(70, 'x'));
}

// The first row is taken as the heading even when it looks like data. Saving with no rows still
// reports 0 and leaves only the receiver from setup.
TEST_F(ImportRecTest, TheHeadingRowAloneImportsNothing)
{
    TfrmImportRec form;
    form.LoadFile(MakeWorkbook(dir.Path() + "h.xlsx", QStringLiteral("[['Åke', 'is a heading']]")));
    EXPECT_EQ(form.lvList->Rows().Count(), 0);
    form.acSave->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Importerat 0 mottagare"}));
    EXPECT_EQ(Sql("SELECT count(*) FROM receivers"), "1");
}

// The preview orders the columns differently from the file: Station, GAN1, the text "Telefon" and
// then the phone come before the two delivery lines. On saving, each row gets Avisering 1 and
// empty FreightCo and Payment, spaces around a name are kept, and the 70-character name is cut to
// 60.
TEST_F(ImportRecTest, ThePreviewShowsTheRowsAndSaveStoresThemAsShown)
{
    TfrmImportRec form;
    EXPECT_FALSE(form.acSave->isEnabled());
    form.LoadFile(MakeWorkbook(dir.Path() + "r.xlsx", kSample));
    ASSERT_TRUE(form.acSave->isEnabled());
    ASSERT_EQ(form.lvList->Rows().Count(), 3);
    QStringList first;
    for (int col = 0; col < 12; ++col)
        first << form.lvList->CellText(form.lvList->Rows().Item(0), col);
    EXPECT_EQ(first, QStringList({"Åke Öst", "Ängsvägen 1", "11122", "Borås", "SE", "Station", "GAN1", "Telefon",
                                  "031-1", "Lev 1", "Lev 2", "P9"}));

    form.acSave->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Importerat 3 mottagare"}));
    EXPECT_EQ(Sql("SELECT Name, Address, Zip, City, Country, DeliveryNotes1, DeliveryNotes2, DestCity, GAN, "
                  "PhoneFax, PallNr, Avisering, FreightCo, Payment FROM receivers WHERE Id > 1 ORDER BY Id"),
              QStringLiteral("Åke Öst|Ängsvägen 1|11122|Borås|SE|Lev 1|Lev 2|Station|GAN1|031-1|P9|1||\n"
                             "  Blanka  ||00123|||||||||1||\n") +
                  QString(60, 'x') + "|||||||||||1||");

    // No test for duplicates: the same file again adds the rows again.
    form.acSave->trigger();
    // 1 + 3 + 3 = 7: the second save stores the same three rows again.
    EXPECT_EQ(Sql("SELECT count(*) FROM receivers"), "7");
}

// The trigger refuses the second of the three inserts. All three must be undone, one error dialog
// starting "Inga mottagare importerades" must be shown, and the count must stay at the one
// receiver from setup.
TEST_F(ImportRecTest, ARowThatCannotBeStoredStoresNoneOfTheRows)
{
    // The database refuses one row in the middle of the file.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON receivers WHEN NEW.Name = '  Blanka  ' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    TfrmImportRec form;
    form.LoadFile(MakeWorkbook(dir.Path() + "r.xlsx", kSample));
    form.acSave->trigger();
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].kind, TDialogKind::Error);
    EXPECT_TRUE(dialogs.Shown()[0].text.startsWith("Inga mottagare importerades")) << dialogs.Shown()[0].text.toStdString();
    EXPECT_EQ(Sql("SELECT count(*) FROM receivers"), "1");
    // The table is still usable from this program.
    dm.tblReceivers.Insert();
    dm.tblReceiversName->SetAsString(QStringLiteral("Efteråt"));
    dm.tblReceivers.Post();
    // The count of 2 shows the failed import left nothing that stops the module from storing a
    // row.
    EXPECT_EQ(Sql("SELECT count(*) FROM receivers"), "2");
}

// A file that is not a workbook gives one error dialog and leaves saving disabled.
TEST_F(ImportRecTest, AnUnreadableFileIsReportedAndCannotBeSaved)
{
    WriteBytes(dir.Path() + "bad.xlsx", "no workbook");
    TfrmImportRec form;
    form.LoadFile(dir.Path() + "bad.xlsx");
    EXPECT_FALSE(form.acSave->isEnabled());
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].kind, TDialogKind::Error);
}

// OnImport is a static hook the window calls with a non-null parent. Here it inserts one receiver,
// so the test can see the list refilled after the call.
TEST_F(ImportRecTest, TheReceiverWindowOffersTheImportAndFillsItsListAfter)
{
    int imported = 0;
    TfrmReceivers::OnImport = [&](QWidget* AParent) {
        ++imported;
        EXPECT_NE(AParent, nullptr);
        dm.tblReceivers.Insert();
        dm.tblReceiversName->SetAsString(QStringLiteral("Ny"));
        dm.tblReceivers.Post();
    };
    TfrmReceivers window;
    window.FillList();
    const int before = window.lvList->Rows().Count();
    EXPECT_TRUE(window.acImport->isVisible());
    window.acImport->trigger();
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(window.lvList->Rows().Count(), before + 1);
    // The hook is reset so later windows and tests see none; a window built without it hides the
    // import action.
    TfrmReceivers::OnImport = nullptr;
    EXPECT_FALSE(TfrmReceivers(nullptr).acImport->isVisible());
}

// The Python range gives 10000 rows after the heading, with zip 10000 + i. The tool must exit 0
// and report the count on stderr, and zips 10000 to 19999 show that the first and last rows
// arrived.
TEST_F(ImportRecTest, TheCommandImportsTenThousandRows)
{
    const QString file = MakeWorkbook(
        dir.Path() + "big.xlsx",
        QStringLiteral("[['Namn']] + [['Mottagare %d åäö' % i, 'Gata %d' % i, 10000 + i] for i in range(10000)]"));
    const TToolRun run = RunTool(QStringLiteral(LNOTA_CLI), {QStringLiteral("import-receivers"), file, dir.Path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("Importerat 10000 mottagare")) << run.err.toStdString();
    EXPECT_EQ(Sql("SELECT count(*), min(Zip), max(Zip) FROM receivers WHERE Address LIKE 'Gata %'"),
              "10000|10000|19999");
    EXPECT_EQ(Sql("SELECT Name, Address FROM receivers WHERE Zip = '19999'"), "Mottagare 9999 åäö|Gata 9999");

    const TToolRun missing = RunTool(QStringLiteral(LNOTA_CLI),
                                     {QStringLiteral("import-receivers"), dir.Path() + "none.xlsx", dir.Path()});
    // A missing input file makes the tool exit with status 1.
    EXPECT_EQ(missing.status, 1);
}
