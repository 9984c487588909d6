// One document of each kind through the main window, as the program wires
// them: from the document's command through picking, saving, the saved lists,
// read-only loading, "Redigera", templates and the PDF pages.

#include "DM.h"
#include "Dangerous.h"
#include "IniFile.h"
#include "InstallRegistry.h"
#include "ItemGroupMembers.h"
#include "LNotaDoc.h"
#include "LNotaDocWaybill.h"
#include "MailLogWindow.h"
#include "Main.h"
#include "MainDocuments.h"
#include "PrintDoc.h"
#include "QvFMXListView.h"
#include "QvGDIManager.h"
#include "QvGDITextObject.h"
#include "QvSVGImage.h"
#include "RegisterModal.h"
#include "SavedDocs.h"
#include "SendEMail.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "Templates.h"
#include "WaybillNumberSeries.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Runs a program and returns what it printed; fails the test on a non-zero exit.
QString RunProgram(const QString& AProgram, const QStringList& AArgs,
                   const QProcessEnvironment& AEnv = QProcessEnvironment::systemEnvironment())
{
    // Uses the given environment, so a caller can, for example, run the companion program under a
    // Swedish locale.
    QProcess process;
    process.setProcessEnvironment(AEnv);
    process.start(AProgram, AArgs);
    // Allows 60 seconds. `EXPECT`, not `ASSERT`, is used, so a failure is reported and whatever
    // output there is still comes back.
    EXPECT_TRUE(process.waitForFinished(60000)) << AProgram.toStdString();
    // On a non-zero exit the failure message carries the program's standard error.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class MainDocumentsTest : public ::testing::Test {
protected:
    // `HOME` and `XDG_CONFIG_HOME` point into a fresh temporary folder before the window exists,
    // so each test starts from an empty data and settings folder.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        SetMachineIniPath(home.filePath("machine/Lastnota.ini"));
        // Each modal dialog is handled by the next queued step in `modalSteps`. An empty queue
        // rejects the dialog, so an unplanned dialog returns at once instead of waiting for a
        // user.
        previousRunner = SetModalRunner([this](QDialog& ADialog) {
            if (modalSteps.empty())
                return int(QDialog::Rejected);
            auto step = std::move(modalSteps.front());
            modalSteps.pop_front();
            return step(ADialog);
        });
        // `TMainDocuments` is built on the window before `FormCreate`, so the first form that
        // opens at startup is already wired to it.
        window = std::make_unique<TfrmMain>();
        documents = std::make_unique<TMainDocuments>(*window);
        // Saving a PDF asks for a name through this hook, so a test sets `pdfName` before
        // triggering `acDocSavePdf`.
        documents->OnAskPdfName = [this] { return pdfName; };
        window->FormCreate();
        window->show();
        // Made active so that the simulated key events reach the form's fields.
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override
    {
        // `documents` is destroyed before the window it was built on; the modal runner from before
        // the test is then restored.
        documents.reset();
        window.reset();
        SetModalRunner(previousRunner);
    }

    TLNotaDoc* Doc() const { return documents->CurrDoc(); }
    QLineEdit* Edit(const char* AName) const
    {
        // Looks for the field by object name among the children of the drawn form. A miss reports
        // the name and returns nullptr.
        auto* edit = window->SVGImage->findChild<QLineEdit*>(QLatin1String(AName));
        EXPECT_NE(edit, nullptr) << AName;
        return edit;
    }
    void Trigger(const char* AAction)
    {
        QAction* action = window->Action(QLatin1String(AAction));
        // An `ASSERT` in this helper ends only the helper, so the test goes on even when the
        // action is disabled.
        ASSERT_TRUE(action->isEnabled()) << AAction;
        action->trigger();
    }
    // Clicks into the field and types, as the user does.
    void Type(const char* AName, const QString& AText)
    {
        QLineEdit* edit = Edit(AName);
        edit->setFocus(Qt::MouseFocusReason);
        // ASCII characters are sent as key clicks. For example, "ä" goes as a key event with the
        // code of "Ä" and the text "ä".
        for (const QChar c : AText) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, char(c.unicode()));
            else // Latin-1 letters have their upper case as key code
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }
    // The folder where delivery notes and their templates are saved in these tests.
    QString Eget() const { return ProgDataPath + "Eget/"; }
    // The text a text object of the form's drawing shows.
    QString DrawingText(const char* AId) const
    {
        // Returns an empty string when the surface is not an SVG image, when the id is not found,
        // or when the object found is not a text object.
        auto* surface = dynamic_cast<TQvSVGImage*>(window->SVGImage);
        auto* text = surface ? dynamic_cast<TQvGDITextObject*>(surface->SVG()->Find(AId)) : nullptr;
        TQvGDITextBaseObject* target = text ? text->FindText() : nullptr;
        return target ? target->FText->GetAsString() : QString();
    }
    // Adds a row to the table; returns its Id.
    static int AddRow(TDbTable& ATable, const QList<QPair<const char*, QString>>& AValues)
    {
        // Inserts a row, sets each named field from its string and posts it. The `Id` is read
        // after `Post`.
        ATable.Insert();
        for (const auto& [field, value] : AValues)
            ATable.FieldByName(QLatin1String(field))->SetAsString(value);
        ATable.Post();
        return ATable.FieldByName("Id")->AsInteger();
    }

    // Removed with its contents when the fixture is destroyed, along with everything the test
    // saved.
    QTemporaryDir home;
    TScriptedDialogResponder dialogs;
    TModalRunner previousRunner;
    std::deque<std::function<int(QDialog&)>> modalSteps;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TMainDocuments> documents;
    QString pdfName;
};

