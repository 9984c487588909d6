// The receiver and sender registers: their windows driven through the tool
// bar and the keyboard, their dialogs filled in and checked.

#include "LangText.h"
#include "PropsReceiver.h"
#include "PropsSender.h"
#include "QvFMXListView.h"
#include "Receivers.h"
#include "RegisterTestSupport.h"
#include "Senders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

namespace {

using ReceiversTest = RegisterTest;

// Collects one column's texts over the visible rows only, in display order, so rows hidden by the
// search field are left out.
QStringList ListColumn(const TQvFMXListView& AList, int AColumn)
{
    QStringList texts;
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i)
        texts << AList.CellText(AList.Rows().VisibleRow(i), AColumn);
    return texts;
}

// AIndex counts visible rows. The row becomes the only selection and the focus, which the tests
// expect to enable edit and delete.
void FocusRow(TQvFMXListView& AList, int AIndex)
{
    TQvFMXRowItem* row = AList.Rows().VisibleRow(AIndex);
    AList.ClearSelected();
    AList.SetSelected(row, true);
    AList.SetFocused(row);
}

// Every receiver gets the same address, so rows differ only in name and city. Returns the key
// AddRow gives the new row.
int AddReceiver(const QString& AName, const QString& ACity = {})
{
    return AddRow(DM1->tblReceivers, {{"Name", AName}, {"City", ACity}, {"Address", "Gatan 1"}});
}

TEST_F(ReceiversTest, NewEditDeleteThroughTheToolBar)
{
    AddReceiver("Örebro Trä", "Örebro");
    TfrmReceivers window;
    window.FillList();
    // Nothing is focused after filling, so edit and delete start disabled.
    EXPECT_FALSE(window.acEdit->isEnabled());
    EXPECT_FALSE(window.acDelete->isEnabled());

    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny mottagare");
        SetEdit(d, "Name", "Alfa AB");
        SetEdit(d, "City", "Borås");
        PressOk(d);
    });
    window.acNew->trigger();
    // The new name sorts before the one starting with Ö.
    EXPECT_EQ(ListColumn(*window.lvList, 0), QStringList({"Alfa AB", "Örebro Trä"}));
    // The new row is the focused one, so it can be edited at once.
    ASSERT_TRUE(window.acEdit->isEnabled());
    EXPECT_EQ(window.lvList->CellText(window.lvList->Focused(), 0), "Alfa AB");

    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Redigera mottagare");
        EXPECT_EQ(EditText(d, "City"), "Borås");
        SetEdit(d, "Name", "Alfa Frakt AB");
        // The combo index is stored as the integer itself.
        Child<QComboBox>(d, "Avisering")->setCurrentIndex(2);
        PressOk(d);
    });
    window.acEdit->trigger();
    ASSERT_TRUE(dm.tblReceivers.Locate("Name", {"Alfa Frakt AB"}));
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), 2); // "Fax"
    EXPECT_EQ(dm.tblReceiversCity->AsString(), "Borås");

    // Answering No leaves both rows; answering Yes deletes the focused one. Both prompts have the
    // same text.
    dialogs.AddAnswer(QMessageBox::No);
    window.acDelete->trigger();
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 2);
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera mottagare?", "Radera mottagare?"}));
    EXPECT_EQ(Column(dm.tblReceivers, "Name"), QStringList({"Örebro Trä"}));
    EXPECT_EQ(ListColumn(*window.lvList, 0), QStringList({"Örebro Trä"}));
    // The row after the deleted one takes its place.
    EXPECT_TRUE(window.acEdit->isEnabled());
    EXPECT_EQ(window.lvList->CellText(window.lvList->Focused(), 0), "Örebro Trä");
    // Every queued step was consumed, so both dialogs were really opened.
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(ReceiversTest, SameNamesAreListedNextToEachOtherAndTheSearchNarrowsByName)
{
    // Mixed letter case, one name starting with Å, and every city set to Berga, so a city match
    // would show up in the search below.
    for (const char* name : {"Berg", "anders", "Bergström", "Åkesson", "berg"})
        AddReceiver(name, "Berga");
    TfrmReceivers window;
    window.FillList();
    const QStringList all = ListColumn(*window.lvList, 0);
    ASSERT_EQ(all.size(), 5);
    // The two names equal apart from letter case sit next to each other, berg directly after Berg.
    EXPECT_EQ(all.indexOf("berg") - all.indexOf("Berg"), 1) << all.join(',').toStdString();

    FocusRow(*window.lvList, all.indexOf("anders"));
    // Typing BER keeps the three names containing ber in any case: Berg, Bergström and berg.
    QTest::keyClicks(window.edSearch, "BER");
    EXPECT_EQ(window.lvList->Rows().VisibleCount(), 3);
    for (const QString& name : ListColumn(*window.lvList, 0))
        EXPECT_TRUE(name.contains("ber", Qt::CaseInsensitive)) << name.toStdString();
    // The focused row left the list, and with it what could be edited.
    EXPECT_FALSE(window.acEdit->isEnabled());
    // The city "Berga" matches too, but only the name is searched.
    window.edSearch->setText("a");
    // Among these names only anders contains an a; Åkesson does not match it.
    EXPECT_EQ(ListColumn(*window.lvList, 0), QStringList({"anders"}));

    window.btnClear->click();
    EXPECT_EQ(window.edSearch->text(), "");
    EXPECT_EQ(window.lvList->Rows().VisibleCount(), 5);
}

