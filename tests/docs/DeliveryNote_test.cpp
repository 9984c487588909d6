// The delivery note driven through its live controls: from a fresh
// installation to a saved file with its index row, read-only loading and
// "Redigera", templates, PDF pages, the receiver save button, and numbers
// that cannot name a file.

#include "DocTestSupport.h"
#include "ItemGroupMembers.h"
#include "LNotaDocDeliveryNote.h"
#include "LNotaError.h"
#include "ImageAgreement.h"
#include "PdfTestSupport.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "PropsReceiver.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QBuffer>
#include <QProcess>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Two receivers share a name and differ only by city, so the seek list must filter on city as
// well. The group holds all three items, including one with zero items and no mark. lulea and
// group keep their row ids for the picks.
class DeliveryNoteTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        sysVar.BeginUpdate();
        sysVar.Write(SysVarKeys::SenderName, "Quorvel Frakt AB");
        sysVar.Write(SysVarKeys::SenderAddress, "Hamnvägen 1");
        sysVar.Write(SysVarKeys::SenderZip, "702 27");
        sysVar.Write(SysVarKeys::SenderCity, "Örebro");
        sysVar.Write(SysVarKeys::SenderPhone, "019-10 20 30");
        sysVar.Write(SysVarKeys::SenderFax, "019-10 20 31");
        sysVar.Write(SysVarKeys::SenderEMail, "frakt@quorvel.se");
        sysVar.EndUpdate();

        lulea = AddRow(dm.tblReceivers, {{"Name", "Åkesson Bygg AB"}, {"Address", "Storgatan 5"},
                                         {"Zip", "972 31"}, {"City", "Luleå"}});
        AddRow(dm.tblReceivers, {{"Name", "Åkesson Bygg AB"}, {"Address", "Verkstadsvägen 2"},
                                 {"Zip", "702 10"}, {"City", "Örebro"}});
        AddRow(dm.tblReceivers, {{"Name", "Berg & Son"}, {"Address", "Hamngatan 12"}, {"Zip", "652 24"},
                                 {"City", "Karlstad"}});
        const int planks = AddRow(dm.tblItems, {{"PackingMark", "LT-1"}, {"Items", 2}, {"ItemType", "Plank ädelträ"}});
        const int nails = AddRow(dm.tblItems, {{"PackingMark", "LT-2"}, {"Items", 5}, {"ItemType", "Spik"}});
        const int glue = AddRow(dm.tblItems, {{"PackingMark", ""}, {"Items", 0}, {"ItemType", "Lim"}});
        group = AddRow(dm.tblItemGroups, {{"Name", "Byggsats"}, {"Items", EncodeGroupMembers({planks, nails, glue})}});

        note = std::make_unique<TLNotaDocDeliveryNote>(surface.get());
        note->Show();
        ShowSurface();
    }
    void TearDown() override
    {
        note.reset();
        DocTest::TearDown();
    }

    // NumberCurrent in the user document settings, the number the next new form will take.
    int Counter() const { return TIniFile(ProgDataPath + SysVarFiles::UserDoc).Read(SysVarKeys::NumberCurrent); }
    QString Number() const { return DrawingText(*surface, "lblNummer"); }
    // The date field is filled with today's date in the short format of the current locale.
    QString Today() const { return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat); }
    QString Eget(const QString& AName) const { return DataDir() + "Eget/" + AName; }

    // The receiver in Luleå picked from the seek list by name and city.
    void PickReceiver()
    {
        Type("edMotAdr1", "åkes");
        ASSERT_TRUE(note->SeekList()->isVisible());
        EXPECT_EQ(note->SeekList()->Rows().VisibleCount(), 2);
        TypeKeys(Edit("edMotAdr1"), "/lul");
        ASSERT_EQ(VisibleTags(*note->SeekList()), QList<int>{lulea});
        QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Down);
        QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Return);
    }

    // The goods group into the first rows from the description cell.
    void PickGroup()
    {
        Edit("edC4R1")->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(note->GoodsList()->isVisible());
        PickRow(*note->GoodsList(), -group);
    }

    int lulea = 0;
    int group = 0;
    std::unique_ptr<TLNotaDocDeliveryNote> note;
};