TEST_F(MainDocumentsTest, ADeliveryNoteFromTheFirstClickToItsPdfPage)
{
    // A fresh installation offers all three documents and starts with the waybill.
    for (const char* action : {"acDocNewWaybill", "acDocNewCMR", "acDocNewDeliveryNote"})
        EXPECT_TRUE(window->Action(action)->isEnabled()) << action;
    EXPECT_EQ(window->CurrDocType(), lndtWaybill);
    // "Berg Åkeri" in Kiruna also matches "berg", so only the "/karl" part of the search can
    // narrow the list to the Karlstad receiver.
    const int karlstad = [] {
        DM1->tblReceivers.Insert();
        DM1->tblReceiversName->SetAsString("Berg & Son Bygg");
        DM1->tblReceiversAddress->SetAsString("Hamngatan 12");
        DM1->tblReceiversZip->SetAsString("652 24");
        DM1->tblReceiversCity->SetAsString("Karlstad");
        DM1->tblReceivers.Post();
        return DM1->tblReceiversId->AsInteger();
    }();
    DM1->tblReceivers.Insert();
    DM1->tblReceiversName->SetAsString("Berg Åkeri");
    DM1->tblReceiversCity->SetAsString("Kiruna");
    DM1->tblReceivers.Post();
    QList<int> items;
    // Both items go into the group "Byggsats", in this order.
    for (const char* goods : {"Plank ädelträ", "Spik"}) {
        DM1->tblItems.Insert();
        DM1->tblItems.FieldByName("ItemType")->SetAsString(QString::fromUtf8(goods));
        DM1->tblItems.FieldByName("Items")->SetAsInteger(3);
        DM1->tblItems.Post();
        items << DM1->tblItems.FieldByName("Id")->AsInteger();
    }
    DM1->tblItemGroups.Insert();
    DM1->tblItemGroups.FieldByName("Name")->SetAsString("Byggsats");
    DM1->tblItemGroups.FieldByName("Items")->SetAsString(EncodeGroupMembers(items));
    DM1->tblItemGroups.Post();
    Trigger("acDocNewDeliveryNote"); // the lists now hold the rows just added
    // The form shows the number; the counter behind it names the file.
    const QString counter = Doc()->GetCurrNumber();
    // For example, a counter of "1001" gives a form showing "1000" and a file named "1001.xml".
    const QString shown = QString::number(counter.toInt() - 1);

    // Part of the name, "/" and part of the city leave one receiver; Enter picks it.
    Type("edMotAdr1", "berg/karl");
    // Typing in the address field opens the search list. Exactly one row matches, and its `Tag` is
    // the receiver's `Id`.
    ASSERT_TRUE(Doc()->SeekList()->isVisible());
    ASSERT_EQ(Doc()->SeekList()->Rows().VisibleCount(), 1);
    EXPECT_EQ(Doc()->SeekList()->Rows().VisibleRow(0)->Tag(), karlstad);
    // Down moves into the list and Return takes the row, filling the name and city fields.
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Down);
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edMotAdr1")->text(), "Berg & Son Bygg");
    EXPECT_EQ(Edit("edMotOrt")->text(), "Karlstad");

    // The goods group fills the first rows from the description cell.
    Edit("edC4R1")->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Doc()->GoodsList()->isVisible());
    TQvFMXListView* goods = Doc()->GoodsList();
    // The group row has a negative `Tag`; item rows carry their `Id`.
    for (int i = 0; i < goods->Rows().VisibleCount(); ++i)
        if (goods->Rows().VisibleRow(i)->Tag() < 0) // the group
            goods->SetFocused(goods->Rows().VisibleRow(i));
    // Return on the group fills one row per member, in the order they were added.
    QTest::keyClick(Edit("edC4R1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edC4R1")->text(), "Plank ädelträ");
    EXPECT_EQ(Edit("edC4R2")->text(), "Spik");
    // Non-ASCII letters go through the key-event path of `Type`.
    Type("edERef", "Märta Öberg");

    Trigger("acDocSave");
    const QString file = Eget() + counter + ".xml";
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // The table stores the number shown on the form, not the counter used for the file name.
    DM1->tblDeliveryNote.First();
    EXPECT_EQ(DM1->tblDeliveryNote.FieldByName("Number")->AsString(), shown);
    ASSERT_EQ(window->lvSaved->Rows().VisibleCount(), 1);
    // The saved list shows the receiver's name and address joined by "/".
    EXPECT_EQ(window->lvSaved->Rows().VisibleRow(0)->Text(0), "Berg & Son Bygg/Hamngatan 12");

    // "Sparade" lists it; choosing it loads it read-only.
    modalSteps.push_back([](QDialog& ADialog) {
        auto& saved = dynamic_cast<TfrmSavedDocs&>(ADialog);
        EXPECT_EQ(saved.lvDocs->Rows().VisibleCount(), 1);
        saved.lvDocs->SetFocused(saved.lvDocs->Rows().VisibleRow(0));
        saved.btnSelect->click();
        return saved.result();
    });
    Trigger("acDocSaved");
    EXPECT_TRUE(Doc()->ReadOnly());
    EXPECT_EQ(Edit("edERef")->text(), "Märta Öberg");
    EXPECT_TRUE(Edit("edERef")->isReadOnly());

    // The page as PDF while it is shown read-only: the typed texts and the number.
    pdfName = home.filePath("folgesedel");
    Trigger("acDocSavePdf");
    const QString pdf = pdfName + ".pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // `pdftotext` with "-" as target prints the page text to standard output, where the test looks
    // for the typed values and the number.
    const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Märta Öberg")) << text.toStdString();
    EXPECT_TRUE(text.contains("Plank ädelträ")) << text.toStdString();
    EXPECT_TRUE(text.contains(shown)) << text.toStdString();
    // `qpdf --check` must exit with 0, so a malformed PDF fails the test through `RunProgram`.
    RunProgram("qpdf", {"--check", pdf});

    // "Redigera" makes it a new note with a new number.
    auto* edit = window->SVGImage->findChild<QAbstractButton*>("btnEditDoc");
    ASSERT_NE(edit, nullptr);
    // Taken before "Redigera" so the new number can be compared against it.
    const int before = Doc()->GetCurrNumber().toInt();
    edit->click();
    EXPECT_FALSE(Doc()->ReadOnly());
    EXPECT_GT(Doc()->GetCurrNumber().toInt(), before);

    // Saved as a template and loaded again through "Mallar".
    modalSteps.push_back([](QDialog& ADialog) {
        auto& templates = dynamic_cast<TfrmTemplates&>(ADialog);
        templates.edName->setText("Karlstad");
        templates.accept();
        return templates.result();
    });
    window->SVGImage->findChild<QAbstractButton*>("btnSaveTemplate")->click();
    EXPECT_TRUE(QFileInfo::exists(Eget() + "Karlstad.tpl"));
    EXPECT_EQ(window->lvTemplates->Rows().VisibleCount(), 1);
    Trigger("acDocNew");
    // "Ny" starts an empty form, so the template load below is seen to restore the typed
    // reference.
    EXPECT_EQ(Edit("edERef")->text(), "");
    // The second template dialog takes the only template in its list.
    modalSteps.push_back([](QDialog& ADialog) {
        auto& templates = dynamic_cast<TfrmTemplates&>(ADialog);
        templates.lvTemplates->SetFocused(templates.lvTemplates->Rows().VisibleRow(0));
        templates.accept();
        return templates.result();
    });
    Trigger("acDocTemplates");
    EXPECT_EQ(Edit("edERef")->text(), "Märta Öberg");
    EXPECT_FALSE(Doc()->ReadOnly());
    // An empty queue shows that every expected dialog actually opened.
    EXPECT_TRUE(modalSteps.empty());
}

