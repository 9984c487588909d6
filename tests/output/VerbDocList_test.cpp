// lnota doc list: the saved documents of a data folder on standard output,
// and clear failures for a folder that is none.

#include "CliRun.h"
#include "SavedDocFixtures.h"

#include <QDir>
#include <QProcess>

namespace {

using VerbDocListTest = SavedDocTest;

// Each document gives one tab-separated line: type, number, ISO date with seconds, receiver
// summary, and file. The summary joins the street lines with ", " and puts the postal code before
// the city. A tab inside a value is written as the two characters "\t", so real tabs only separate
// columns. Empty fields are left out, as in "Åkeri, Umeå".
TEST_F(VerbDocListTest, PrintsTheDocumentsOfAllTypesNewestFirst)
{
    const QByteArray berg = Version5File({{"edMotAdr1", "Berg &amp; Son\tBygg"},
                                          {"edMotAdr2", "Hamngatan 12"},
                                          {"edMotPostnummer", "652 24"},
                                          {"edMotOrt", "Karlstad"}});
    const QByteArray version3 = Version3File({{"edMotAdr1", "Åkeri"}, {"edMotOrt", "Umeå"}});
    // "<page2/>" is XML but no document, so it gets the faulty marker and its stored name.
    const QByteArray broken = "<page2/>";
    AddDoc(lndtWaybill, "5123400029", QDateTime(QDate(2026, 3, 14), QTime(10, 25, 7)), &berg);
    AddDoc(lndtCMR, "C-7", QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    AddDoc(lndtDeliveryNote, "F-3", QDateTime(QDate(2025, 5, 2), QTime(9, 30)), &version3);
    AddDoc(lndtDeliveryNote, "F-4", QDateTime(QDate(2024, 1, 1), QTime(7, 0)), &broken);
    DM1->OpenTables(false); // the verb reads the files as another program would

    const TRun run = RunLnota({"doc", "list", DataDir()});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    // The output ends with a newline, which gives the final empty element of the split.
    EXPECT_EQ(run.Out.split('\n'),
              QStringList({"Frakt\t5123400029\t2026-03-14T10:25:07\tBerg & Son\\tBygg, Hamngatan 12, "
                           "652 24 Karlstad\t" + FilePath(lndtWaybill, "5123400029"),
                           "CMR\tC-7\t2026-03-01T08:00:00\t[Kan inte hitta filen]\tC-7.xml",
                           "Följe\tF-3\t2025-05-02T09:30:00\tÅkeri, Umeå\t" + FilePath(lndtDeliveryNote, "F-3"),
                           "Följe\tF-4\t2024-01-01T07:00:00\t[Fel i filen]\tF-4.xml", ""}));
}

// A missing path, a folder without the document folders and a data folder lacking its CMR folder
// each give status 1. Missing or unknown arguments give status 2 with usage text. Every failure
// writes to standard error only, and --help succeeds on standard output.
TEST_F(VerbDocListTest, AFolderThatIsNoDataFolderFailsWithAMessage)
{
    QDir(DataDir()).mkdir("empty");
    // The empty folder is made before the CMR folder is removed; that removal makes the fixture's
    // own data folder the damaged case.
    QDir(DataDir() + "CMR").removeRecursively();
    const struct {
        QStringList Args;
        int Status;
        QString Message;
    } cases[] = {
        {{"doc", "list", DataDir() + "missing"}, 1, "does not exist"},
        {{"doc", "list", DataDir() + "empty"}, 1, "is no Lastnota data folder"},
        {{"doc", "list", DataDir()}, 1, "is damaged"},
        {{"doc", "list"}, 2, "usage: lnota doc list DATADIR"},
        {{"doc"}, 2, "list DATADIR"},
        {{"doc", "lista"}, 2, "unknown sub-verb \"lista\""},
    };
    for (const auto& c : cases) {
        const TRun run = RunLnota(c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message)) << run.Err.toStdString();
        EXPECT_EQ(run.Out, "") << c.Args.join(' ').toStdString();
    }
    const TRun help = RunLnota({"doc", "--help"});
    EXPECT_EQ(help.Status, 0);
    EXPECT_TRUE(help.Out.contains("list DATADIR")) << help.Out.toStdString();
}

} // namespace