// A fresh form shows 1000 while the counter already holds 1001, and DocNumber, 1001, names the
// file. The index row keeps the shown number with the file name. The group fills rows 1 to 3, with
// the zero count left empty, and the label count is 2 + 5 = 7.
TEST_F(DeliveryNoteTest, AFreshFormIsTypedPickedAndSaved)
{
    // A fresh installation shows 1000 and keeps 1001 for the next one.
    EXPECT_EQ(Number(), "1000");
    EXPECT_EQ(Counter(), 1001);
    EXPECT_EQ(note->DocNumber(), "1001");
    EXPECT_EQ(DrawingText(*surface, "lblFtgLogo"), "Quorvel Frakt AB");
    EXPECT_EQ(DrawingText(*surface, "lblFtgAdr1"), "Quorvel Frakt AB");
    EXPECT_EQ(DrawingText(*surface, "lblFtgAdr3"), "702 27  Örebro");
    EXPECT_EQ(DrawingText(*surface, "lblFtgEPost"), "frakt@quorvel.se");
    EXPECT_EQ(Edit("edDatum")->text(), Today());
    EXPECT_FALSE(Control<QPushButton>("btnEditDoc")->isVisible());

    PickReceiver();
    EXPECT_FALSE(note->SeekList()->isVisible());
    EXPECT_EQ(Edit("edMotAdr1")->text(), "Åkesson Bygg AB");
    EXPECT_EQ(Edit("edMotAdr2")->text(), "Storgatan 5");
    EXPECT_EQ(Edit("edMotPostnummer")->text(), "972 31");
    EXPECT_EQ(Edit("edMotOrt")->text(), "Luleå");
    EXPECT_EQ(Edit("edBuyer")->text(), "Åkesson Bygg AB");
    EXPECT_EQ(Edit("edBestAdr1")->text(), "Storgatan 5");
    EXPECT_EQ(Edit("edBestPostnr")->text(), "972 31");
    EXPECT_EQ(Edit("edBestOrt")->text(), "Luleå");

    PickGroup();
    EXPECT_EQ(Edit("edC4R1")->text(), "Plank ädelträ");
    EXPECT_EQ(Edit("edC1R1")->text(), "LT-1");
    EXPECT_EQ(Edit("edC2R1")->text(), "2");
    EXPECT_EQ(Edit("edC4R2")->text(), "Spik");
    EXPECT_EQ(Edit("edC4R3")->text(), "Lim");
    EXPECT_EQ(Edit("edC2R3")->text(), ""); // no zero counts
    EXPECT_TRUE(Edit("edC4R4")->hasFocus());
    EXPECT_EQ(note->LabelCount(), 7);

    Type("edERef", "Märta Öberg");
    Type("Nummer", "Order 77/ÅÄÖ");
    note->Save();

    const QString file = Eget("1001.xml");
    ASSERT_TRUE(QFileInfo(file).isFile());
    const QString saved = QString::fromUtf8(ReadFile(file));
    EXPECT_TRUE(saved.contains("docType=\"deliveryNote\""));
    EXPECT_TRUE(saved.contains("<edERef type=\"edit\">Märta Öberg</edERef>"));
    // The second row's count is saved with its column number, which confirms that the group's
    // counts reached the file.
    EXPECT_TRUE(saved.contains("<edC2R2 type=\"numedit\" col=\"2\">5</edC2R2>"));
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Number"), QStringList{"1000"});
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Filename"), QStringList{"1001.xml"});
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Name"), QStringList{"Åkesson Bygg AB/Storgatan 5"});

    // The next form is empty and shows the next number.
    EXPECT_EQ(Number(), "1001");
    EXPECT_EQ(Counter(), 1002);
    EXPECT_EQ(Edit("edERef")->text(), "");
}