TEST_F(MainDocumentsTest, AWaybillFromTheFirstClickToItsFourPdfPages)
{
    // The user types with a decimal comma.
    const struct TLocaleScope {
        QLocale Previous;
        ~TLocaleScope() { QLocale::setDefault(Previous); }
    } locale;
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    {
        // A series of 1000 numbers starting at 512340000, with no number drawn yet.
        TIniFile series(ProgDataPath + SysVarFiles::Lastnota);
        series.BeginUpdate();
        series.WriteString("Nummerserie", "Första", "512340000");
        series.WriteString("Nummerserie", "Antal", "1000");
        series.WriteString("Nummerserie", "Nuvarande", "512340000");
        series.EndUpdate();
        TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
        sysVar.BeginUpdate();
        // The sender's zip and city prefill the form, and weights are set to one decimal.
        sysVar.Write(SysVarKeys::SenderName, "Quorvel Frakt AB");
        sysVar.Write(SysVarKeys::SenderZip, "702 27");
        sysVar.Write(SysVarKeys::SenderCity, "Örebro");
        sysVar.Write(SysVarKeys::DocMultWeightVolume, true);
        sysVar.Write(SysVarKeys::DocDecimalsWeight, 1);
        sysVar.Write(SysVarKeys::DocDecimalsSumWeight, 1);
        sysVar.EndUpdate();
    }
    AddRow(DM1->tblSenders, {{"Name", "Lindqvist Trä AB"}, {"Address", "Sågvägen 4"}, {"Zip", "821 30"},
                          {"City", "Bollnäs"}, {"CustNo", "4471203"}});
    AddRow(DM1->tblReceivers, {{"Name", "Berg & Son Bygg"}, {"Address", "Hamngatan 12"}, {"Zip", "652 24"},
                            {"City", "Karlstad"}, {"Payment", "2"}});
    QList<int> items;
    for (const char* goods : {"Plank", "Reglar", "Spik", "Lim", "Skruv"})
        items << AddRow(DM1->tblItems, {{"PackingMark", "BS"}, {"PackingType", "Pall"}, {"ItemType", goods}});
    AddRow(DM1->tblItemGroups, {{"Name", "Byggsats"}, {"Items", EncodeGroupMembers(items)}});
    // Only the `Id` of the dangerous-goods row is kept, so the dialog step can find it by `Tag`.
    const int petrol = AddRow(DM1->tblWaybillDan, {{"Name", "Bensin"}, {"Text", "UN 1203 Bensin, 3, II"}});

    Trigger("acDocNewWaybill");
    ASSERT_EQ(window->CurrDocType(), lndtWaybill);
    // Showing draws two numbers; the second is shown.
    EXPECT_EQ(Edit("edLNotaNr")->text(), "5123400029");
    EXPECT_EQ(Edit("edAvsOrt")->text(), "702 27 Örebro");

    // The sender and the receiver from the registers.
    Edit("edAvsAdr1")->clear();
    Type("edAvsAdr1", "lind");
    ASSERT_TRUE(Doc()->SeekList()->isVisible());
    QTest::keyClick(Edit("edAvsAdr1"), Qt::Key_Down);
    QTest::keyClick(Edit("edAvsAdr1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edAvsAdr1")->text(), "Lindqvist Trä AB");
    EXPECT_EQ(Edit("edAvsPostnummer")->text(), "821 30");
    EXPECT_EQ(Edit("edAvsOrt")->text(), "Bollnäs");
    Type("edMotAdr1", "berg/karl");
    ASSERT_EQ(Doc()->SeekList()->Rows().VisibleCount(), 1);
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Down);
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edMotAdr1")->text(), "Berg & Son Bygg");
    EXPECT_EQ(Edit("edMotOrt")->text(), "Karlstad");

    // A group of five on row 18 fills the three rows left.
    Edit("edC1R18")->setFocus(Qt::MouseFocusReason);
    TQvFMXListView* goods = Doc()->GoodsList();
    ASSERT_TRUE(goods->isVisible());
    for (int i = 0; i < goods->Rows().VisibleCount(); ++i)
        if (goods->Rows().VisibleRow(i)->Tag() < 0)
            goods->SetFocused(goods->Rows().VisibleRow(i));
    QTest::keyClick(Edit("edC1R18"), Qt::Key_Return);
    // Only rows 18 to 20 remain, so the fourth and fifth members, "Lim" and "Skruv", are left out.
    EXPECT_EQ(QStringList({Edit("edC4R18")->text(), Edit("edC4R19")->text(), Edit("edC4R20")->text()}),
              QStringList({"Plank", "Reglar", "Spik"}));
    // The list closes once the group has been placed.
    EXPECT_FALSE(goods->isVisible());

    // Weights per package: 3 x 12,5 + 2 x 10.
    Type("edC2R1", "3");
    Type("edC6R1", "12,5");
    Type("edC2R2", "2");
    Type("edC6R2", "10");
    EXPECT_EQ(DrawingText("fmCount"), "5");
    EXPECT_EQ(DrawingText("fmWeight"), "57,5");

    // "Farligt gods" with a text chosen in the register.
    modalSteps.push_back([petrol](QDialog& ADialog) {
        auto& dangerous = dynamic_cast<TfrmDangerous&>(ADialog);
        for (int i = 0; i < dangerous.lvList->Rows().VisibleCount(); ++i)
            if (dangerous.lvList->Rows().VisibleRow(i)->Tag() == petrol)
                dangerous.lvList->SetFocused(dangerous.lvList->Rows().VisibleRow(i));
        dangerous.acSelect->trigger();
        return dangerous.result();
    });
    Trigger("acWaybillDangerous");
    auto* memo = window->SVGImage->findChild<QPlainTextEdit*>("memFarligt");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isHidden());
    EXPECT_EQ(memo->toPlainText(), "UN 1203 Bensin, 3, II");
    // The declaration box covers the last goods rows, so their fields are hidden.
    EXPECT_TRUE(Edit("edC4R18")->isHidden());

    Trigger("acDocSave");
    // The file is named by the shown number, in the "Lastnota" folder.
    const QString file = ProgDataPath + "Lastnota/5123400029.xml";
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    ASSERT_EQ(window->lvSaved->Rows().VisibleCount(), 1);
    EXPECT_EQ(window->lvSaved->Rows().VisibleRow(0)->Text(0), "Berg & Son Bygg/Karlstad");
    // After saving, the form holds a new waybill with the next number.
    EXPECT_NE(Edit("edLNotaNr")->text(), "5123400029");
    EXPECT_TRUE(memo->isHidden()) << "a new waybill has no declaration";

    // Reopened read-only: the values and the declaration, not the rows under it.
    modalSteps.push_back([](QDialog& ADialog) {
        auto& saved = dynamic_cast<TfrmSavedDocs&>(ADialog);
        saved.lvDocs->SetFocused(saved.lvDocs->Rows().VisibleRow(0));
        saved.btnSelect->click();
        return saved.result();
    });
    Trigger("acDocSaved");
    EXPECT_TRUE(Doc()->ReadOnly());
    EXPECT_EQ(Edit("edLNotaNr")->text(), "5123400029");
    EXPECT_EQ(Edit("edAvsAdr1")->text(), "Lindqvist Trä AB");
    EXPECT_EQ(Edit("edC6R1")->text(), "12,5");
    EXPECT_EQ(memo->toPlainText(), "UN 1203 Bensin, 3, II");
    EXPECT_FALSE(memo->isHidden());
    // Row 18 was not kept; the declaration that covered it was.
    EXPECT_EQ(Edit("edC4R18")->text(), "");
    EXPECT_EQ(DrawingText("fmWeight"), "57,5");

    // "Redigera" gives it the next number of the series.
    const qint64 drawn = TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande);
    window->SVGImage->findChild<QAbstractButton*>("btnEditDoc")->click();
    EXPECT_FALSE(Doc()->ReadOnly());
    EXPECT_EQ(Edit("edLNotaNr")->text(), QString::number(drawn + 1) + CalcCheckDigit(drawn + 1));

    // The companion program writes the four copies of the saved file.
    const QString out = home.filePath("pdf");
    // `LC_ALL` is set to Swedish so that the companion program writes decimals with a comma, as
    // the form does.
    QProcessEnvironment swedish = QProcessEnvironment::systemEnvironment();
    swedish.insert("LC_ALL", "sv_SE.UTF-8");
    RunProgram(LNOTA_CLI, {"doc", "pdf", file, out, "--data", ProgDataPath}, swedish);
    EXPECT_EQ(TIniFile(ProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::NummerserieNuvarande), drawn + 1)
        << "writing pages draws no number";
    // For each copy: text from its margin, and strings that must not appear on that copy.
    const struct {
        const char* Margin;
        QStringList Without;
    } copies[] = {
        {"Ti Transport- instruktion (registrerings- underlag)", {"VIKTIGT!", "Kvittens", "Kontant betalt"}},
        {"Tu Transport- företagets utlämnings- kvitto", {"Ej genomskrivning", "Koder", "Kontant betalt"}},
        {"M Mottagarens blad", {"VIKTIGT!", "Ej genomskrivning", "Koder", "Kontant betalt"}},
        {"A Avsändarens blad", {"VIKTIGT!", "Ej genomskrivning", "Kvittens", "Kontant betalt"}},
    };
    for (int page = 1; page <= 4; ++page) {
        const QString pdf = QStringLiteral("%1/5123400029-%2.pdf").arg(out).arg(page);
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        RunProgram("qpdf", {"--check", pdf});
        // `-raw` with `simplified()` collapses line breaks and runs of spaces, so a margin text
        // set over several lines matches the single-spaced strings.
        const QString text = RunProgram("pdftotext", {"-raw", pdf, "-"}).simplified();
        const auto& copy = copies[page - 1];
        EXPECT_TRUE(text.contains(QString::fromUtf8(copy.Margin))) << page << ": " << text.toStdString();
        for (const QString& absent : copy.Without)
            EXPECT_FALSE(text.contains(absent)) << page << ": " << absent.toStdString();
        for (const char* value : {"5123400029", "Lindqvist Trä AB", "821 30", "Berg & Son Bygg", "Karlstad", "12,5",
                                  "57,5", "UN 1203 Bensin, 3, II"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << page << ": " << value;
    }
    // There is no fifth page.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("%1/5123400029-5.pdf").arg(out)));
    EXPECT_TRUE(modalSteps.empty());
}

TEST_F(MainDocumentsTest, ACMRNoteFromTheFirstClickToItsFivePdfCopies)
{
    // Decimal commas are used for the charges typed below.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    const struct TRestoreLocale {
        // Restores the system locale on exit, not the default that was set before the test.
        ~TRestoreLocale() { QLocale::setDefault(QLocale::system()); }
    } restoreLocale;
    // Each of the two extra rows shares part of the search text with one real row. That way the
    // searches below test narrowing to exactly one match.
    const int sender = AddRow(DM1->tblSenders, {{"Name", "Åkeri Bäckström Café"}, {"Address", "Hamnvägen 1"},
                                                {"Zip", "702 27"}, {"City", "Örebro"}, {"Country", "Sverige"}});
    AddRow(DM1->tblSenders, {{"Name", "Berg Åkeri"}, {"City", "Kiruna"}});
    const int receiver = AddRow(DM1->tblReceivers, {{"Name", "Müllers Großhandel"}, {"Address", "Königstraße 5"},
                                                    {"Zip", "D-20095"}, {"City", "Hamburg"},
                                                    {"Country", "Deutschland"}, {"DestCity", "Hamburg Hafen"},
                                                    {"DeliveryNotes1", "Tor 4"}});
    AddRow(DM1->tblReceivers, {{"Name", "Mönsterås Trä"}, {"City", "Mönsterås"}});
    const int planks = AddRow(DM1->tblItems, {{"PackingMark", "LT-1"}, {"Items", "2"}, {"PackingType", "Pall"},
                                              {"ItemType", "Plank ädelträ"}, {"Weight", "350"}});
    Trigger("acDocNewCMR");
    ASSERT_EQ(window->CurrDocType(), lndtCMR);
    // Without a choice of languages German leads and English follows.
    EXPECT_EQ(DrawingText("lbl1R1"), "Absender (Name, Anschrift, Land)");
    EXPECT_EQ(DrawingText("lbl1R2"), "Sender (name, address, country)");

    // `ASSERT` inside the lambda ends only the lambda; the test continues with the next call.
    const auto pick = [this](const char* AEdit, const QString& ATyped, int ATag) {
        Edit(AEdit)->clear();
        Type(AEdit, ATyped);
        ASSERT_TRUE(Doc()->SeekList()->isVisible()) << AEdit;
        ASSERT_EQ(Doc()->SeekList()->Rows().VisibleCount(), 1) << AEdit;
        EXPECT_EQ(Doc()->SeekList()->Rows().VisibleRow(0)->Tag(), ATag);
        QTest::keyClick(Edit(AEdit), Qt::Key_Down);
        QTest::keyClick(Edit(AEdit), Qt::Key_Return);
    };
    pick("SenderAddr1", "café", sender);
    EXPECT_EQ(Edit("SenderAddr1")->text(), "Åkeri Bäckström Café");
    EXPECT_EQ(Edit("SenderAddr3")->text(), "702 27 Örebro");
    EXPECT_EQ(Edit("SenderAddr4")->text(), "Sverige");
    pick("ConsigneeAddr1", "groß/ham", receiver);
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "Müllers Großhandel");
    EXPECT_EQ(Edit("ConsigneeAddr3")->text(), "D-20095 Hamburg");
    EXPECT_EQ(Edit("PlaceDel1")->text(), "Hamburg Hafen");
    EXPECT_EQ(Edit("Note1")->text(), "Tor 4");

    Edit("edC1R1")->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Doc()->GoodsList()->isVisible());
    TQvFMXListView* goods = Doc()->GoodsList();
    // The item row is chosen by `Tag`, which is its `Id`.
    for (int i = 0; i < goods->Rows().VisibleCount(); ++i)
        if (goods->Rows().VisibleRow(i)->Tag() == planks)
            goods->SetFocused(goods->Rows().VisibleRow(i));
    QTest::keyClick(Edit("edC1R1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edC1R1")->text(), "LT-1");
    EXPECT_EQ(Edit("edC4R1")->text(), "Plank ädelträ");

    Type("edChargSend1", "100,50");
    Type("edChargSend2", "49,60");
    // Focusing another field makes the form show the new sum of the two charges.
    Edit("edNum1234")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(DrawingText("lblChargeSend"), "150");

    Trigger("acDocSave");
    const QDir cmr(ProgDataPath + "CMR/");
    const QStringList files = cmr.entryList({"CMR*.xml"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    DM1->tblCMR.First();
    // The file name is the number stored in the table followed by ".xml".
    EXPECT_EQ(DM1->tblCMR.FieldByName("Number")->AsString() + ".xml", files[0]);
    ASSERT_EQ(window->lvSaved->Rows().VisibleCount(), 1);
    EXPECT_EQ(window->lvSaved->Rows().VisibleRow(0)->Text(0), "Müllers Großhandel/D-20095 Hamburg");
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "") << "saving starts a new note";

    modalSteps.push_back([](QDialog& ADialog) {
        auto& saved = dynamic_cast<TfrmSavedDocs&>(ADialog);
        saved.lvDocs->SetFocused(saved.lvDocs->Rows().VisibleRow(0));
        saved.btnSelect->click();
        return saved.result();
    });
    Trigger("acDocSaved");
    EXPECT_TRUE(Doc()->ReadOnly());
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "Müllers Großhandel");
    EXPECT_TRUE(Edit("edChargSend1")->isReadOnly());
    EXPECT_EQ(DrawingText("lblChargeSend"), "150");

    // The companion program writes the five copies of the saved file.
    const QString out = home.filePath("pdf");
    RunProgram(QStringLiteral(LNOTA_CLI), {"doc", "pdf", cmr.filePath(files[0]), out, "--data", ProgDataPath});
    // The number is the file name without ".xml"; each copy is written as "number-copy.pdf".
    const QString number = QFileInfo(files[0]).completeBaseName();
    // The document's own page names are checked alongside the English copy names, and each copy
    // must show both.
    const QStringList names1 = Doc()->PageNames();
    ASSERT_EQ(names1.size(), 5);
    const QStringList names2{"1 Original", "2 Sender's copy", "3 Consignee's copy", "4 Carrier's copy", "5 Copy"};
    for (int copy = 1; copy <= 5; ++copy) {
        SCOPED_TRACE(copy);
        const QString pdf = QStringLiteral("%1/%2-%3.pdf").arg(out, number).arg(copy);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        RunProgram("qpdf", {"--check", pdf});
        const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
        for (const QString& shown : {names1[copy - 1], names2[copy - 1], QStringLiteral("Åkeri Bäckström Café"),
                                     QStringLiteral("Müllers Großhandel"), QStringLiteral("Königstraße 5"),
                                     QStringLiteral("Plank ädelträ"), QStringLiteral("100,50"), QStringLiteral("150")})
            EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
    // Only the five copies are written to the output folder.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 5);

    // "Redigera", then the note as a template of the CMR list and back.
    window->SVGImage->findChild<QAbstractButton*>("btnEditDoc")->click();
    EXPECT_FALSE(Doc()->ReadOnly());
    modalSteps.push_back([](QDialog& ADialog) {
        auto& templates = dynamic_cast<TfrmTemplates&>(ADialog);
        templates.edName->setText("Hamburg");
        templates.accept();
        return templates.result();
    });
    window->SVGImage->findChild<QAbstractButton*>("btnSaveTemplate")->click();
    EXPECT_TRUE(QFileInfo::exists(cmr.filePath("Hamburg.tpl")));
    ASSERT_EQ(window->lvTemplates->Rows().VisibleCount(), 1);
    Trigger("acDocNew");
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "");
    // The new note starts with a sum of 0, so the value after loading the template comes from the
    // template.
    EXPECT_EQ(DrawingText("lblChargeSend"), "0");
    modalSteps.push_back([](QDialog& ADialog) {
        auto& templates = dynamic_cast<TfrmTemplates&>(ADialog);
        templates.lvTemplates->SetFocused(templates.lvTemplates->Rows().VisibleRow(0));
        templates.accept();
        return templates.result();
    });
    // Loading the template restores both the receiver and the summed charges.
    Trigger("acDocTemplates");
    EXPECT_EQ(Edit("ConsigneeAddr1")->text(), "Müllers Großhandel");
    EXPECT_EQ(DrawingText("lblChargeSend"), "150");
    EXPECT_FALSE(Doc()->ReadOnly());
    EXPECT_TRUE(modalSteps.empty());
}

