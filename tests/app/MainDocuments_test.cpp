// One delivery note through the main window, as the program wires it: from
// the "Följesedel" command through picking, saving, the saved lists,
// read-only loading, "Redigera", templates and the PDF page.

#include "DM.h"
#include "InstallRegistry.h"
#include "ItemGroupMembers.h"
#include "LNotaDoc.h"
#include "Main.h"
#include "MainDocuments.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"
#include "SavedDocs.h"
#include "SendEMail.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "Templates.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Runs a program and returns what it printed; fails the test on a non-zero exit.
QString RunProgram(const QString& AProgram, const QStringList& AArgs)
{
    QProcess process;
    process.start(AProgram, AArgs);
    EXPECT_TRUE(process.waitForFinished(60000)) << AProgram.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class MainDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
        SetMachineIniPath(home.filePath("machine/Lastnota.ini"));
        previousRunner = SetModalRunner([this](QDialog& ADialog) {
            if (modalSteps.empty())
                return int(QDialog::Rejected);
            auto step = std::move(modalSteps.front());
            modalSteps.pop_front();
            return step(ADialog);
        });
        window = std::make_unique<TfrmMain>();
        documents = std::make_unique<TMainDocuments>(*window);
        documents->OnAskPdfName = [this] { return pdfName; };
        window->FormCreate();
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void TearDown() override
    {
        documents.reset();
        window.reset();
        SetModalRunner(previousRunner);
    }

    TLNotaDoc* Doc() const { return documents->CurrDoc(); }
    QLineEdit* Edit(const char* AName) const
    {
        auto* edit = window->SVGImage->findChild<QLineEdit*>(QLatin1String(AName));
        EXPECT_NE(edit, nullptr) << AName;
        return edit;
    }
    void Trigger(const char* AAction)
    {
        QAction* action = window->Action(QLatin1String(AAction));
        ASSERT_TRUE(action->isEnabled()) << AAction;
        action->trigger();
    }
    // Clicks into the field and types, as the user does.
    void Type(const char* AName, const QString& AText)
    {
        QLineEdit* edit = Edit(AName);
        edit->setFocus(Qt::MouseFocusReason);
        for (const QChar c : AText) {
            if (c.unicode() < 0x80)
                QTest::keyClick(edit, char(c.unicode()));
            else // Latin-1 letters have their upper case as key code
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }
    QString Eget() const { return ProgDataPath + "Eget/"; }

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
    // A fresh installation offers the delivery note; the others are not built yet.
    EXPECT_FALSE(window->Action("acDocNewWaybill")->isEnabled());
    EXPECT_FALSE(window->Action("acDocNewCMR")->isEnabled());
    EXPECT_EQ(window->CurrDocType(), lndtDeliveryNote);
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
    const QString shown = QString::number(counter.toInt() - 1);

    // Part of the name, "/" and part of the city leave one receiver; Enter picks it.
    Type("edMotAdr1", "berg/karl");
    ASSERT_TRUE(Doc()->SeekList()->isVisible());
    ASSERT_EQ(Doc()->SeekList()->Rows().VisibleCount(), 1);
    EXPECT_EQ(Doc()->SeekList()->Rows().VisibleRow(0)->Tag(), karlstad);
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Down);
    QTest::keyClick(Edit("edMotAdr1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edMotAdr1")->text(), "Berg & Son Bygg");
    EXPECT_EQ(Edit("edMotOrt")->text(), "Karlstad");

    // The goods group fills the first rows from the description cell.
    Edit("edC4R1")->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Doc()->GoodsList()->isVisible());
    TQvFMXListView* goods = Doc()->GoodsList();
    for (int i = 0; i < goods->Rows().VisibleCount(); ++i)
        if (goods->Rows().VisibleRow(i)->Tag() < 0) // the group
            goods->SetFocused(goods->Rows().VisibleRow(i));
    QTest::keyClick(Edit("edC4R1"), Qt::Key_Return);
    EXPECT_EQ(Edit("edC4R1")->text(), "Plank ädelträ");
    EXPECT_EQ(Edit("edC4R2")->text(), "Spik");
    Type("edERef", "Märta Öberg");

    Trigger("acDocSave");
    const QString file = Eget() + counter + ".xml";
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    DM1->tblDeliveryNote.First();
    EXPECT_EQ(DM1->tblDeliveryNote.FieldByName("Number")->AsString(), shown);
    ASSERT_EQ(window->lvSaved->Rows().VisibleCount(), 1);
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
    const QString text = RunProgram("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(text.contains("Märta Öberg")) << text.toStdString();
    EXPECT_TRUE(text.contains("Plank ädelträ")) << text.toStdString();
    EXPECT_TRUE(text.contains(shown)) << text.toStdString();
    RunProgram("qpdf", {"--check", pdf});

    // "Redigera" makes it a new note with a new number.
    auto* edit = window->SVGImage->findChild<QAbstractButton*>("btnEditDoc");
    ASSERT_NE(edit, nullptr);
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
    EXPECT_EQ(Edit("edERef")->text(), "");
    modalSteps.push_back([](QDialog& ADialog) {
        auto& templates = dynamic_cast<TfrmTemplates&>(ADialog);
        templates.lvTemplates->SetFocused(templates.lvTemplates->Rows().VisibleRow(0));
        templates.accept();
        return templates.result();
    });
    Trigger("acDocTemplates");
    EXPECT_EQ(Edit("edERef")->text(), "Märta Öberg");
    EXPECT_FALSE(Doc()->ReadOnly());
    EXPECT_TRUE(modalSteps.empty());
}

TEST_F(MainDocumentsTest, EPostOpensTheMailDialogOnTheCurrentDocumentsPages)
{
    TIniFile(ProgDataPath + SysVarFiles::SysVar).Write(SysVarKeys::MailSenderAddress, QStringLiteral("frakt@quorvel.se"));
    bool shown = false;
    modalSteps.push_back([this, &shown](QDialog& ADialog) {
        auto& form = dynamic_cast<TfrmSendEMail&>(ADialog);
        shown = true;
        EXPECT_EQ(form.clbPages->count(), Doc()->PageNames().size());
        EXPECT_EQ(form.edSubject->text(), Doc()->UserName() + u' ' + Doc()->DocNumber());
        EXPECT_EQ(form.edFrom->text(), QStringLiteral("frakt@quorvel.se"));
        return int(QDialog::Rejected);
    });
    Trigger("acDocSendMail");
    EXPECT_TRUE(shown);
}

} // namespace