// The note files are 1001.xml with number 1000 and 1002.xml with number 1001, plus a copy that no
// index row names. A read-only load shows the number of the index row holding its file name, or
// nothing without one. It makes the fields read-only without focus and hides the receiver
// controls.
TEST_F(DeliveryNoteTest, AReadOnlyLoadShowsItsIndexNumberAndRedigeraGivesANewOne)
{
    Type("edERef", "Märta Öberg");
    note->Save(); // 1001.xml with number 1000
    Type("edERef", "Nils Åberg");
    note->Save(); // 1002.xml with number 1001
    WriteFile(Eget("utan index.xml"), ReadFile(Eget("1001.xml")));
    const int counter = Counter();

    note->LoadFromFile(Eget("1001.xml"), true);
    EXPECT_TRUE(note->ReadOnly());
    EXPECT_EQ(Number(), "1000");
    EXPECT_EQ(Edit("edERef")->text(), "Märta Öberg");
    EXPECT_TRUE(Edit("edERef")->isReadOnly());
    EXPECT_EQ(Edit("edERef")->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Control<QPushButton>("btnEditDoc")->isVisible());
    EXPECT_FALSE(Control<QPushButton>("btnSaveReceiver")->isVisible());
    EXPECT_FALSE(surface->SVG()->Find("rectReceiver")->Visible());

    note->LoadFromFile(Eget("1002.xml"), true);
    EXPECT_EQ(Number(), "1001");
    note->LoadFromFile(Eget("utan index.xml"), true);
    EXPECT_EQ(Number(), "");

    // "Redigera" makes it a new delivery note with a number of its own.
    const int before = Counter();
    // Each of the three loads starts from a new form, and each new form takes a number, so the
    // counter is 3 higher.
    EXPECT_EQ(before, counter + 3); // every load starts from a new form
    // "Redigera" turns the loaded note into a new editable one. It keeps the field texts, takes
    // the counter's value as its number and advances the counter by one.
    Control<QPushButton>("btnEditDoc")->click();
    EXPECT_FALSE(note->ReadOnly());
    EXPECT_EQ(Number(), QString::number(before));
    EXPECT_EQ(Counter(), before + 1);
    EXPECT_EQ(Edit("edERef")->text(), "Märta Öberg");
    EXPECT_FALSE(Control<QPushButton>("btnEditDoc")->isVisible());
    EXPECT_TRUE(surface->SVG()->Find("rectReceiver")->Visible());
}

TEST_F(DeliveryNoteTest, ATemplateIsSavedWithoutNumberAndLoadsAsANewNote)
{
    PickReceiver();
    Type("edVRef", "Åsa Ek");
    QString asked;
    // Called with the Eget folder path; the returned full file name is where the template is
    // written. OnFillTemplates must run once after the save.
    note->OnAskTemplateName = [&](const QString& APath) {
        asked = APath;
        return APath + "Stamkund Luleå.tpl";
    };
    int refreshed = 0;
    note->OnFillTemplates = [&](TLNotaDoc*) { ++refreshed; };
    Control<QPushButton>("btnSaveTemplate")->click();
    EXPECT_EQ(asked, Eget(""));
    EXPECT_EQ(refreshed, 1);
    const QString file = Eget("Stamkund Luleå.tpl");
    ASSERT_TRUE(QFileInfo(file).isFile());

    note->NewDoc();
    EXPECT_EQ(Edit("edVRef")->text(), "");
    const int before = Counter();
    // Loaded with false, so the note stays editable. The load's new form takes number before, the
    // template then gets before + 1, and the counter ends at before + 2. The date is today's, not
    // the template's.
    note->LoadFromFile(file, false);
    EXPECT_FALSE(note->ReadOnly());
    EXPECT_EQ(Edit("edVRef")->text(), "Åsa Ek");
    EXPECT_EQ(Edit("edBestOrt")->text(), "Luleå");
    EXPECT_EQ(Edit("edDatum")->text(), Today());
    // A form of its own: the number after the one the load's new form showed.
    EXPECT_EQ(Number(), QString::number(before + 1));
    EXPECT_EQ(Counter(), before + 2);
}

