// The print dialog printing through a private CUPS server with a cups-pdf
// queue: document pages with copies, labels on sheets and one per page, the
// messages that keep the dialog open, the shared choices afterwards and
// the sheet preview.
#include "CupsServer.h"
#include "IniFile.h"
#include "LNotaResources.h"
#include "LabelSheetRows.h"
#include "PrintDoc.h"
#include "PrintSettings.h"
#include "PrintSheetPreview.h"
#include "PrintTestSupport.h"
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"
#include "RegisterTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Pixels at 96 per inch to points at 72 per inch: 72 / 96 = 0.75, so MarkX 10 is 7.5 points.
constexpr double PointsPerUnit = 0.75; // drawing units are pixels at 96 per inch
// The tolerance for every position check is a tenth of PointsPerCm.
constexpr double OneMm = PointsPerCm / 10;
// Where the test's label mark stands in the template: the sender's first line.
constexpr double MarkX = 10, MarkBaseline = 30;


// Each document page is an A4-sized SVG (794 x 1123 pixels at 96 per inch) whose one word carries
// a letter from the page index: index 0 gives SidaA, index 2 gives SidaC.
void PageEvent(QObject*, const QString&, TQvGDIManager* ASVG, int APage)
{
    ASVG->Clear();
    TQvGDIReadSVG reader(ASVG);
    reader.LoadFromBytes(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"794\" height=\"1123\">"
                                        "<text x=\"100\" y=\"100\" font-family=\"Arial\" font-size=\"20\">Sida%1</text></svg>")
                             .arg(QChar(u'A' + APage))
                             .toUtf8());
}

void LabelEvent(QObject*, const QString&, TQvGDIManager* ASVG, int APage)
{
    // Label n shows Mark n, and the tests look these marks up by label number.
    ASVG->ObjSetText(QStringLiteral("edAvsAdr1"), QStringLiteral("Mark%1").arg(APage));
}

class PrintDialogTest : public RegisterTest {
protected:
    // Skips when CUPS is absent but fails when it is present and the server did not start, since
    // Failure then explains why.
    void SetUp() override
    {
        RegisterTest::SetUp();
        LNotaInitResources();
        cups = SharedCupsServer();
        if (!cups)
            GTEST_SKIP() << "CUPS is not installed (" << TCupsServer::Missing().toStdString()
                         << "); run scripts/setup.sh";
        ASSERT_TRUE(cups->Failure().isEmpty()) << cups->Failure().toStdString();
    }

    QString SettingsFile() const { return PrintSettingsFile(DataDir()); }

    // Stored choices: both printers the test queue, the STE template.
    void StoreChoices(const QString& ASheet, int ALastOnSheet, const QString& ALastUsed, bool APrintDoc)
    {
        TPrintSettings s;
        // Both printers name the private queue, so every job lands in the server's output folder.
        s.DocPrinter = s.LabelPrinter = QLatin1String(TCupsServer::Queue);
        s.PrintDoc = APrintDoc;
        s.Label = QStringLiteral("Etikett 100 x 152 STE");
        s.Sheet = ASheet;
        s.LastOnSheet = ALastOnSheet;
        s.LastUsedSheet = ALastUsed;
        s.Write(SettingsFile());
    }

    // Opens the dialog for a document with labels, lets AStep act on it and
    // returns whether it closed with OK.
    bool Run(int ALabelCount, const std::function<void(TfrmPrintDoc&)>& AStep, bool AHasLabels = true,
             const QStringList& APages = {QStringLiteral("Sida 1")})
    {
        TfrmPrintDoc dialog(dm, DataDir());
        dialog.OnGetDocPage = PageEvent;
        dialog.OnGetLabelPage = LabelEvent;
        // The step receives the dialog as a QDialog and casts it back so it can reach the dialog's
        // own members.
        modal.Then([&](QDialog& ADialog) { AStep(static_cast<TfrmPrintDoc&>(ADialog)); });
        const bool ok = dialog.Execute(APages, QStringLiteral("Test"), ALabelCount, AHasLabels);
        // Read after Execute returns, so each test sees the position that the dialog leaves for
        // the next run.
        next = dialog.NextLabelOnSheet();
        return ok;
    }

    TCupsServer* cups = nullptr;
    int next = 0;
};

void PressOK(QDialog& ADialog)
{
    Child<QPushButton>(ADialog, "btnOK")->click();
}

