// lnota doc print and lnota doc labels: a saved waybill printed by the built
// program on the queue of a private CUPS server: the chosen copy pages with
// copies, and one label per package on "STE x 2" from position 2, each on
// the sheet position the walk gives it, its bar codes scanning as the
// package identity and the postal code; clear failures for what is unknown.
#include "CliRun.h"
#include "CupsServer.h"
#include "IniFile.h"
#include "LabelSheetRows.h"
#include "PrintTestSupport.h"
#include "SavedDocFixtures.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <algorithm>

namespace {

// Written as the organisation number in SetUp; it is also the part of PackagePrefix after its
// leading "00".
constexpr char OrgNumber[] = "1234567890";
// The current serial 512340002 that SetUp stores, followed by one more digit; it also names the
// saved file.
constexpr char WaybillNumber[] = "5123400029";
// The organisation number and the five digits of the serial before the
// check digit, in front of each label's running number.
constexpr char PackagePrefix[] = "00123456789040002";
// Pages are rendered at this resolution for the bar-code reader, and ScanArea uses the same figure
// to turn points into pixels, so both must stay in step.
constexpr int ScanDpi = 300;

// Each test gets a data folder with a number series, an organisation number and one saved waybill
// whose two goods rows count 3 and 4 packages, the seven labels the label tests expect.
class VerbDocPrintTest : public SavedDocTest {
protected:
    void SetUp() override
    {
        SavedDocTest::SetUp();
        // One CUPS server serves all tests; without CUPS the test is skipped, and a server that
        // failed to start fails it with the server's own reason.
        cups = SharedCupsServer();
        if (!cups)
            GTEST_SKIP() << "CUPS is not installed (" << TCupsServer::Missing().toStdString()
                         << "); run scripts/setup.sh";
        ASSERT_TRUE(cups->Failure().isEmpty()) << cups->Failure().toStdString();
        // The last five digits of the current serial 512340002, "40002", follow "00" and the
        // organisation number in PackagePrefix, so these values and that constant must change
        // together.
        TIniFile lastnota(DataDir() + SysVarFiles::Lastnota);
        lastnota.BeginUpdate();
        lastnota.WriteString("Nummerserie", "Första", "512340000");
        lastnota.WriteString("Nummerserie", "Antal", "1000");
        lastnota.WriteString("Nummerserie", "Nuvarande", "512340002");
        lastnota.Write(SysVarKeys::OrganisationsnummerNummer, OrgNumber);
        lastnota.EndUpdate();
        QDir().mkpath(Folder(lndtWaybill));
        QFile file(WaybillFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The values go into an XML file, so the ampersand in the receiver's name is written
        // escaped and comes back as "Berg & Son".
        file.write(Version5File({{"edLNotaNr", WaybillNumber},
                                 {"edMotAdr1", "Berg &amp; Son"},
                                 {"edMotPostnummer", "702 27"},
                                 {"edMotOrt", "Örebro"},
                                 {"edC1R1", "Pall"},
                                 {"edC2R1", "3"},
                                 {"edC6R1", "12"},
                                 {"edC1R2", "Kartong"},
                                 {"edC2R2", "4"},
                                 {"edC6R2", "20"}}));
    }

    // The saved waybill is named by its number with ".xml" in the waybill folder.
    QString WaybillFile() const { return Folder(lndtWaybill) + QLatin1String(WaybillNumber) + ".xml"; }
    QString Queue() const { return QLatin1String(TCupsServer::Queue); }

    TCupsServer* cups = nullptr;
};

TEST_F(VerbDocPrintTest, ChosenCopyPagesWithCopiesCarryTheirOwnCopyTexts)
{
    const TRun run = RunLnota({"doc", "print", WaybillFile(), "--printer", Queue(), "--pages", "1,3",
                               "--copies", "2", "--data", DataDir()});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // Waits for one job on the test queue and returns the PDFs it got.
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    // Pages 1 and 3 with two copies each make four pages.
    EXPECT_EQ(PdfPageCount(jobs[0]), 4);
    const QSizeF a4 = PdfPageSize(jobs[0]);
    // A4 is about 595 x 842 points.
    EXPECT_NEAR(a4.width(), 595, 1);
    EXPECT_NEAR(a4.height(), 842, 1);
    const QList<QList<WordBox>> pages = PdfPageWords(jobs[0]);
    ASSERT_EQ(pages.size(), 4);
    // The transport instruction and the receiver's copy with its receipt,
    // as whole sets.
    const char* copyText[] = {"instruktion", "Kvittens", "instruktion", "Kvittens"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(FindWord(pages[i], QLatin1String(copyText[i])), nullptr) << "page " << i + 1;
        // i ^ 1 swaps 0 with 1 and 2 with 3, so each page is checked for the copy text of the
        // other page of its pair, which must be absent.
        EXPECT_EQ(FindWord(pages[i], QLatin1String(copyText[i ^ 1])), nullptr) << "page " << i + 1;
        EXPECT_NE(FindWord(pages[i], QStringLiteral("Kartong")), nullptr) << "page " << i + 1;
        EXPECT_NE(FindWord(pages[i], QStringLiteral("Berg")), nullptr) << "page " << i + 1;
        EXPECT_NE(FindWord(pages[i], QLatin1String(WaybillNumber)), nullptr) << "page " << i + 1;
    }
}

// The bar codes zbarimg finds in a part of a page, sorted.
QStringList ScanArea(const QImage& APage, const QRectF& AAreaPt)
{
    // A point is 1/72 inch, so at 300 dpi one point is about 4.17 pixels; the area is clipped to
    // the image so a label touching the page edge is still scanned.
    const double scale = ScanDpi / 72.0;
    const QRect pixels = QRectF(AAreaPt.topLeft() * scale, AAreaPt.size() * scale).toRect().intersected(APage.rect());
    // The reader's output is one value per line; empty lines are dropped and the list is sorted so
    // the order the codes were found in does not matter.
    QStringList found = QString::fromLatin1(ScanBarCodes(APage.copy(pixels))).split(u'\n', Qt::SkipEmptyParts);
    found.sort();
    return found;
}

TEST_F(VerbDocPrintTest, LabelsOfEveryPackageOnTheSheetFromPosition2)
{
    const TRun run = RunLnota({"doc", "labels", WaybillFile(), "--printer", Queue(), "--template", "Label100152STE",
                               "--sheet", "STE x 2", "--start", "2", "--data", DataDir()});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    // Seven labels from position 2 of a two-position sheet fill position 2 on the first sheet and
    // both positions on three more, so the last sheet is full and the next free position wraps to
    // 1.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("next free position on the sheet: 1"))) << run.Out.toStdString();
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    // Label 1 on position 2 of the first sheet, then two per sheet.
    ASSERT_EQ(PdfPageCount(jobs[0]), 4);
    const QList<QList<WordBox>> pages = PdfPageWords(jobs[0]);
    ASSERT_EQ(pages.size(), 4);

    const std::optional<TLabelSheetRow> row = FindLabelSheet(dm, QStringLiteral("STE x 2"));
    ASSERT_TRUE(row);
    const TLabelSheet& sheet = row->Sheet;
    // Page index from 0 and column for labels 1 to 7; every label sits in row 1, as the
    // LabelTop(1) below assumes.
    const QList<QPair<int, int>> places = {{0, 2}, {1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
    std::vector<QImage> images;
    for (int page = 1; page <= 4; ++page)
        images.push_back(RenderPdfPage(jobs[0], page, ScanDpi));
    for (int n = 1; n <= 7; ++n) {
        const auto [page, col] = places[n - 1];
        // The sheet geometry is in centimetres; multiplying by PointsPerCm gives the label's
        // top-left corner in the points pdftotext reports.
        const QPointF corner(sheet.LabelLeft(col) * PointsPerCm, sheet.LabelTop(1) * PointsPerCm);
        // The label's first text, "Från" at 10, 18 in the template, where
        // the geometry puts the label.
        const WordBox* first = nullptr;
        for (const WordBox& word : pages[page])
            if (word.text == QStringLiteral("Från") && std::abs(word.xMin - corner.x() - 7.5) < 10)
                first = &word;
        ASSERT_NE(first, nullptr) << "label " << n;
        // The tolerance is one millimetre, PointsPerCm / 10, about 2.83 points.
        EXPECT_NEAR(first->xMin, corner.x() + 10 * 0.75, PointsPerCm / 10) << "label " << n;
        EXPECT_NEAR(first->yMax, corner.y() + 18 * 0.75, PointsPerCm / 10) << "label " << n;

        const QRectF label(corner, QSizeF(sheet.Width * PointsPerCm, sheet.Height * PointsPerCm));
        // The package identity is the prefix and the label's number padded to three digits, so
        // label 7 is "00123456789040002007".
        const QString id = QStringLiteral("%1%2").arg(QLatin1String(PackagePrefix)).arg(n, 3, 10, QLatin1Char('0'));
        // The second code ends in the receiver's postal code 702 27 without its blank.
        QStringList expected = {id, QStringLiteral("42070227")};
        expected.sort();
        // contains is used, so further codes found in the label's rectangle do not fail the test.
        const QStringList scanned = ScanArea(images[size_t(page)], label);
        for (const QString& value : expected)
            EXPECT_TRUE(scanned.contains(value)) << "label " << n << ": " << scanned.join(',').toStdString();
    }
}

TEST_F(VerbDocPrintTest, WithoutSheetEachLabelHasAPageOfItsOwn)
{
    const TRun run = RunLnota({"doc", "labels", WaybillFile(), "--printer", Queue(), "--template",
                               "Label130100E", "--data", DataDir()});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();
    const QList<QByteArray> jobs = cups->Take(1);
    ASSERT_EQ(jobs.size(), 1) << cups->Log().toStdString();
    // Without --sheet each of the seven packages gets a page of its own.
    EXPECT_EQ(PdfPageCount(jobs[0]), 7);
}

// One command that must fail: name becomes the suffix of the instantiated test's name, status is
// the exit status expected and message a text that must occur in the error output.
struct FailureCase {
    const char* name;
    QStringList args; // after "doc"; FILE and QUEUE stand for the waybill and the test queue
    int status;
    const char* message;
};

class VerbDocPrintFailures : public VerbDocPrintTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VerbDocPrintFailures, ExitNonZeroWithAClearMessage)
{
    QStringList args = {"doc"};
    for (const QString& arg : GetParam().args)
        args.append(arg == "FILE" ? WaybillFile() : arg == "QUEUE" ? Queue() : arg);
    args << "--data" << DataDir();
    const TRun run = RunLnota(args);
    EXPECT_EQ(run.Status, GetParam().status) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String(GetParam().message))) << run.Err.toStdString();
    // The queue is given a bounded wait and must receive no job, so a failing command prints
    // nothing.
    EXPECT_TRUE(cups->Take(1, 2000).isEmpty());
}

// A copy count of 100 is the only case that must exit with status 2; the unknown file, printer,
// page, template, sheet and label printer all exit with 1.
INSTANTIATE_TEST_SUITE_P(
    Unknown, VerbDocPrintFailures,
    ::testing::Values(
        FailureCase{"file", {"print", "/nonexistent/x.xml", "--printer", "QUEUE"}, 1, "cannot find the file"},
        FailureCase{"printer", {"print", "FILE", "--printer", "no-such-queue"}, 1, "no-such-queue"},
        FailureCase{"page", {"print", "FILE", "--printer", "QUEUE", "--pages", "5"}, 1, "is no page"},
        FailureCase{"copies", {"print", "FILE", "--printer", "QUEUE", "--copies", "100"}, 2, "--copies"},
        FailureCase{"template", {"labels", "FILE", "--printer", "QUEUE", "--template", "Label1x1"}, 1,
                    "no label template \"Label1x1\""},
        FailureCase{"sheet", {"labels", "FILE", "--printer", "QUEUE", "--template", "Label100152STE", "--sheet", "A5"},
                    1, "no label sheet \"A5\""},
        FailureCase{"label_printer", {"labels", "FILE", "--printer", "gone", "--template", "Label100152STE"}, 1,
                    "\"gone\""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