TEST_F(DeliveryNoteTest, PdfPagesShowTheTypedTextsAndTheNumber)
{
    Type("edERef", "Märta Öberg");
    Type("edC4R1", "Kärl ådra");
    Type("edC2R1", "12");
    // Focus leaves the count cell so it is formatted before the export.
    Control<QPushButton>("btnSaveGoods")->setFocus(); // leaving the cell formats it

    const QString file = DataDir() + "page.pdf";
    note->SaveToFilePDF(file);
    EXPECT_FALSE(note->ReadOnly());
    const QByteArray pdf = ReadFile(file);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    // qpdf's check of the file must pass with exit code 0; its output is shown otherwise.
    const ToolResult check = QpdfCheck(pdf);
    EXPECT_EQ(check.exitCode, 0) << check.out.constData() << check.err.constData();
    const QString text = PdfToText(pdf);
    for (const QString& expected : QStringList{"Märta Öberg", "Kärl ådra", "1000", "Quorvel Frakt AB", "FÖLJESEDEL"})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Buttons are no part of the page.
    EXPECT_FALSE(text.contains("Spara"));

    std::vector<std::unique_ptr<QBuffer>> streams;
    note->SaveToStreamPDF(streams);
    ASSERT_EQ(streams.size(), 1u);
    // The single stream is left positioned at its end after writing.
    EXPECT_EQ(streams[0]->pos(), streams[0]->size());
    EXPECT_TRUE(streams[0]->data().startsWith("%PDF-"));

    // A page that cannot be written leaves the form as it was.
    FailDevice full(100);
    full.open(QIODevice::WriteOnly);
    EXPECT_ANY_THROW(note->SaveToStreamPDF(full, 0));
    EXPECT_FALSE(note->ReadOnly());
    EXPECT_TRUE(Control<QPushButton>("btnSaveTemplate")->isVisible());
    note->Save();
    note->LoadFromFile(Eget("1001.xml"), true);
    EXPECT_ANY_THROW(note->SaveToStreamPDF(full, 0));
    EXPECT_TRUE(note->ReadOnly());
}

TEST_F(DeliveryNoteTest, ThePdfPageLooksLikeThePrintedPage)
{
    PickReceiver();
    PickGroup();
    Type("edERef", "Märta Öberg");
    Type("Nummer", "Order 77/ÅÄÖ");
    Control<QPushButton>("btnSaveGoods")->setFocus();

    QBuffer pdf;
    pdf.open(QIODevice::ReadWrite);
    note->SaveToStreamPDF(pdf, 0);
    // The exported PDF page is rasterised so that it can be compared with the print page painted
    // by the program's own painter.
    const QImage page = RasterPage(pdf.data());
    ASSERT_FALSE(page.isNull());

    // The page as the print dialog gets it, painted at 96 dpi.
    TQvGDIManager printed;
    note->HandleGetPrintPage(nullptr, QString(), &printed, 0);
    QImage paper(page.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        TQvGDIFmx gdi(&paper);
        // An identity matrix and the view box's size draw one drawing unit per image pixel,
        // matching the raster of the PDF page.
        gdi.FMatrixDrawing->Identity();
        TQvGDIPaintObjects painter(&gdi);
        // The drawing's own size: one unit is one pixel, as in the PDF.
        const TQvGDIValueRect& size = *printed.RootSVG()->FViewBox;
        painter.Paint(0, 0, size.FWidth->GetAsFloat(), size.FHeight->GetAsFloat(), &printed, true, false);
    }
    // Edges a pixel apart are shaded differently by the two rasterisers and
    // the PDF reader draws Helvetica where the painter draws its metric
    // twin; everything else must agree.
    const double agreeing = InkAgreement(page, paper, 24, 1);
    // Adds the measured share to the test report, and the printf shows it in the console.
    RecordProperty("ink_agreement", QString::number(agreeing).toStdString());
    std::printf("PDF page and printed page agree on %.1f %% of their ink\n", 100 * agreeing);
    EXPECT_GE(agreeing, 0.95);
}

