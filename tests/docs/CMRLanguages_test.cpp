// The CMR note's captions from the language workbook: every pair of the
// six languages on the two lines, workbooks written by another program,
// and workbooks that cannot be read, which leave the form as its template
// drew it.

#include "CMRTestSupport.h"
#include "DocTestSupport.h"
#include "LNotaDocCMR.h"
#include "LNotaResources.h"
#include "QvGDIManager.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QFile>

namespace {

// The name the note's language workbook has in the test folder; the test of unreadable workbooks
// also expects it in the error message.
const QString Workbook = QStringLiteral("CMRLanguages.xlsx");

// Each test gets a fresh CMR note on the base fixture's surface, with resources loaded and the
// document path set to the data folder, and decides for itself whether a workbook is present.
class CMRLanguagesTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        LNotaInitResources();
        // Cleared again in TearDown, so a later test does not inherit this path.
        ProgDocPath = ProgDataPath;
        note = std::make_unique<TLNotaDocCMR>(surface.get());
    }
    void TearDown() override
    {
        // The note goes first because it was built on the surface it was given. The path is
        // cleared next, and the base teardown runs last.
        note.reset();
        ProgDocPath.clear();
        DocTest::TearDown();
    }

    // Stores two language indexes in the CMR settings file: 0 to 5 in the order English, German,
    // Dutch, Italian, French, Swedish. The tests call Show afterwards for the choice to take
    // effect.
    void ChooseLines(int ALine1, int ALine2) const
    {
        TIniFile ini(ProgDataPath + SysVarFiles::CMR);
        ini.Write(SysVarKeys::LanguagesLine1, ALine1);
        ini.Write(SysVarKeys::LanguagesLine2, ALine2);
    }
    QString Text(const QString& AId) const { return DrawingText(*surface, AId); }
    // The heading is read as tagged text because it can hold several lines. An id that is missing
    // or is not a text object gives an empty string.
    QString Note(const char* AId) const
    {
        auto* text = dynamic_cast<TQvGDITextObject*>(surface->SVG()->Find(QString::fromLatin1(AId)));
        return text ? text->TaggedText() : QString();
    }
    // Every caption, the note and the copy names as the form holds them.
    QStringList FormTexts() const
    {
        // PageName ids are skipped here because their texts are taken from the copy name labels
        // and lists below, and HeadingA because it is read as tagged text. The result can be
        // compared as a whole before and after a failed read.
        QStringList texts;
        for (const QString& id : CMRSource().Ids)
            if (!id.startsWith(QLatin1String("PageName")) && id != QLatin1String("HeadingA"))
                texts << Text("lbl" + id + "R1") << Text("lbl" + id + "R2");
        texts << Note("lblHeadingAR1") << Note("lblHeadingAR2") << Text("lblPageNameR1") << Text("lblPageNameR2");
        return texts + note->PageNames() + note->PageNamesLine2();
    }

    std::unique_ptr<TLNotaDocCMR> note;
};

// ---- every pair of languages ----------------------------------------------------------

class CMRLanguagePairTest : public CMRLanguagesTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// There are 36 runs, one per language pair. Each id's text in the source table's column line1 must
// appear on its R1 caption, and the text in column line2 on its R2 caption. No dialog may appear,
// and on every copy each caption must fit its room.
TEST_P(CMRLanguagePairTest, CaptionsComeFromTheWorkbookAndFitTheirBoxes)
{
    const auto [line1, line2] = GetParam();
    CopySuppliedWorkbook(FDir.path());
    ChooseLines(line1, line2);
    note->Show();
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join('\n').toStdString();

    const TCMRSource& source = CMRSource();
    QStringList names1, names2;
    for (const QString& id : source.Ids) {
        const QString text1 = source.Texts[id][line1];
        const QString text2 = source.Texts[id][line2];
        // PageName ids are gathered in file order, so names1[0] is the first copy's name, and the
        // note's own lists must match them exactly.
        if (id.startsWith(QLatin1String("PageName"))) {
            names1 << text1;
            names2 << text2;
        } else if (id == QLatin1String("HeadingA")) {
            EXPECT_EQ(Note("lblHeadingAR1"), text1);
            EXPECT_EQ(Note("lblHeadingAR2"), text2);
        } else {
            EXPECT_EQ(Text("lbl" + id + "R1"), text1) << id.toStdString();
            EXPECT_EQ(Text("lbl" + id + "R2"), text2) << id.toStdString();
        }
    }
    EXPECT_EQ(note->PageNames(), names1);
    EXPECT_EQ(note->PageNamesLine2(), names2);
    // For copy index 2 the number label must read "3." and the name labels must read names1[2] and
    // names2[2].
    for (int copy = 0; copy < TLNotaDocCMR::Copies; ++copy) {
        note->SelectPage(copy);
        EXPECT_EQ(Text("lblPageNo"), QString::number(copy + 1) + ".");
        EXPECT_EQ(Text("lblPageNameR1"), names1[copy]);
        EXPECT_EQ(Text("lblPageNameR2"), names2[copy]);
        // Checked once per copy because the copy name labels change with the selected page and can
        // run into their neighbours.
        const QStringList crowded = CaptionsOutOfRoom(*surface->SVG());
        EXPECT_TRUE(crowded.isEmpty()) << "copy " << copy + 1 << ":\n" << crowded.join('\n').toStdString();
    }
}

// Every ordered pair, including a language paired with itself such as (5,5), so there are 6 × 6 =
// 36 parameters.
std::vector<std::pair<int, int>> AllPairs()
{
    std::vector<std::pair<int, int>> pairs;
    for (int line1 = 0; line1 < 6; ++line1)
        for (int line2 = 0; line2 < 6; ++line2)
            pairs.emplace_back(line1, line2);
    return pairs;
}

