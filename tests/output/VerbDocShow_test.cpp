// lnota doc show and lnota doc pdf: a saved delivery note loaded into its
// form by the built program, its filled fields listed and its page written
// as PDF, the user's number counter untouched, and clear failures for files
// that cannot be shown.

#include "CliRun.h"
#include "PdfTestSupport.h"
#include "SavedDocFixtures.h"
#include "SysVarKeys.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns an empty array when the file cannot be opened, so a missing PDF fails the content checks
// that follow.
QByteArray ReadAll(const QString& AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fails the test if the file cannot be created or is not written in full.
void WriteFile(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}

// Each test starts with one indexed delivery note, F-3, and a user number counter of 41.
class VerbDocShowTest : public SavedDocTest {
protected:
    void SetUp() override
    {
        SavedDocTest::SetUp();
        // The fields in another order than the form's, with the characters
        // a line must escape.
        const QByteArray note = Version5File({{"edC4R1", "Plank ädelträ\\ek"},
                                              {"edMotOrt", "Luleå"},
                                              {"edMotAdr1", "Berg &amp; Son\tBygg"},
                                              {"edDatum", "2026-03-14"},
                                              {"edC2R1", "12"}},
                                             QStringLiteral("deliveryNote"));
        AddDoc(lndtDeliveryNote, "F-3", QDateTime(QDate(2026, 3, 14), QTime(9, 30)), &note);
        // The counter is set to 41 so the tests can show that showing or printing a saved note
        // leaves it unchanged.
        TIniFile(DataDir() + SysVarFiles::UserDoc).Write(SysVarKeys::NumberCurrent, 41);
        DM1->OpenTables(false); // the verbs open the tables as another program would
    }

    QString NoteFile() const { return FilePath(lndtDeliveryNote, "F-3"); }
    int Counter() const { return TIniFile(DataDir() + SysVarFiles::UserDoc).Read(SysVarKeys::NumberCurrent); }
};

// The form has the description column before the count column.
const QStringList kShown = {"edDatum\t2026-03-14", "edMotAdr1\tBerg & Son\\tBygg", "edMotOrt\tLuleå",
                            "edC4R1\tPlank ädelträ\\\\ek", "edC2R1\t12", ""};

// Each filled field gives a name-tab-value line in the form's order. A tab is written as "\t" and
// a backslash is doubled, so "ädelträ\ek" prints as "ädelträ\\ek".
TEST_F(VerbDocShowTest, ShowListsTheFilledFieldsInTheOrderOfTheForm)
{
    const TRun run = RunLnota({"doc", "show", NoteFile(), "--data", DataDir()});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.split('\n'), kShown);
    EXPECT_EQ(Counter(), 41) << "showing a saved note must not draw a new number";
}

// Without --data, the data folder is taken from DatabasePath in a settings file under HOME.
// XDG_CONFIG_HOME is removed so that only the HOME path is looked at.
TEST_F(VerbDocShowTest, ShowFindsTheDataFolderInTheUsersSettings)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString settings = home.path() + "/Documents/Quorvel/Lastnota5/Data/";
    ASSERT_TRUE(QDir().mkpath(settings));
    TIniFile(settings + SysVarFiles::Local).Write(SysVarKeys::DatabasePath, DataDir());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.remove("XDG_CONFIG_HOME");

    const TRun run = RunLnota({"doc", "show", NoteFile()}, env);
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_EQ(run.Out.split('\n'), kShown);
}

