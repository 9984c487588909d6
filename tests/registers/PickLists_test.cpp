// The dangerous-goods texts and the e-mail address book: their registers
// and the windows' pick modes.

#include "Addresses.h"
#include "Dangerous.h"
#include "PropsAddress.h"
#include "PropsDangerous.h"
#include "QvFMXListView.h"
#include "RegisterTestSupport.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using PickListsTest = RegisterTest;

// Checks every row, and for each whose tag equals ATag clears the selection, then selects and
// focuses that row. With no match the list is untouched; with several matches the last one wins.
void FocusRowWithTag(TQvFMXListView& AList, int ATag)
{
    for (int i = 0; i < AList.Rows().Count(); ++i)
        if (AList.Rows().Item(i)->Tag() == ATag) {
            AList.ClearSelected();
            AList.SetSelected(AList.Rows().Item(i), true);
            AList.SetFocused(AList.Rows().Item(i));
        }
}

// Double-clicks the centre of the focused row's rectangle on the viewport, so a row must be
// focused first.
void DoubleClickFocused(TQvFMXListView& AList)
{
    const QRect row = AList.RowRect(AList.Focused());
    QTest::mouseDClick(AList.viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
}

TEST_F(PickListsTest, DangerousGoodsSelectModeLeavesTheTableOnThePickedRow)
{
    // The text holds CRLF line breaks; the list shows them joined by spaces, as checked below.
    const int first = AddRow(dm.tblWaybillDan, {{"Name", "UN 1203"}, {"Text", "Bensin\r\n3 II\r\n"}});
    const int second = AddRow(dm.tblWaybillDan, {{"Name", "UN 1965"}, {"Text", "Gasol"}});
    TfrmDangerous window;
    // Select mode shows acSelect but leaves it disabled until a row is focused, and hides the
    // column headers.
    window.Setup(true);
    window.resize(500, 300);
    EXPECT_TRUE(window.acSelect->isVisible());
    EXPECT_FALSE(window.acSelect->isEnabled());
    EXPECT_FALSE(window.lvList->ShowColumns());
    EXPECT_EQ(window.lvList->CellText(window.lvList->Rows().Item(0), 1), "Bensin 3 II");

    FocusRowWithTag(*window.lvList, first);
    ASSERT_TRUE(window.acSelect->isEnabled());
    // Moving the table cursor to the other row first shows that the pick puts tblWaybillDan on the
    // chosen row.
    dm.tblWaybillDan.FindKey({second}); // somewhere else before the pick
    window.acSelect->trigger();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(dm.tblWaybillDanId->AsInteger(), first);
    // The picked text comes back with its CRLFs intact.
    EXPECT_EQ(dm.tblWaybillDanText->AsString(), "Bensin\r\n3 II\r\n");

    // A double-click picks in select mode ...
    TfrmDangerous picker;
    modal.Then([&](QDialog&) {
        // Shown before the double-click so the row has an on-screen rectangle to click.
        picker.show();
        FocusRowWithTag(*picker.lvList, second);
        DoubleClickFocused(*picker.lvList);
    });
    EXPECT_TRUE(picker.Execute(true));
    EXPECT_EQ(dm.tblWaybillDanId->AsInteger(), second);
    // Only one modal: the double-click picked the row and closed the window without opening the
    // edit dialog.
    EXPECT_EQ(modal.Shown(), 1);

    // ... and edits otherwise; closing without a pick answers false.
    TfrmDangerous browser;
    // Without select mode the double-click opens the edit dialog for the focused row. The second
    // queued step cancels that dialog, and Close then makes Execute answer false.
    modal.Then([&](QDialog&) {
        browser.show();
        EXPECT_FALSE(browser.acSelect->isVisible());
        FocusRowWithTag(*browser.lvList, second);
        DoubleClickFocused(*browser.lvList);
        browser.acClose->trigger();
    });
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Redigera farligt gods");
        EXPECT_EQ(EditText(d, "Name"), "UN 1965");
        PressCancel(d);
    });
    EXPECT_FALSE(browser.Execute(false));
    // Three in all: the picker, the browser window and the browser's edit dialog.
    EXPECT_EQ(modal.Shown(), 3);
}

TEST_F(PickListsTest, DangerousGoodsNamesAreUniqueWithoutRegardToCase)
{
    AddRow(dm.tblWaybillDan, {{"Name", "Klass 3"}, {"Text", "a"}});
    const int other = AddRow(dm.tblWaybillDan, {{"Name", "Klass 8"}, {"Text", "b"}});
    TfrmDangerous window;
    window.Setup(false);

    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Nytt farligt gods");
        // The upper-case name clashes with an existing row, so the first OK is refused; the
        // newline typed in Text is stored as CRLF.
        SetEdit(d, "Name", "KLASS 3");
        Child<QPlainTextEdit>(d, "Text")->setPlainText("rad 1\nrad 2");
        PressOk(d);
        EXPECT_NE(d.result(), QDialog::Accepted);
        SetEdit(d, "Name", "Klass 9");
        PressOk(d);
    });
    window.acNew->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namnet \"KLASS 3\" finns redan."}));
    ASSERT_TRUE(dm.tblWaybillDan.Locate("Name", {"Klass 9"}));
    EXPECT_EQ(dm.tblWaybillDanText->AsString(), "rad 1\r\nrad 2");
    // Three rows: the two added and the new one.
    EXPECT_EQ(window.lvList->Rows().Count(), 3);

    // Keeping the name, or changing only its letter case, passes; taking
    // another row's name does not.
    FocusRowWithTag(*window.lvList, other);
    modal.Then([](QDialog& d) {
        PressOk(d);
    });
    window.acEdit->trigger();
    modal.Then([](QDialog& d) {
        SetEdit(d, "Name", "klass 8");
        PressOk(d);
    });
    window.acEdit->trigger();
    modal.Then([](QDialog& d) {
        SetEdit(d, "Name", "klass 9");
        PressOk(d);
        PressCancel(d);
    });
    window.acEdit->trigger();
    // Two messages in all: the clash from the new-row dialog and this one. Neither the unchanged
    // name nor the case-only rename raised one.
    EXPECT_EQ(dialogs.Texts().size(), 2);
    EXPECT_EQ(dialogs.Texts().last(), "Namnet \"klass 9\" finns redan.");
    // Names in table order, with the case-only rename stored as typed.
    EXPECT_EQ(Column(dm.tblWaybillDan, "Name"), QStringList({"Klass 3", "klass 8", "Klass 9"}));

    FocusRowWithTag(*window.lvList, other);
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    // The delete prompt names the row in its renamed case.
    EXPECT_EQ(dialogs.Texts().last(), "Radera klass 8?");
    EXPECT_EQ(dm.tblWaybillDan.RecordCount(), 2);
}