TEST_F(PrintDialogTest, ChosenPagesWithCopiesAreOneJobOfWholeSets)
{
    StoreChoices(QStringLiteral("STE x 2"), 1, QString(), true);
    const bool ok = Run(0, [](TfrmPrintDoc& ADialog) {
        // Unchecking index 1 leaves pages A and C. Two copies of that set, printed set by set,
        // give A, C, A, C on four pages.
        Child<QListWidget>(ADialog, "lbPages")->item(1)->setCheckState(Qt::Unchecked);
        Child<QSpinBox>(ADialog, "seCopies")->setValue(2);
        PressOK(ADialog);
    }, false, {QStringLiteral("Sida 1"), QStringLiteral("Sida 2"), QStringLiteral("Sida 3")});
    ASSERT_TRUE(ok) << dialogs.Texts().join(';').toStdString();
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    EXPECT_EQ(PdfPageCount(jobs[0]), 4);
    // A width of about 595 points is the A4 width.
    EXPECT_NEAR(PdfPageSize(jobs[0]).width(), 595, 1);
    const QList<QList<WordBox>> pages = PdfPageWords(jobs[0]);
    ASSERT_EQ(pages.size(), 4);
    const char* expected[] = {"SidaA", "SidaC", "SidaA", "SidaC"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(FindWord(pages[i], QLatin1String(expected[i])), nullptr) << "page " << i + 1;
    const TIniFile ini(SettingsFile());
    // The unchecked page and the copy count must both be stored.
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("PrintPages"), QStringLiteral("Page2"), true));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Document"), QStringLiteral("Copies"), 0), 2);
}

struct SheetCase {
    const char* name;
    const char* sheet;
    int start, count;
    int pages;
    int nextAfter;
};

// Combines the fixture with gtest's parameter interface, so each SheetCase runs with the fixture's
// CUPS setup.
class PrintSheetCases : public PrintDialogTest, public ::testing::WithParamInterface<SheetCase> {};

// Every label lands on the page and at the place of the sheet the walk
// gives it, its mark within a millimetre of the sheet geometry's corner
// plus the mark's place in the template.
TEST_P(PrintSheetCases, LabelsLandOnTheirPositions)
{
    const SheetCase& c = GetParam();
    StoreChoices(QLatin1String(c.sheet), c.start, QLatin1String(c.sheet), false);
    const bool ok = Run(c.count, PressOK);
    ASSERT_TRUE(ok) << dialogs.Texts().join(';').toStdString();
    EXPECT_TRUE(dialogs.Shown().isEmpty()) << dialogs.Texts().join(';').toStdString();
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    const QList<QList<WordBox>> pages = PdfPageWords(jobs[0]);
    ASSERT_EQ(pages.size(), c.pages);

    const std::optional<TLabelSheetRow> row = FindLabelSheet(dm, QLatin1String(c.sheet));
    ASSERT_TRUE(row);
    int position = c.start;
    int page = 0;
    // Repeats the walk by hand: past the last position on the sheet, counting wraps to 1 on the
    // next page. STE x 2 from 2 with seven labels gives 4 pages and leaves 1 as the next position.
    for (int n = 1; n <= c.count; ++n, ++position) {
        if (position > row->Sheet.RowCount * row->Sheet.ColCount) {
            position = 1;
            ++page;
        }
        // Positions run row by row. With three columns, position 23 gives row 8, column 2.
        const int r = (position - 1) / row->Sheet.ColCount + 1;
        const int col = (position - 1) % row->Sheet.ColCount + 1;
        const WordBox* mark = FindWord(pages[page], QStringLiteral("Mark%1").arg(n));
        ASSERT_NE(mark, nullptr) << "label " << n << " not on page " << page + 1;
        // The expected x is the label's left edge, from cm to points, plus the mark's offset in
        // the template.
        EXPECT_NEAR(mark->xMin, row->Sheet.LabelLeft(col) * PointsPerCm + MarkX * PointsPerUnit, OneMm)
            << "label " << n;
        // The baseline lies between the word box's top and bottom, nearer the bottom.
        const double baseline = row->Sheet.LabelTop(r) * PointsPerCm + MarkBaseline * PointsPerUnit;
        EXPECT_NEAR(mark->yMax, baseline, OneMm) << "label " << n;
    }
    EXPECT_EQ(next, c.nextAfter);
    // The next position must also be the stored one.
    EXPECT_EQ(TIniFile(SettingsFile()).ReadInteger(QStringLiteral("Label"), QStringLiteral("LastOnSheet"), 0),
              c.nextAfter);
}