using TPairInfo = ::testing::TestParamInfo<std::pair<int, int>>;

// Gives test names such as sv_en for (5,0), using the same order as the language indexes.
std::string PairName(const TPairInfo& AInfo)
{
    static const char* const names[] = {"en", "de", "nl", "it", "fr", "sv"};
    return std::string(names[AInfo.param.first]) + "_" + names[AInfo.param.second];
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, CMRLanguagePairTest, ::testing::ValuesIn(AllPairs()), PairName);

TEST_F(CMRLanguagesTest, WithoutChoiceGermanLeadsAndLineOneFiveIsSwedish)
{
    CopySuppliedWorkbook(FDir.path());
    note->Show();
    EXPECT_EQ(Text("lbl1R1"), "Absender (Name, Anschrift, Land)");
    EXPECT_EQ(Text("lbl1R2"), "Sender (name, address, country)");

    ChooseLines(5, 0);
    note->Show();
    EXPECT_EQ(Text("lbl1R1"), "Avsändare (namn, adress, land)");
    EXPECT_EQ(Text("lbl20HR1"), "Summa att betala");
    EXPECT_EQ(Text("lblPageNameR1"), "1 Original");
    EXPECT_EQ(note->PageNames()[1], "2 Avsändarens blad");
}

// ---- a workbook of another program ------------------------------------------------------

TEST_F(CMRLanguagesTest, AWorkbookWrittenByOpenpyxlIsReadWithItsChanges)
{
    // Shown before this test writes any workbook, so lbl6AR1 still holds the template's caption,
    // which is kept for the comparison below.
    note->Show();
    const QString templateClass = Text("lbl6AR1");
    // Only the Swedish column changes. Id 1 gets non-ASCII text, PageName3 and 6A get empty cells,
    // and HeadingA gets a backslash followed by n as two characters, which the tagged text must
    // keep as written.
    WriteWorkbookWithOpenpyxl(FDir.filePath(Workbook), {{"1", "Avsändare – ändrad: åäö é ß"},
                                                       {"PageName3", ""},
                                                       {"6A", ""},
                                                       {"HeadingA", "Första raden\\nandra raden"}});
    ChooseLines(5, 0);
    note->Show();
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(Text("lbl1R1"), "Avsändare – ändrad: åäö é ß");
    EXPECT_EQ(Text("lbl1R2"), "Sender (name, address, country)");
    EXPECT_EQ(Text("lbl6AR1"), templateClass) << "an empty cell keeps the template's caption";
    EXPECT_EQ(Text("lbl6AR2"), "Class");
    EXPECT_EQ(Note("lblHeadingAR1"), "Första raden\\nandra raden");
    EXPECT_EQ(Text("lbl9R1"), "Godsets beskaffenhet");

    // Copy 3 has no Swedish name; its English name stays.
    EXPECT_EQ(note->PageNames()[2], "");
    EXPECT_EQ(note->PageNamesLine2()[2], "3 Consignee's copy");
    note->SelectPage(2);
    EXPECT_EQ(Text("lblPageNameR1"), "");
    EXPECT_EQ(Text("lblPageNameR2"), "3 Consignee's copy");
    EXPECT_EQ(Text("lblPageNo"), "3.");
}

// ---- workbooks that cannot be read --------------------------------------------------------

TEST_F(CMRLanguagesTest, AWorkbookThatCannotBeReadLeavesTheTemplateAndSaysSoOnce)
{
    // The template texts are recorded while no workbook exists and no dialog has been shown.
    note->Show();
    ASSERT_TRUE(dialogs.Shown().isEmpty());
    const QStringList templateTexts = FormTexts();

    // The supplied workbook's bytes are read so that a copy cut to half their size can be written.
    QFile supplied(QStringLiteral(":/resources/CMRLanguages.xlsx"));
    ASSERT_TRUE(supplied.open(QIODevice::ReadOnly));
    const QByteArray bytes = supplied.readAll();
    const QString backslash = FDir.filePath("backslash.xlsx");
    // This is a valid workbook whose heading holds single backslashes ("C:" then "\temp\note");
    // the case name says the note cannot lay it out.
    WriteWorkbookWithOpenpyxl(backslash, {{"1", "Ny text"}, {"HeadingA", "C:\\temp\\note"}});
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"not a workbook", "Språk;Svenska\r\n1;Avsändare\r\n"},
        {"cut short", bytes.left(bytes.size() / 2)},
        {"a backslash the note cannot lay out", ReadFile(backslash)},
    };
    // Swedish is chosen first, so the column that the openpyxl case changed is the one that is
    // read.
    ChooseLines(5, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(FDir.filePath(Workbook), c.Bytes);
        const qsizetype before = dialogs.Shown().size();
        note->Show();
        // Exactly one Error dialog is expected per failed read, and its text must name the
        // workbook.
        ASSERT_EQ(dialogs.Shown().size(), before + 1);
        EXPECT_EQ(dialogs.Shown().last().kind, TDialogKind::Error);
        EXPECT_TRUE(dialogs.Shown().last().text.contains(Workbook)) << dialogs.Shown().last().text.toStdString();
        EXPECT_EQ(FormTexts(), templateTexts);
        // Zero means the failed read left no update of the drawing open.
        EXPECT_EQ(surface->SVG()->UpdateCount(), 0) << "the form must be drawn again";
    }

    // A missing workbook is no fault: the template stays without a word.
    QFile::remove(FDir.filePath(Workbook));
    // Once the file is removed, Show may add no dialog and must leave the template texts as
    // recorded.
    const qsizetype before = dialogs.Shown().size();
    note->Show();
    EXPECT_EQ(dialogs.Shown().size(), before);
    EXPECT_EQ(FormTexts(), templateTexts);
}

} // namespace