TEST_F(PickListsTest, DangerousGoodsRowGoneAtOkIsAnError)
{
    const int id = AddRow(dm.tblWaybillDan, {{"Name", "UN 1203"}, {"Text", "x"}});
    TfrmPropsDangerous dialog;
    // With the record gone, OK shows one error and the dialog is not accepted; Cancel then closes
    // it, so Execute answers false.
    modal.Then([&](QDialog& d) {
        DeleteElsewhere(dm.tblWaybillDan, id);
        PressOk(d);
        PressCancel(d);
    });
    EXPECT_FALSE(dialog.Execute(id));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().first().kind, TDialogKind::Error);
    EXPECT_EQ(dialogs.Texts().first(), "Kan inte hitta farligt gods");
}

TEST_F(PickListsTest, AddressBookPicksNameAndAddress)
{
    const int named = AddRow(dm.tblAddresses, {{"Name", "Eva Ek"}, {"EMail", "eva@ek.se"}, {"Company", "Ek AB"}});
    const int bare = AddRow(dm.tblAddresses, {{"Name", ""}, {"EMail", "info@frakt.se"}});
    const int noMail = AddRow(dm.tblAddresses, {{"Name", "Adam"}, {"EMail", ""}});

    struct Case {
        int id;
        QString picked;
    } cases[] = {{named, "Eva Ek <eva@ek.se>"}, {bare, "info@frakt.se"}, {noMail, ""}};
    for (const Case& c : cases) {
        TfrmAddresses window;
        // Captures c by reference; each Execute runs its step before the loop moves on.
        modal.Then([&](QDialog&) {
            FocusRowWithTag(*window.lvList, c.id);
            EXPECT_EQ(window.acSelect->isEnabled(), !c.picked.isEmpty());
            window.acSelect->trigger();
            if (c.picked.isEmpty())
                window.acClose->trigger();
        });
        EXPECT_EQ(window.Execute(true), c.picked) << c.id;
    }

    // Without select mode nothing is picked.
    TfrmAddresses browser;
    modal.Then([&](QDialog&) {
        EXPECT_FALSE(browser.acSelect->isVisible());
        browser.acClose->trigger();
    });
    EXPECT_EQ(browser.Execute(false), "");
}

TEST_F(PickListsTest, AddressBookRegister)
{
    AddRow(dm.tblAddresses, {{"Name", "Bo"}, {"EMail", "bo@x.se"}});
    TfrmAddresses window;
    window.Setup(false);
    // Two OKs are refused, a name clashing apart from letter case and an empty name, before a full
    // entry is saved.
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Ny adress");
        SetEdit(d, "Name", "BO");
        PressOk(d);
        SetEdit(d, "Name", "");
        PressOk(d);
        SetEdit(d, "Name", "Al");
        SetEdit(d, "EMail", "al@y.se");
        SetEdit(d, "Company", "Y");
        PressOk(d);
    });
    window.acNew->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Namnet \"BO\" finns redan.", "Namn saknas"}));
    EXPECT_EQ(window.lvList->CellText(window.lvList->Rows().Item(0), 0), "Al"); // sorted by name
    // Column 1 holds the address of the new row, which is focused.
    EXPECT_EQ(window.lvList->CellText(window.lvList->Focused(), 1), "al@y.se");

    const int id = window.lvList->Focused()->Tag();
    // Here a missing row gives an Info message and closes the dialog, so no Cancel is queued,
    // unlike the dangerous-goods dialog.
    modal.Then([&](QDialog& d) {
        DeleteElsewhere(dm.tblAddresses, id);
        PressOk(d);
    });
    window.acEdit->trigger();
    EXPECT_EQ(dialogs.Shown().last().kind, TDialogKind::Info);
    EXPECT_EQ(dialogs.Texts().last(), "Kan inte hitta adress");
    // The dialog closed, and the row left the list.
    ASSERT_EQ(window.lvList->Rows().Count(), 1);

    // Focuses the only row left, found by its own tag.
    FocusRowWithTag(*window.lvList, window.lvList->Rows().Item(0)->Tag());
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    EXPECT_EQ(dialogs.Texts().last(), "Radera Bo?");
    EXPECT_EQ(dm.tblAddresses.RecordCount(), 0);
}

} // namespace