INSTANTIATE_TEST_SUITE_P(Sheets, PrintSheetCases,
                         ::testing::Values(SheetCase{"ste_seven_from_2", "STE x 2", 2, 7, 4, 1},
                                           SheetCase{"small_five_from_23", "66x34x24", 23, 5, 2, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, WithoutSheetEachLabelHasItsPage)
{
    StoreChoices(QStringLiteral("STE x 2"), 2, QStringLiteral("STE x 2"), false);
    const bool ok = Run(3, [](TfrmPrintDoc& ADialog) {
        // Index 0 of cbSheet prints without a sheet, so each label gets its own page and its mark
        // sits at the template offset from the page corner.
        Child<QComboBox>(ADialog, "cbSheet")->setCurrentIndex(0);
        PressOK(ADialog);
    });
    ASSERT_TRUE(ok) << dialogs.Texts().join(';').toStdString();
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    const QList<QList<WordBox>> pages = PdfPageWords(jobs[0]);
    ASSERT_EQ(pages.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        const WordBox* mark = FindWord(pages[n - 1], QStringLiteral("Mark%1").arg(n));
        ASSERT_NE(mark, nullptr) << n;
        EXPECT_NEAR(mark->xMin, MarkX * PointsPerUnit, OneMm);
        EXPECT_NEAR(mark->yMax, MarkBaseline * PointsPerUnit, OneMm);
    }
    // The sheet in the printer was not used.
    EXPECT_EQ(next, 2);
}

TEST_F(PrintDialogTest, StartBeyondTheSheetAsksForANewSheetAndStartsAtOne)
{
    // Position 9 on a sheet of two.
    StoreChoices(QStringLiteral("STE x 2"), 9, QStringLiteral("STE x 2"), false);
    // Position 9 lies past the two positions of STE x 2, so the dialog warns and the label goes to
    // the first position.
    ASSERT_TRUE(Run(1, PressOK));
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("FEL. Sätt in ett nytt etikettark.")});
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1);
    const QList<WordBox> words = PdfPageWords(jobs[0]).value(0);
    const WordBox* mark = FindWord(words, QStringLiteral("Mark1"));
    ASSERT_NE(mark, nullptr);
    const std::optional<TLabelSheetRow> row = FindLabelSheet(dm, QStringLiteral("STE x 2"));
    // At position 1 the label's left edge is the sheet's XOffs.
    EXPECT_NEAR(mark->xMin, row->Sheet.XOffs * PointsPerCm + MarkX * PointsPerUnit, OneMm);
    EXPECT_EQ(next, 2);
}

struct BadSheetCase {
    const char* name;
    bool deleteRow; // else the row has no columns
    const char* message;
};

class BadSheetCases : public PrintDialogTest, public ::testing::WithParamInterface<BadSheetCase> {};