// The PDF is named number-page and must pass the qpdf check. Its text holds the typed values
// unescaped: "&" and a single backslash.
TEST_F(VerbDocShowTest, PdfWritesThePageWithTheTypedTexts)
{
    const QString out = DataDir() + "pdf/";
    const TRun run = RunLnota({"doc", "pdf", NoteFile(), out, "--data", DataDir()});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // Named by the number on the page, the one its index row keeps, not by
    // the counter that numbers the next new form.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"F-3-1.pdf"});
    const QByteArray pdf = ReadAll(out + "F-3-1.pdf");
    const ToolResult check = QpdfCheck(pdf);
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const QString text = PdfToText(pdf);
    for (const char* typed : {"Berg & Son", "Luleå", "Plank ädelträ\\ek"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(typed))) << typed << "\n" << text.toStdString();
    EXPECT_EQ(Counter(), 41);

    // Asking for the note's only page by --pages succeeds.
    const TRun page1 = RunLnota({"doc", "pdf", NoteFile(), out, "--pages", "1", "--data", DataDir()});
    EXPECT_EQ(page1.Status, 0) << page1.Err.toStdString();

    // A file without an index row has no number of its own: its name stands in.
    const QString copy = DataDir() + "Eget/kopia.xml";
    ASSERT_TRUE(QFile::copy(NoteFile(), copy));
    const QString copyOut = DataDir() + "kopia/";
    const TRun unindexed = RunLnota({"doc", "pdf", copy, copyOut, "--data", DataDir()});
    ASSERT_EQ(unindexed.Status, 0) << unindexed.Err.toStdString();
    EXPECT_EQ(QDir(copyOut).entryList(QDir::Files), QStringList{"kopia-1.pdf"});
}

// Neither file is in a document folder or indexed, so the PDF takes its name from the edLNotaNr
// field: old.xml gives 5123400011-2.pdf and 5123400011-4.pdf. The number series is set so that its
// Nuvarande value, 512340005, can be checked to stay the same.
TEST_F(VerbDocShowTest, SavedWaybillsOfBothVersionsShowAndGiveFourPages)
{
    const QByteArray waybill = Version5File({{"edLNotaNr", "5123400029"}, {"edMotAdr1", "Berg &amp; Son"}});
    const QString saved = DataDir() + "5123400029.xml";
    WriteFile(saved, waybill);
    const QString old = DataDir() + "old.xml";
    WriteFile(old, Version3File({{"edLNotaNr", "5123400011"}, {"edMotOrt", "Malmö"}}));
    TIniFile series(DataDir() + SysVarFiles::Lastnota);
    series.WriteString("Nummerserie", "Första", "512340000");
    series.WriteString("Nummerserie", "Nuvarande", "512340005");

    const TRun shown = RunLnota({"doc", "show", saved, "--data", DataDir()});
    EXPECT_EQ(shown.Status, 0) << shown.Err.toStdString();
    for (const char* line : {"edLNotaNr\t5123400029\n", "edMotAdr1\tBerg & Son\n"})
        EXPECT_TRUE(shown.Out.contains(QString::fromUtf8(line))) << shown.Out.toStdString();
    const TRun oldShown = RunLnota({"doc", "show", old, "--data", DataDir()});
    EXPECT_EQ(oldShown.Status, 0) << oldShown.Err.toStdString();
    EXPECT_TRUE(oldShown.Out.contains("edMotOrt\tMalmö\n")) << oldShown.Out.toStdString();

    const QString out = DataDir() + "pdf/";
    const TRun pdf = RunLnota({"doc", "pdf", old, out, "--pages", "2,4", "--data", DataDir()});
    ASSERT_EQ(pdf.Status, 0) << pdf.Err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList({"5123400011-2.pdf", "5123400011-4.pdf"}));
    EXPECT_TRUE(PdfToText(ReadAll(out + "5123400011-4.pdf")).contains("Malmö"));
    EXPECT_EQ(TIniFile(DataDir() + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande), 512340005)
        << "showing a saved waybill must not draw a number";
}