// Receivers are compared by name and city. For a known receiver, Cancel shows only the question,
// and OK opens the dialog filled from the form. A city changed there to Boden is saved, and a new
// name opens the dialog with no question, so the count of questions stays at 2.
TEST_F(DeliveryNoteTest, TheReceiverButtonAsksAboutDuplicatesAndPreFillsTheDialog)
{
    PickReceiver();
    // Already in the register: Cancel keeps the dialog closed ...
    dialogs.AddAnswer(QMessageBox::Cancel);
    Control<QPushButton>("btnSaveReceiver")->click();
    EXPECT_EQ(dialogs.Texts(), QStringList{"Mottagaren finns redan: Åkesson Bygg AB/Luleå"});
    EXPECT_EQ(modal.Shown(), 0);

    // ... OK opens it filled from the form.
    dialogs.AddAnswer(QMessageBox::Ok);
    modal.Then([](QDialog& d) {
        EXPECT_EQ(EditText(d, "Name"), "Åkesson Bygg AB");
        EXPECT_EQ(EditText(d, "Address"), "Storgatan 5");
        EXPECT_EQ(EditText(d, "Zip"), "972 31");
        EXPECT_EQ(EditText(d, "City"), "Luleå");
        EXPECT_EQ(EditText(d, "DestCity"), "Luleå");
        EXPECT_EQ(EditText(d, "GAN"), "");
        SetEdit(d, "City", "Boden");
        PressOk(d);
    });
    Control<QPushButton>("btnSaveReceiver")->click();
    EXPECT_EQ(modal.Shown(), 1);
    EXPECT_TRUE(Column(dm.tblReceivers, "City").contains("Boden"));

    // A new name and city go straight to the dialog.
    Edit("edMotAdr1")->setText("Ny Kund");
    modal.Then([](QDialog& d) { PressCancel(d); });
    Control<QPushButton>("btnSaveReceiver")->click();
    EXPECT_EQ(modal.Shown(), 2);
    EXPECT_EQ(dialogs.Shown().size(), 2);
}

// A counter that reads as text a file name must not hold.
class TTamperedNote : public TLNotaDocDeliveryNote {
public:
    using TLNotaDocDeliveryNote::TLNotaDocDeliveryNote;
    // Runs the base version and then returns the test's text in place of its result.
    QString GetCurrNumber() override
    {
        TLNotaDocDeliveryNote::GetCurrNumber();
        return Number;
    }
    QString Number;
};