// A sheet row deleted by another workstation while the dialog was open, or
// one without columns: the message, the dialog stays open, nothing is
// printed as labels and the choices are not stored.
TEST_P(BadSheetCases, ReportsAndStaysOpen)
{
    const BadSheetCase& c = GetParam();
    ASSERT_TRUE(dm.tblLabels.Locate(QStringLiteral("Name"), {QStringLiteral("STE x 2")}));
    // The no_columns case breaks the row before the dialog opens; the vanished case deletes it
    // inside the step, after the dialog has loaded it.
    if (!c.deleteRow) {
        dm.tblLabels.Edit();
        dm.tblLabelsColCount->SetAsInteger(0);
        dm.tblLabels.Post();
    }
    StoreChoices(QStringLiteral("STE x 2"), 1, QStringLiteral("STE x 2"), false);
    // The settings file's bytes before the run, to show that a refused print stores nothing.
    const QByteArray before = [&] {
        QFile f(SettingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    bool stayedOpen = false;
    const bool ok = Run(2, [&](TfrmPrintDoc& ADialog) {
        if (c.deleteRow) {
            ASSERT_TRUE(dm.tblLabels.Locate(QStringLiteral("Name"), {QStringLiteral("STE x 2")}));
            dm.tblLabels.Delete();
        }
        PressOK(ADialog);
        // Checked right after the click, while the step still runs, because by then the dialog has
        // either closed with Accepted or stayed up.
        stayedOpen = ADialog.isVisible() || ADialog.result() != QDialog::Accepted;
    });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs.Texts(), QStringList{QLatin1String(c.message)});
    QFile after(SettingsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // Waits only three seconds, since no PDF should arrive at all.
    EXPECT_TRUE(cups->Take(1, 3000).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSheetCases,
                         ::testing::Values(BadSheetCase{"vanished", true, "Kan inte hitta etikettark."},
                                           BadSheetCase{"no_columns", false, "Ogiltigt etikettark."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintDialogTest, MissingPrinterIsReportedAndNothingPrints)
{
    const bool ok = Run(2, [](TfrmPrintDoc& ADialog) {
        // Index -1 clears the document printer's selection.
        Child<QComboBox>(ADialog, "cbDocPrinter")->setCurrentIndex(-1);
        PressOK(ADialog);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.Texts(), QStringList{QStringLiteral("Ingen skrivare för dokument angiven.")});
    // No choices were stored first, so the file's absence shows that nothing was written.
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(PrintDialogTest, PositionClickedButNeverPrintedOnOpensAtOne)
{
    // The position 5 is stored with an empty LastUsedSheet, so it counts as never printed on and
    // the dialog opens at 1.
    StoreChoices(QStringLiteral("STE x 2"), 5, QString(), false);
    Run(2, [](TfrmPrintDoc&) {});
    EXPECT_EQ(next, 1);
}

TEST_F(PrintDialogTest, WithoutLabelsTheLabelPartIsHiddenAndUnchecked)
{
    Run(0, [](TfrmPrintDoc& ADialog) {
        EXPECT_FALSE(Child<QCheckBox>(ADialog, "cbPrintLabel")->isChecked());
        EXPECT_FALSE(Child<QComboBox>(ADialog, "cbSheet")->isVisibleTo(&ADialog));
    }, false);
}

// A pixel counts as dark when its grey value is below 80 anywhere in the 3 x 3 block around the
// point.
bool Dark(const QImage& AImage, QPoint APoint)
{
    // Within a pixel of the point: lines are one pixel wide.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (qGray(AImage.pixel(APoint + QPoint(dx, dy))) < 80)
                return true;
    return false;
}

// Counts near-black pixels (grey below 40) in the area, its right and bottom edges included.
int BlackPixels(const QImage& AImage, const QRect& AArea)
{
    int count = 0;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y)
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            count += qGray(AImage.pixel(x, y)) < 40;
    return count;
}

// Used positions crossed, the first unused one numbered 1, and a click on
// a position makes it the first unused one.
TEST_F(PrintDialogTest, SheetPreviewShowsAndTakesTheFirstUnusedPosition)
{
    // Stored position 3 on 66x34x24: positions 1 and 2 are used, and 3 is the first unused one.
    StoreChoices(QStringLiteral("66x34x24"), 3, QStringLiteral("66x34x24"), false);
    Run(2, [](TfrmPrintDoc& ADialog) {
        auto* preview = Child<TPrintSheetPreview>(ADialog, "pbSheet");
        ASSERT_TRUE(preview->isVisibleTo(&ADialog));
        QImage image = preview->grab().toImage();
        // One clickable rectangle per position on the 24-position sheet.
        ASSERT_EQ(preview->ClickRects().size(), 24u);
        const QRect first = preview->ClickRects()[0];
        const QRect third = preview->ClickRects()[2];
        const QPoint quarter(first.width() / 4, first.height() / 4);
        // A quarter in from two top corners of position 1: both diagonals of its cross are dark.
        EXPECT_TRUE(Dark(image, first.topLeft() + quarter));
        EXPECT_TRUE(Dark(image, QPoint(first.right(), first.top()) + QPoint(-quarter.x(), quarter.y())));
        // The number's bold stroke in the middle; a used position has only
        // its cross there.
        const QRect middle(third.center() - QPoint(6, 8), QSize(12, 16));
        EXPECT_GT(BlackPixels(image, middle), 20);
        // Position 3 must not show both cross points: its number, not a cross, fills it.
        EXPECT_FALSE(Dark(image, third.topLeft() + quarter + QPoint(1, 3)) &&
                     Dark(image, QPoint(third.right(), third.top()) + QPoint(-quarter.x(), quarter.y())));

        const QRect fifth = preview->ClickRects()[4];
        // A click on position 5 makes it the first unused one, so positions 3 and 4 become
        // crossed.
        QTest::mouseClick(preview, Qt::LeftButton, {}, fifth.center());
        EXPECT_EQ(ADialog.NextLabelOnSheet(), 5);
        image = preview->grab().toImage();
        // Position 3, numbered before the click, is now crossed.
        EXPECT_TRUE(Dark(image, third.topLeft() + quarter));
        EXPECT_GT(BlackPixels(image, QRect(fifth.center() - QPoint(6, 8), QSize(12, 16))), 20);
    });
}

} // namespace