TEST_F(ReceiversTest, KeysInsertEnterDeleteAndEscape)
{
    AddReceiver("Beta");
    TfrmReceivers window;
    window.FillList();
    // Shown and active so the key clicks below reach the list.
    ShowActive(window);

    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny mottagare");
        PressCancel(d);
    });
    // Insert opens the new-receiver dialog, which is cancelled.
    QTest::keyClick(window.lvList, Qt::Key_Insert);
    EXPECT_EQ(modal.Shown(), 1);

    // Enter without a focused row does nothing; with one it edits.
    QTest::keyClick(window.lvList, Qt::Key_Return);
    EXPECT_EQ(modal.Shown(), 1);
    // With no row focused, Down focuses the first one, so the next Return edits it.
    QTest::keyClick(window.lvList, Qt::Key_Down);
    modal.Then([](QDialog& d) {
        EXPECT_EQ(EditText(d, "Name"), "Beta");
        PressCancel(d);
    });
    QTest::keyClick(window.lvList, Qt::Key_Return);
    EXPECT_EQ(modal.Shown(), 2);

    dialogs.AddAnswer(QMessageBox::Yes);
    QTest::keyClick(window.lvList, Qt::Key_Delete);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera mottagare?"}));
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 0);

    // Escape closes the window.
    QTest::keyClick(window.lvList, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ReceiversTest, TheNameFieldHasTheFocusOnOpeningAndAfterAMissingName)
{
    TfrmPropsSender dialog;
    modal.Then([](QDialog& d) {
        ShowActive(d);
        auto* name = Child<QLineEdit>(d, "Name");
        EXPECT_EQ(QApplication::focusWidget(), name);
        // Moving the focus away first shows that the missing-name check puts the focus back on
        // Name.
        Child<QLineEdit>(d, "City")->setFocus();
        PressOk(d);
        EXPECT_EQ(QApplication::focusWidget(), name);
        PressCancel(d);
    });
    // Execute(-1) opens a blank dialog for a new sender; after the cancel it answers false.
    EXPECT_FALSE(dialog.Execute(-1));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namn saknas"}));
}

TEST_F(ReceiversTest, ImportAndExportStayHidden)
{
    TfrmReceivers window;
    EXPECT_FALSE(window.acImport->isVisible());
    EXPECT_FALSE(window.acExport->isVisible());
    EXPECT_EQ(window.acClose->text(), "Stäng");
    // The action and button texts come out in Swedish.
    EXPECT_EQ(window.acNew->toolTip(), "Ny mottagare");
    EXPECT_EQ(window.btnClear->toolTip(), "Rensa sökfältet");
}

TEST_F(ReceiversTest, DialogRejectsMissingNamesAndCutsLongTexts)
{
    TfrmPropsReceiver dialog;
    modal.Then([](QDialog& d) {
        // A name of only spaces counts as missing.
        SetEdit(d, "Name", "   ");
        PressOk(d);
        EXPECT_FALSE(d.result() == QDialog::Accepted);
        // Over-long texts are cut, not refused: the 100 N's become 60, and the 30-digit zip keeps
        // its first 20 digits.
        SetEdit(d, "Name", QString(100, 'N'));
        SetEdit(d, "Country", "Norge");
        SetEdit(d, "Zip", "123456789012345678901234567890");
        PressOk(d);
    });
    EXPECT_TRUE(dialog.Execute(-1));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namn saknas"}));
    dm.tblReceivers.First();
    EXPECT_EQ(dm.tblReceiversName->AsString(), QString(60, 'N'));
    EXPECT_EQ(dm.tblReceiversZip->AsString(), "12345678901234567890");
    // Combos left untouched store 0.
    EXPECT_EQ(dm.tblReceiversPayment->AsInteger(), 0);
    EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), 0);
}

