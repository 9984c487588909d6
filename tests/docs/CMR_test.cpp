// The CMR note as a form: charges totals with halfway values to the even
// neighbour, numbers of notes saved within one second, the index row, the
// register dialogs filled from its fields, and its five PDF copies.

#include "CMRTestSupport.h"
#include "DocTestSupport.h"
#include "LNotaDocCMR.h"
#include "LNotaResources.h"
#include "PdfTestSupport.h"
#include "QvGDIManager.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// The fixed instant the stopped note reads as its clock. Note numbers are "CMR" followed by the
// instant to the second, as the expected lists below show, so they are predictable.
const QDateTime Moment(QDate(2026, 3, 14), QTime(10, 25, 7));

// The note with its clock stopped at Moment.
class TStoppedCMR : public TLNotaDocCMR {
public:
    using TLNotaDocCMR::TLNotaDocCMR;

protected:
    QDateTime Now() const override { return Moment; }
};

// Swedish locale, so that charges with a decimal comma such as "100,50" are numbers. The workbook
// is copied and the sender settings are written in one update before the note is built and shown,
// so the first form carries that sender. TearDown restores the system locale for later tests.
class CMRTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
        LNotaInitResources();
        ProgDocPath = ProgDataPath;
        CopySuppliedWorkbook(FDir.path());
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        sysVar.BeginUpdate();
        sysVar.Write(SysVarKeys::SenderName, "Quorvel Frakt AB");
        sysVar.Write(SysVarKeys::SenderAddress, "Hamnvägen 1");
        sysVar.Write(SysVarKeys::SenderZip, "702 27");
        sysVar.Write(SysVarKeys::SenderCity, "Örebro");
        sysVar.Write(SysVarKeys::SenderCountry, "Sverige");
        sysVar.EndUpdate();
        note = std::make_unique<TStoppedCMR>(surface.get());
        note->Show();
        ShowSurface();
    }
    void TearDown() override
    {
        note.reset();
        ProgDocPath.clear();
        QLocale::setDefault(QLocale::system());
        DocTest::TearDown();
    }

    // Fills the four fields prefix1 to prefix4. value(i) gives an empty string past the end of the
    // list, so fields left over from an earlier case are cleared. The ASSERT only returns from
    // this helper.
    void SetCharges(const char* APrefix, const QStringList& AValues)
    {
        for (int i = 0; i < 4; ++i) {
            auto* edit = surface->findChild<QLineEdit*>(QStringLiteral("%1%2").arg(QLatin1String(APrefix)).arg(i + 1));
            ASSERT_NE(edit, nullptr);
            edit->setText(AValues.value(i));
        }
    }
    QString CMRFolder() const { return ProgDataPath + "CMR/"; }

    std::unique_ptr<TLNotaDocCMR> note;
};

// Totals are rounded to whole numbers, with halves going to the even neighbour. For example,
// 100,50 + 49,60 = 150,10 gives 150; 150,5 gives 150 and 151,5 gives 152; 0,15 + 0,35 + 0,3 + 0,7
// = 1,5 gives 2; and -2,5 gives -2. Text that is not a number adds nothing, so 12 + 3,4 = 15,4
// gives 15.
TEST_F(CMRTest, ChargesAddUpToWholeNumbersWithHalvesToTheEvenNeighbour)
{
    const struct {
        QStringList Charges;
        QString Total;
    } cases[] = {
        {{"100,50", "49,60"}, "150"},
        {{"150,5"}, "150"},
        {{"151,5"}, "152"},
        {{"75,25", "75,25"}, "150"},  // exactly half, also when summed
        {{"0,15", "0,35", "0,3", "0,7"}, "2"}, // 1,5: an odd whole goes up
        {{"100,49"}, "100"},
        {{"inget", "12", "", "3,4"}, "15"}, // what is no number counts nothing
        {{"-2,5"}, "-2"},
        {{}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Charges.join(" + ").toStdString());
        SetCharges("edChargSend", c.Charges);
        // The consignee side gets only the first charge, so it stays defined in every case; it is
        // checked once after the loop.
        SetCharges("edChargCons", {c.Charges.value(0)});
        // Leaving a charge field recomputes the totals.
        Edit("edChargSend1")->setFocus(Qt::OtherFocusReason);
        Edit("edNum1234")->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(DrawingText(*surface, "lblChargeSend"), c.Total);
    }
    Type("edChargCons1", "7,5");
    Edit("edNum1234")->setFocus(Qt::OtherFocusReason);
    // 7,5 lies halfway between 7 and 8 and goes to 8, the even one.
    EXPECT_EQ(DrawingText(*surface, "lblChargeCons"), "8");
}