TEST_F(MainDocumentsTest, FirstStartGivesTheDataFolderASeriesOfItsOwn)
{
    const TIniFile series(ProgDataPath + "Lastnota.ini");
    const qint64 first = series.ReadString("Nummerserie", "Första", "").toLongLong();
    // A 9-digit start, such as 512340000, that is a multiple of 10000; the division takes its
    // leading digit, which must not be 8.
    EXPECT_EQ(QString::number(first).size(), 9);
    EXPECT_EQ(first % 10000, 0);
    EXPECT_NE(first / 100000000, 8);
    EXPECT_EQ(series.ReadString("Nummerserie", "Antal", ""), "10000");
    // The waybill the first start shows drew from the new series: the first
    // number of a series is its start + 2, and the form shows the last drawn.
    const qint64 current = series.ReadString("Nummerserie", "Nuvarande", "").toLongLong();
    EXPECT_GE(current, first + 2);
    // The form shows the last number drawn followed by its check digit.
    EXPECT_EQ(Edit("edLNotaNr")->text(), QString::number(current) + CalcCheckDigit(current));
}

// A data folder with a series but without "SysVar.ini", as after the
// settings were deleted to start afresh.
class MainDocumentsSeriesTest : public MainDocumentsTest {
protected:
    static constexpr qint64 kCurrent = 512340417;
    // CRLF line ends, with a current number part way into the series.
    static constexpr char kSeries[] = "[Nummerserie]\r\nFörsta=512340000\r\nAntal=1000\r\nNuvarande=512340417\r\n";
    void SetUp() override
    {
        // `HOME` is set before `DefaultSysVarPath` is asked for, so the ini file lands in the
        // test's own folder. The base `SetUp` then runs on that folder.
        qputenv("HOME", home.path().toLocal8Bit());
        QDir().mkpath(DefaultSysVarPath());
        QFile file(DefaultSysVarPath() + "Lastnota.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSeries);
        file.close();
        MainDocumentsTest::SetUp();
    }
};

TEST_F(MainDocumentsSeriesTest, FirstStartKeepsTheSeriesTheFolderHas)
{
    ASSERT_EQ(ProgDataPath, DefaultSysVarPath());
    // The shown waybill goes on with the series the folder had.
    const TIniFile series(ProgDataPath + "Lastnota.ini");
    EXPECT_EQ(series.ReadString("Nummerserie", "Första", ""), "512340000");
    EXPECT_EQ(series.ReadString("Nummerserie", "Antal", ""), "1000");
    const qint64 current = series.ReadString("Nummerserie", "Nuvarande", "").toLongLong();
    // Greater, not equal, because showing the first waybill drew from the series.
    EXPECT_GT(current, kCurrent);
    EXPECT_EQ(Edit("edLNotaNr")->text(), QString::number(current) + CalcCheckDigit(current));
}

TEST_F(MainDocumentsTest, EPostOpensTheMailDialogOnTheCurrentDocumentsPages)
{
    // The sender address that the mail dialog is expected to show as "From".
    TIniFile(ProgDataPath + SysVarFiles::SysVar).Write(SysVarKeys::MailSenderAddress, QStringLiteral("frakt@quorvel.se"));
    bool shown = false;
    // The dialog is checked and then rejected, so nothing is sent.
    modalSteps.push_back([this, &shown](QDialog& ADialog) {
        auto& form = dynamic_cast<TfrmSendEMail&>(ADialog);
        shown = true;
        EXPECT_EQ(form.clbPages->count(), Doc()->PageNames().size());
        // The subject is the user name, one space and the document number.
        EXPECT_EQ(form.edSubject->text(), Doc()->UserName() + u' ' + Doc()->DocNumber());
        EXPECT_EQ(form.edFrom->text(), QStringLiteral("frakt@quorvel.se"));
        return int(QDialog::Rejected);
    });
    Trigger("acDocSendMail");
    EXPECT_TRUE(shown);

    // The log of what was sent opens from the same menu.
    bool logShown = false;
    // The log dialog is only identified by its type, then accepted.
    modalSteps.push_back([&logShown](QDialog& ADialog) {
        logShown = dynamic_cast<TfrmMailLog*>(&ADialog) != nullptr;
        return int(QDialog::Accepted);
    });
    Trigger("acDocMailLog");
    EXPECT_TRUE(logShown);
}

// "Skriv ut" opens the print dialog on the current document: its copy
// pages, its labels (one per package) for the waybill and none for the
// delivery note, the form held from repainting while the dialog is open.
TEST_F(MainDocumentsTest, SkrivUtOpensThePrintDialogOnTheCurrentDocument)
{
    Trigger("acDocNewWaybill");
    // Package counts 3 and 4 give 3 + 4 = 7 labels.
    Edit("edC2R1")->setText(QStringLiteral("3"));
    Edit("edC2R2")->setText(QStringLiteral("4"));
    int shown = 0;
    modalSteps.push_back([this, &shown](QDialog& ADialog) {
        ++shown;
        EXPECT_NE(dynamic_cast<TfrmPrintDoc*>(&ADialog), nullptr);
        EXPECT_EQ(ADialog.findChild<QListWidget*>(QStringLiteral("lbPages"))->count(), 4);
        EXPECT_EQ(ADialog.findChild<QLabel*>(QStringLiteral("lblLabelCount"))->text(),
                  QStringLiteral("Antal etiketter: 7 st"));
        EXPECT_TRUE(ADialog.findChild<QCheckBox*>(QStringLiteral("cbPrintLabel"))->isVisibleTo(&ADialog));
        // While the dialog is open, the form's update count is above 0; after it closes, the count
        // is back to 0.
        EXPECT_GT(Doc()->Surface()->SVG()->UpdateCount(), 0);
        return int(QDialog::Rejected);
    });
    Trigger("acDocPrint");
    EXPECT_EQ(Doc()->Surface()->SVG()->UpdateCount(), 0);

    // A delivery note has no labels, so the label box is hidden and unchecked.
    Trigger("acDocNewDeliveryNote");
    modalSteps.push_back([&shown](QDialog& ADialog) {
        ++shown;
        EXPECT_FALSE(ADialog.findChild<QCheckBox*>(QStringLiteral("cbPrintLabel"))->isVisibleTo(&ADialog));
        EXPECT_FALSE(ADialog.findChild<QCheckBox*>(QStringLiteral("cbPrintLabel"))->isChecked());
        return int(QDialog::Rejected);
    });
    Trigger("acDocPrint");
    // Both print dialogs opened, one per document.
    EXPECT_EQ(shown, 2);
}

} // namespace