TEST_F(ReceiversTest, PreFilledReceiverTakesFourteenValues)
{
    struct Case {
        QString notification, payment;
        int avisering, paymentIndex;
    } cases[] = {{"1", "1", 1, 1}, {"2", "3", 2, 3}, {"0", "4", 0, 0}, {"", "", 0, 0}, {"x", "2", 0, 2}};
    for (const Case& c : cases) {
        TfrmPropsReceiver dialog;
        modal.Then([](QDialog& d) { PressOk(d); });
        const QStringList values = {"Gamma AB", "Vägen 2", "123 45", "Lund", "Sverige", "Lund C",
                                    "GAN9", c.notification, "046-1234", "Port 3", "Ring först",
                                    "P77", "Frakt AB", c.payment};
        // Opens the dialog with the 14 values filled in; the queued OK saves it, and Id() is the
        // new row's key.
        ASSERT_TRUE(dialog.Execute(values)) << c.notification.toStdString();
        ASSERT_TRUE(dm.tblReceivers.FindKey({dialog.Id()}));
        EXPECT_EQ(dm.tblReceiversAvisering->AsInteger(), c.avisering) << c.notification.toStdString();
        EXPECT_EQ(dm.tblReceiversPayment->AsInteger(), c.paymentIndex) << c.payment.toStdString();
        // The twelve text fields in the order given, with the notification and payment values
        // skipped.
        const QStringList stored = {dm.tblReceiversName->AsString(), dm.tblReceiversAddress->AsString(),
                                    dm.tblReceiversZip->AsString(), dm.tblReceiversCity->AsString(),
                                    dm.tblReceiversCountry->AsString(), dm.tblReceiversDestCity->AsString(),
                                    dm.tblReceiversGAN->AsString(), dm.tblReceiversPhoneFax->AsString(),
                                    dm.tblReceiversDeliveryNotes1->AsString(),
                                    dm.tblReceiversDeliveryNotes2->AsString(), dm.tblReceiversPallNr->AsString(),
                                    dm.tblReceiversFreightCo->AsString()};
        EXPECT_EQ(stored, QStringList({"Gamma AB", "Vägen 2", "123 45", "Lund", "Sverige", "Lund C", "GAN9",
                                       "046-1234", "Port 3", "Ring först", "P77", "Frakt AB"}));
    }

    TfrmPropsReceiver dialog;
    // A list of the wrong length is refused with one message and no dialog, since the number of
    // dialogs shown still equals the number of cases.
    EXPECT_FALSE(dialog.Execute(QStringList({"bara", "tre", "värden"})));
    EXPECT_EQ(modal.Shown(), int(std::size(cases)));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Fel antal värden"}));
}

TEST_F(ReceiversTest, RowDeletedByAnotherWorkstationClosesTheDialogAfterTheMessage)
{
    const int id = AddReceiver("Delta", "Kiruna");
    TfrmPropsReceiver dialog;
    modal.Then([&](QDialog& d) {
        DeleteElsewhere(dm.tblReceivers, id);
        SetEdit(d, "Name", "Delta 2");
        PressOk(d);
        // The message comes and the dialog closes as rejected on the same OK.
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    EXPECT_FALSE(dialog.Execute(id));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Kan inte hitta mottagaren"}));
    // Zero rows: the edit was not written back as a new row.
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 0);

    // A row that is already gone when opening is reported and not shown.
    TfrmPropsReceiver again;
    // When the row is already gone at opening, the message text differs from the one given at OK.
    EXPECT_FALSE(again.Execute(id));
    EXPECT_EQ(modal.Shown(), 1);
    EXPECT_EQ(dialogs.Texts().last(), "Kan inte hitta mottagare");
    EXPECT_EQ(dm.tblReceivers.RecordCount(), 0);
}

TEST_F(ReceiversTest, EnglishTexts)
{
    // Set before the dialog is made; both its title and its message come out in English.
    G_CurrLang = qflENG;
    TfrmPropsReceiver dialog;
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "New recipient");
        PressOk(d);
        PressCancel(d);
    });
    dialog.Execute(-1);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Name is missing"}));
    // The payment combo's first item is in English as well.
    EXPECT_EQ(Child<QComboBox>(dialog, "Payment")->itemText(0), "[Default]");
}

TEST_F(ReceiversTest, SendersNewEditDeleteAndPreFill)
{
    TfrmPropsSender prefilled;
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny avsändare");
        EXPECT_EQ(EditText(d, "Country"), "");
        PressOk(d);
    });
    // Six values: name, address, zip, city, phone and customer number. Country is not among them,
    // so it stays empty.
    ASSERT_TRUE(prefilled.Execute("Eko AB", "Torget 1", "111 22", "Ystad", "0411-1", "K-9"));
    ASSERT_TRUE(dm.tblSenders.FindKey({prefilled.Id()}));
    EXPECT_EQ(dm.tblSendersCustNo->AsString(), "K-9");
    EXPECT_EQ(dm.tblSendersPhone->AsString(), "0411-1");

    TfrmSenders window; // filled when made
    // The columns stand as in the receiver window: name, address, city.
    EXPECT_EQ(ListColumn(*window.lvList, 1), QStringList({"Torget 1"}));
    EXPECT_EQ(ListColumn(*window.lvList, 2), QStringList({"Ystad"}));
    FocusRow(*window.lvList, 0);
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Redigera avsändare");
        SetEdit(d, "City", "Malmö");
        PressOk(d);
    });
    // The edit shows up in the list, and the row stays focused, so edit stays enabled.
    window.acEdit->trigger();
    EXPECT_EQ(ListColumn(*window.lvList, 2), QStringList({"Malmö"}));
    EXPECT_TRUE(window.acEdit->isEnabled());

    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    // One prompt, answered Yes, and the only sender is gone.
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera avsändare?"}));
    EXPECT_EQ(dm.tblSenders.RecordCount(), 0);
}

} // namespace