// Fields are listed in the CMR form's order, which differs from the file's. The five copies take
// the file's base name, and the fourth carries the carrier's copy heading with the typed names.
TEST_F(VerbDocShowTest, ACMRNoteShowsItsFieldsAndGivesItsFiveCopies)
{
    const QByteArray note = Version5File({{"edChargSend1", "100.5"},
                                          {"ConsigneeAddr1", "Müllers Großhandel"},
                                          {"SenderAddr1", "Åkeri Bäckström"},
                                          {"edC4R1", "Plank ädelträ"}},
                                         QStringLiteral("cmr"));
    const QString file = FilePath(lndtCMR, "CMR20260314102507");
    WriteFile(file, note);

    const TRun show = RunLnota({"doc", "show", file, "--data", DataDir()});
    EXPECT_EQ(show.Status, 0) << show.Err.toStdString();
    EXPECT_EQ(show.Out.split('\n'), QStringList({"SenderAddr1\tÅkeri Bäckström", "ConsigneeAddr1\tMüllers Großhandel",
                                                 "edC4R1\tPlank ädelträ", "edChargSend1\t100.5", ""}));

    // A CMR note has no number of its own for the e-mail: its file names the copies.
    const QString out = DataDir() + "pdf/";
    const TRun pdf = RunLnota({"doc", "pdf", file, out, "--data", DataDir()});
    ASSERT_EQ(pdf.Status, 0) << pdf.Err.toStdString();
    QStringList copies;
    for (int copy = 1; copy <= 5; ++copy)
        copies << QStringLiteral("CMR20260314102507-%1.pdf").arg(copy);
    EXPECT_EQ(QDir(out).entryList(QDir::Files), copies);
    const QString copy4 = PdfToText(ReadAll(out + copies[3]));
    for (const char* shown : {"4 Carrier's copy", "Müllers Großhandel", "Åkeri Bäckström"})
        EXPECT_TRUE(copy4.contains(QString::fromUtf8(shown))) << shown << "\n" << copy4.toStdString();
}

// Files that do not exist, a version the program rejects, XML that is no document, a missing data
// folder and bad --pages values each give status 1. Missing arguments give status 2. Standard
// output stays empty each time.
TEST_F(VerbDocShowTest, FilesThatCannotBeShownFailWithAMessage)
{
    const QString dir = DataDir();
    // Each "5.00" in a version-5 file is turned into "4.00", giving a version that is refused as
    // "Ogiltig fil".
    WriteFile(dir + "v4.xml", Version5File({{"edMotAdr1", "Berg"}}, "deliveryNote").replace("5.00", "4.00"));
    WriteFile(dir + "broken.xml", "<page2/>");
    const struct {
        QStringList Args;
        int Status;
        QString Message;
    } cases[] = {
        {{"show", dir + "missing.xml", "--data", dir}, 1, "cannot find the file"},
        {{"pdf", dir + "missing.xml", dir + "out", "--data", dir}, 1, "cannot find the file"},
        {{"show", dir + "v4.xml", "--data", dir}, 1, "Ogiltig fil"},
        {{"pdf", dir + "v4.xml", dir + "out", "--data", dir}, 1, "Ogiltig fil"},
        {{"show", dir + "broken.xml", "--data", dir}, 1, "is no Lastnota document"},
        {{"show", FilePath(lndtDeliveryNote, "F-3"), "--data", dir + "none"}, 1, "does not exist"},
        {{"pdf", FilePath(lndtDeliveryNote, "F-3"), dir + "out", "--pages", "2", "--data", dir}, 1,
         "\"2\" is no page"},
        {{"pdf", FilePath(lndtDeliveryNote, "F-3"), dir + "out", "--pages", "1,x", "--data", dir}, 1,
         "\"x\" is no page"},
        {{"show"}, 2, "usage: lnota doc show FILE"},
        {{"pdf", dir + "v4.xml", "--pages"}, 2, "usage: lnota doc pdf FILE OUTDIR"},
    };
    for (const auto& c : cases) {
        const TRun run = RunLnota(QStringList{"doc"} + c.Args);
        EXPECT_EQ(run.Status, c.Status) << c.Args.join(' ').toStdString();
        EXPECT_TRUE(run.Err.contains(c.Message)) << c.Args.join(' ').toStdString() << ": " << run.Err.toStdString();
        EXPECT_EQ(run.Out, "") << c.Args.join(' ').toStdString();
    }
    // No failing pdf run may create the output folder.
    EXPECT_FALSE(QFileInfo::exists(dir + "out")) << "a failed export leaves nothing behind";
}

} // namespace