// For each text, saving must show no dialog and add one index row. It must add exactly one file,
// Eget/<shown number + 1>.xml, as a fresh form shown as 1000 is saved as 1001.xml, and nothing
// else under the data folder.
TEST_F(DeliveryNoteTest, WhateverTheCounterReadsTheFileStaysInItsFolder)
{
    note.reset();
    TTamperedNote tampered(surface.get());
    tampered.Show();
    const auto everything = [this] {
        QStringList files;
        for (const QFileInfo& info : QDir(DataDir()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            files << info.fileName();
        for (const QFileInfo& info : QDir(Eget("")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            files << "Eget/" + info.fileName();
        return files;
    };
    // Parent paths, both separators, a drive prefix, a line break and a blank.
    for (const QString& number : QStringList{"../../evil", "..", "a/b", "a\\b", "c:evil", "12\n34", " "}) {
        SCOPED_TRACE(number.toStdString());
        // Each text gets its own responder, so any dialog during that save is counted for it
        // alone.
        TScriptedDialogResponder scripted;
        tampered.Number = number;
        const QStringList before = everything();
        const QString shown = Number();
        const int rows = dm.tblDeliveryNote.RecordCount();
        tampered.Save();
        EXPECT_TRUE(scripted.Shown().isEmpty());
        // Saved under the number the form drew, whatever the counter reads now.
        const QString file = "Eget/" + QString::number(shown.toInt() + 1) + ".xml";
        QStringList expected = QStringList(before) << file;
        expected.sort();
        QStringList now = everything();
        now.sort();
        EXPECT_EQ(now, expected);
        EXPECT_EQ(dm.tblDeliveryNote.RecordCount(), rows + 1);
    }
}

TEST_F(DeliveryNoteTest, SavingNeverReplacesAnotherNotesFile)
{
    Type("edERef", "Första");
    note->Save(); // number 1000 in 1001.xml
    Type("edERef", "Andra");
    note->Save(); // number 1001 in 1002.xml
    const QByteArray first = ReadFile(Eget("1001.xml"));
    const QByteArray second = ReadFile(Eget("1002.xml"));

    // The counter set back, as by a restored settings file: the new form
    // shows a number that is taken.
    TIniFile(ProgDataPath + SysVarFiles::UserDoc).Write(SysVarKeys::NumberCurrent, 1000);
    note->NewDoc();
    EXPECT_EQ(Number(), "1000");
    Type("edERef", "Tredje");
    note->Save();

    EXPECT_EQ(ReadFile(Eget("1001.xml")), first);
    EXPECT_EQ(ReadFile(Eget("1002.xml")), second);
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].kind, TDialogKind::Info);
    EXPECT_EQ(dialogs.Texts()[0], "Nummer 1000 är redan använt av en sparad följesedel. "
                                  "Följesedeln sparas som nummer 1002.");
    EXPECT_TRUE(QString::fromUtf8(ReadFile(Eget("1003.xml"))).contains("Tredje"));
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Number"), (QStringList{"1000", "1001", "1002"}));
    EXPECT_EQ(Column(dm.tblDeliveryNote, "Filename"), (QStringList{"1001.xml", "1002.xml", "1003.xml"}));
    // The next form goes on from there.
    EXPECT_EQ(Number(), "1003");
    EXPECT_EQ(Counter(), 1004);
}

// Workstations sharing one data folder, each drawing numbers for new
// delivery notes as fast as it can: no number is drawn twice.
TEST(DeliveryNoteNumbers, WorkstationsDrawingAtOnceNeverShareANumber)
{
    QTemporaryDir dir;
    constexpr int kWorkstations = 4;
    constexpr int kFormsEach = 40;
    std::vector<std::unique_ptr<QProcess>> stations;
    for (int i = 0; i < kWorkstations; ++i) {
        auto station = std::make_unique<QProcess>();
        station->start(QStringLiteral(LNOTA_NUMBER_DRAWER_HELPER), {dir.path() + '/', QString::number(kFormsEach)});
        stations.push_back(std::move(station));
    }
    QStringList numbers;
    for (const auto& station : stations) {
        // Each helper must finish within 300 seconds and exit with 0; otherwise its standard error
        // is shown.
        ASSERT_TRUE(station->waitForFinished(300000));
        ASSERT_EQ(station->exitCode(), 0) << station->readAllStandardError().toStdString();
        numbers << QString::fromUtf8(station->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    ASSERT_EQ(numbers.size(), kWorkstations * kFormsEach);
    QStringList distinct = numbers;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(TIniFile(dir.path() + '/' + SysVarFiles::UserDoc).Read(SysVarKeys::NumberCurrent),
              1000 + kWorkstations * kFormsEach);
}

} // namespace