TEST_F(CMRTest, TotalsFollowTheNoteShownNotTheOneBefore)
{
    Type("edChargSend1", "100,50");
    Type("edChargSend2", "49,60");
    Edit("edNum1234")->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(DrawingText(*surface, "lblChargeSend"), "150");
    const QString file = ProgDataPath + "CMR/saved.xml";
    // Saved under the CMR folder, whose file is then loaded back into a new form.
    note->SaveToFile(file, true);

    note->NewDoc();
    // NewDoc resets the total, and loading recomputes it from the loaded charges, so it does not
    // keep the previous form's value.
    EXPECT_EQ(DrawingText(*surface, "lblChargeSend"), "0");
    note->LoadFromFile(file, true);
    EXPECT_EQ(DrawingText(*surface, "lblChargeSend"), "150");
}

// A file is planted for the second after Moment and is missing from the index. The first note
// takes Moment's second. The second finds that file and moves on to the next free second, two
// after Moment, and the third note takes the one after that. The planted file stays untouched, so
// there are four xml files.
TEST_F(CMRTest, NotesSavedWithinOneSecondKeepNumbersAndFilesOfTheirOwn)
{
    // A file of this second that the index does not know, say from a
    // workstation that failed before writing its index row.
    WriteFile(CMRFolder() + "CMR20260314102508.xml", "from elsewhere");

    QStringList receivers;
    for (const char* receiver : {"Åkesson Bygg AB", "Berg & Son", "Café Müller"}) {
        Type("ConsigneeAddr1", QString::fromUtf8(receiver));
        Edit("ConsigneeAddr3")->setText("972 31 Luleå");
        note->Save();
        receivers << QString::fromUtf8(receiver) + "/972 31 Luleå";
    }
    const QStringList expected{"CMR20260314102507", "CMR20260314102509", "CMR20260314102510"};
    EXPECT_EQ(Column(dm.tblCMR, "Number"), expected);
    EXPECT_EQ(Column(dm.tblCMR, "Filename"),
              QStringList({expected[0] + ".xml", expected[1] + ".xml", expected[2] + ".xml"}));
    EXPECT_EQ(Column(dm.tblCMR, "Name"), receivers);
    // The saved XML holds the name with '&' written as "&amp;", so "Berg & Son" is found only in
    // escaped form.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ReadFile(CMRFolder() + expected[i] + ".xml").contains(receivers[i].section('/', 0, 0).toUtf8()
                                                                            .replace("&", "&amp;")))
            << expected[i].toStdString();
    EXPECT_EQ(ReadFile(CMRFolder() + "CMR20260314102508.xml"), "from elsewhere");
    EXPECT_EQ(QDir(CMRFolder()).entryList({"*.xml"}, QDir::Files).size(), 4);
    // Saving starts a new note with the user's company as sender.
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "");
    EXPECT_EQ(Edit("SenderAddr1")->text(), "Quorvel Frakt AB");
    EXPECT_EQ(Edit("SenderAddr3")->text(), "702 27 Örebro");
    EXPECT_EQ(Edit("SenderAddr4")->text(), "Sverige");
}

TEST_F(CMRTest, SaveButtonsFillTheRegisterDialogsFromTheNote)
{
    Edit("ConsigneeAddr1")->setText("Café Müller");
    Edit("ConsigneeAddr2")->setText("Königstraße 5");
    Edit("ConsigneeAddr3")->setText("D-20095 Hamburg");
    Edit("ConsigneeAddr4")->setText("Deutschland");
    Edit("PlaceDel1")->setText("Hamburg Hafen");
    Edit("Note1")->setText("Ring vid ankomst");
    Edit("Note2")->setText("Port 4");
    modal.Then([](QDialog& d) {
        EXPECT_EQ(EditText(d, "Name"), "Café Müller");
        EXPECT_EQ(EditText(d, "Address"), "Königstraße 5");
        EXPECT_EQ(EditText(d, "Zip"), "D-20095");
        EXPECT_EQ(EditText(d, "City"), "Hamburg");
        EXPECT_EQ(EditText(d, "Country"), "Deutschland");
        EXPECT_EQ(EditText(d, "DestCity"), "Hamburg Hafen");
        EXPECT_EQ(EditText(d, "DeliveryNotes1"), "Ring vid ankomst");
        EXPECT_EQ(EditText(d, "DeliveryNotes2"), "Port 4");
        PressOk(d);
    });
    Control<QPushButton>("btnSaveReceiver")->click();
    EXPECT_EQ(Column(dm.tblReceivers, "City"), QStringList{"Hamburg"});

    modal.Then([](QDialog& d) {
        EXPECT_EQ(EditText(d, "Name"), "Quorvel Frakt AB");
        EXPECT_EQ(EditText(d, "Address"), "Hamnvägen 1");
        EXPECT_EQ(EditText(d, "Zip"), "702 27");
        EXPECT_EQ(EditText(d, "City"), "Örebro");
        EXPECT_EQ(EditText(d, "Country"), "Sverige");
        PressOk(d);
    });
    Control<QPushButton>("btnSaveSender")->click();
    EXPECT_EQ(Column(dm.tblSenders, "Name"), QStringList{"Quorvel Frakt AB"});

    // Known already: asked first, and Cancel opens nothing.
    dialogs.AddAnswer(QMessageBox::Cancel);
    Control<QPushButton>("btnSaveSender")->click();
    EXPECT_EQ(modal.Shown(), 2);
    EXPECT_TRUE(dialogs.Texts().last().startsWith("Avsändaren finns redan: Quorvel Frakt AB/Örebro"));
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(CMRTest, EachCopyIsAPdfPageWithItsNamesInBothLanguages)
{
    Edit("ConsigneeAddr1")->setText("Åkesson Bygg AB");
    const QStringList names1 = note->PageNames();
    const QStringList names2 = note->PageNamesLine2();
    ASSERT_EQ(names1.size(), 5);
    std::vector<std::unique_ptr<QBuffer>> pages;
    note->SaveToStreamPDF(pages);
    ASSERT_EQ(pages.size(), 5u);
    for (int copy = 0; copy < 5; ++copy) {
        SCOPED_TRACE(copy + 1);
        const QString text = PdfToText(pages[size_t(copy)]->data());
        EXPECT_TRUE(text.contains(names1[copy])) << text.toStdString();
        EXPECT_TRUE(text.contains(names2[copy])) << text.toStdString();
        EXPECT_TRUE(text.contains("Åkesson Bygg AB"));
    }
    // The screen shows the first copy again.
    EXPECT_EQ(DrawingText(*surface, "lblPageNameR1"), names1[0]);

    // A printed copy carries its names and the field texts.
    TQvGDIManager printed;
    // Page index 2 is the third copy, so the number label must read "3.".
    note->HandleGetPrintPage(nullptr, QString(), &printed, 2);
    const auto printedText = [&printed](const char* AId) {
        auto* text = dynamic_cast<TQvGDITextObject*>(printed.Find(QLatin1String(AId)));
        return text ? text->FindText()->FText->GetAsString() : QString();
    };
    EXPECT_EQ(printedText("lblPageNo"), "3.");
    EXPECT_EQ(printedText("lblPageNameR1"), names1[2]);
    EXPECT_EQ(printedText("lblPageNameR2"), names2[2]);
}

TEST_F(CMRTest, LabelsCountThePackagesAndWeighTheGoods)
{
    // Only whole counts add up: 3 + 4 = 7, and "2,5" adds nothing. The weights add up to 12,5 +
    // 0,25 = 12,75, and "x" adds nothing.
    Edit("edC2R1")->setText("3");
    Edit("edC2R2")->setText("2,5");
    Edit("edC2R6")->setText("4");
    Edit("edC6R1")->setText("12,5");
    Edit("edC6R3")->setText("x");
    Edit("edC6R6")->setText("0,25");
    EXPECT_EQ(note->LabelCount(), 7);
    EXPECT_DOUBLE_EQ(note->CalcWeight(), 12.75);
}

} // namespace
