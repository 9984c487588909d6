// The register windows driven by the keyboard alone, as a user without a
// mouse works: adding, editing and deleting, moving by typing, the search
// field, multi-line texts, and fields that are full.

#include "Addresses.h"
#include "Dangerous.h"
#include "Items.h"
#include "Labels.h"
#include "PropsDangerous.h"
#include "PropsLabel.h"
#include "PropsReceiver.h"
#include "QvFMXListView.h"
#include "Receivers.h"
#include "RegisterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace {

using RegisterKeysTest = RegisterTest;

// Returns an empty string when no row has the focus.
QString FocusedText(const TfrmRegisterList& AWindow, int AColumn = 0)
{
    const TQvFMXRowItem* row = AWindow.lvList->Focused();
    return row ? AWindow.lvList->CellText(row, AColumn) : QString();
}

// Only visible rows are read, in the order the view shows them, so search filters and header
// sorting are reflected here.
QStringList ListColumn(const TQvFMXListView& AList, int AColumn)
{
    QStringList texts;
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i)
        texts << AList.CellText(AList.Rows().VisibleRow(i), AColumn);
    return texts;
}

// Types into whatever has the keyboard focus.
void Type(const QString& AText)
{
    // Keys go to the widget that has the focus at the moment of the call, so once focus moves,
    // later typing follows it.
    QTest::keyClicks(QApplication::focusWidget(), AText);
}

void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), AKey, AModifiers);
}

int AddReceiver(const QString& AName)
{
    // Goes through DM1, which SetUp points at the fixture's data module.
    return AddRow(DM1->tblReceivers, {{"Name", AName}});
}

TEST_F(RegisterKeysTest, AddEditAndDeleteAReceiverWithKeysOnly)
{
    // The row exists before FillList, so the list starts with one row and keeps it after the later
    // delete.
    AddReceiver("Örebro Trä");
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);
    // The list must own the focus first, because every key below is sent to the focused widget.
    ASSERT_EQ(QApplication::focusWidget(), window.lvList);

    // Steps have to be queued before the key that opens the dialog, because the runner plays them
    // while that key is being handled.
    modal.Then([](QDialog& d) {
        ShowActive(d);
        // The spaces around the name are typed on purpose: the check below finds the row only as
        // "Alfa AB", without them.
        Type("  Alfa AB "); // the name field has the focus
        Key(Qt::Key_Tab);
        Type("Storgatan 1");
        Key(Qt::Key_Tab);
        Type("123 45");
        Key(Qt::Key_Tab);
        Type("Borås");
        Key(Qt::Key_Return);
    });
    // Insert on the list opens the add dialog; the step above fills it in and accepts it with
    // Return.
    Key(Qt::Key_Insert);
    ShowActive(window); // the window is in front again when the dialog closed
    // The Column text after << is built only when the assertion fails; when Locate succeeds, the
    // cursor is on the new row and the field checks below read from it.
    ASSERT_TRUE(dm.tblReceivers.Locate("Name", {"Alfa AB"})) << Column(dm.tblReceivers, "Name").join('|').toStdString();
    EXPECT_EQ(dm.tblReceiversAddress->AsString(), "Storgatan 1");
    EXPECT_EQ(dm.tblReceiversZip->AsString(), "123 45");
    EXPECT_EQ(dm.tblReceiversCity->AsString(), "Borås");
    EXPECT_EQ(FocusedText(window), "Alfa AB");

    // Return on the focused row opens the edit dialog; End puts the cursor after the existing name
    // so " Frakt" is appended.
    modal.Then([](QDialog& d) {
        ShowActive(d);
        Key(Qt::Key_End);
        Type(" Frakt");
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    ShowActive(window);
    // The table keeps insertion order: the first row added stays first after the edit.
    EXPECT_EQ(Column(dm.tblReceivers, "Name"), QStringList({"Örebro Trä", "Alfa AB Frakt"}));
    EXPECT_EQ(FocusedText(window), "Alfa AB Frakt");

    // The Yes answer is queued for the confirmation question that Delete asks.
    dialogs.AddAnswer(QMessageBox::Yes);
    Key(Qt::Key_Delete);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera mottagare?"}));
    EXPECT_EQ(Column(dm.tblReceivers, "Name"), QStringList({"Örebro Trä"}));
    // The next row is the focused one, so Delete can go on at once.
    EXPECT_EQ(FocusedText(window), "Örebro Trä");
    EXPECT_TRUE(window.acDelete->isEnabled());
    // Both queued dialog steps were used, so each dialog really opened.
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(RegisterKeysTest, TypingTheStartOfANameMovesToItsRow)
{
    // With this order, "c" finds Carlsson first and Cedergren on the second "c".
    for (const char* name : {"Carlsson", "Berg", "Cedergren", "Bergström", "Åkesson"})
        AddReceiver(name);
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);

    Type("c");
    EXPECT_EQ(FocusedText(window), "Carlsson");
    // The same letter again steps to the next row that starts with it.
    Type("c");
    EXPECT_EQ(FocusedText(window), "Cedergren");
    // Waiting longer than the keyboard input interval ends the typed prefix, so the next letters
    // start a new search instead of extending "cc".
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    // Within one interval the letters make one prefix: "berg" alone also fits Berg, and the "s"
    // leaves only Bergström.
    Type("bergs");
    EXPECT_EQ(FocusedText(window), "Bergström");
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    Type("å");
    EXPECT_EQ(FocusedText(window), "Åkesson");
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    // Nothing starts with it: the row stays.
    Type("x");
    EXPECT_EQ(FocusedText(window), "Åkesson");
    // An unmatched letter neither moves the row nor closes the window.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(RegisterKeysTest, TheSearchFieldLeadsIntoTheListAndEscapeEmptiesItFirst)
{
    for (const char* name : {"Berg", "Andersson", "Bergström"})
        AddReceiver(name);
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);

    // Alt+S moves the focus to the search field from the list.
    Key(Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), window.edSearch);
    Type("berg");
    // Down in the search field hands the focus to the list, on the first row that matches "berg".
    Key(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), window.lvList);
    EXPECT_EQ(FocusedText(window), "Berg");
    Key(Qt::Key_Down);
    EXPECT_EQ(FocusedText(window), "Bergström");

    Key(Qt::Key_S, Qt::AltModifier);
    // Return in the search field also goes back to the list, but it keeps the row that already had
    // the focus.
    Key(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window.lvList);
    EXPECT_EQ(FocusedText(window), "Bergström"); // the focused row stays

    Key(Qt::Key_S, Qt::AltModifier);
    // The first Escape only empties the search, which brings all three rows back; the second one
    // closes the window.
    Key(Qt::Key_Escape);
    EXPECT_EQ(window.edSearch->text(), "");
    EXPECT_EQ(window.lvList->Rows().VisibleCount(), 3);
    EXPECT_TRUE(window.isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(RegisterKeysTest, TheListShowsWhenItHasTheKeyboardFocus)
{
    AddReceiver("Berg");
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);
    const QColor highlight = window.lvList->palette().color(QPalette::Highlight);
    const auto edge = [&] {
        const QImage image = window.lvList->grab().toImage();
        // The pixel is taken at the list's left edge, half way down, where the focus marking is
        // drawn in the palette's highlight colour.
        return QColor(image.pixel(0, image.height() / 2));
    };
    ASSERT_EQ(QApplication::focusWidget(), window.lvList);
    EXPECT_EQ(edge(), highlight);
    Key(Qt::Key_S, Qt::AltModifier);
    // After Alt+S the search field has the focus, so the edge is no longer highlighted.
    EXPECT_NE(edge(), highlight);
}

TEST_F(RegisterKeysTest, TabLeavesTheDangerousGoodsTextAndCtrlTabPutsATabIntoIt)
{
    TfrmPropsDangerous dialog;
    modal.Then([](QDialog& d) {
        ShowActive(d);
        auto* text = Child<QPlainTextEdit>(d, "Text");
        // The name field has the focus when the dialog opens, as the second Backtab below
        // confirms.
        Type("UN 1203");
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), text);
        Type("BENSIN");
        // Ctrl+Tab puts a tab character into the text, which is why it is saved as "BENSIN\t3".
        Key(Qt::Key_Tab, Qt::ControlModifier);
        Type("3");
        // A plain Tab leaves the text edit instead of inserting a tab.
        Key(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), text);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), text);
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(d, "Name"));
        // OK is the default button, so Return from the name field accepts the dialog.
        EXPECT_TRUE(Child<QPushButton>(d, "btnOk")->isDefault());
        EXPECT_TRUE(d.isVisible());
        Key(Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // If this fails, the texts of any message boxes shown are printed.
    ASSERT_TRUE(dialog.Execute(-1)) << dialogs.Texts().join('|').toStdString();
    // The saved row is found through the key that the dialog reports after it is accepted.
    ASSERT_TRUE(dm.tblWaybillDan.FindKey({dialog.Id()}));
    EXPECT_EQ(dm.tblWaybillDanName->AsString(), "UN 1203");
    EXPECT_EQ(dm.tblWaybillDanText->AsString(), "BENSIN\t3");
}

TEST_F(RegisterKeysTest, AFullFieldSaysHowMuchItHoldsWhileTyping)
{
    TfrmPropsReceiver dialog;
    modal.Then([](QDialog& d) {
        ShowActive(d);
        auto* zip = Child<QLineEdit>(d, "Zip");
        EXPECT_EQ(zip->maxLength(), 20);
        EXPECT_EQ(Child<QLineEdit>(d, "Name")->maxLength(), 60);
        zip->setFocus();
        // Exactly 20 characters fill the field without a warning.
        Type(QString(20, '1'));
        EXPECT_FALSE(QToolTip::isVisible());
        // The 21st character is refused, the tooltip names the limit, and the text stays at 20
        // ones.
        Type("2");
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "Fältet rymmer högst 20 tecken.");
        EXPECT_EQ(zip->text(), QString(20, '1'));
        // Hiding the tooltip keeps it from staying visible into later tests.
        QToolTip::hideText();
    });
    dialog.Execute(-1);
}

TEST_F(RegisterKeysTest, AClickOnAHeadingSortsAndTheWindowKeepsTheOrder)
{
    // The label sheets' widths as numbers: 6,60 before 10,00 and 13,00.
    const auto clickHeading = [](TfrmRegisterList& AWindow, int AColumn) {
        QHeaderView* header = AWindow.lvList->header();
        // The click lands in the middle of the section, in viewport coordinates, so a scrolled
        // header is also hit right.
        const QPoint at(header->sectionViewportPosition(AColumn) + header->sectionSize(AColumn) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    {
        TfrmLabels window;
        ShowActive(window);
        EXPECT_EQ(ListColumn(*window.lvList, 0).first(), "130x100x2"); // table order at first
        // The first click sorts ascending as numbers; compared as text, "10,00" would come before
        // "6,60".
        clickHeading(window, 1);
        EXPECT_EQ(ListColumn(*window.lvList, 1),
                  QStringList({"6,60", "9,50", "10,00", "13,00", "16,00"}));
        // A second click on the same heading reverses the order.
        clickHeading(window, 1);
        EXPECT_EQ(ListColumn(*window.lvList, 1).first(), "16,00");
        EXPECT_EQ(window.lvList->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }
    // A new window, made after the first has been destroyed, still starts with column 1
    // descending, so the sort setting outlives the window.
    TfrmLabels again;
    EXPECT_EQ(again.SortColumn(), 1);
    EXPECT_FALSE(again.SortAscending());
    EXPECT_EQ(ListColumn(*again.lvList, 1).first(), "16,00");
    again.SortBy(-1, true); // the next test finds the table order
}

TEST_F(RegisterKeysTest, CaptionsSpellTheSameWordsOneWayAndHeadingsAreWhole)
{
    const auto headings = [](const TfrmRegisterList& AWindow) {
        QStringList texts;
        for (int c = 0; c < AWindow.lvList->Columns().Count(); ++c)
            texts << AWindow.lvList->Columns().GetColumn(c)->Caption();
        return texts;
    };
    TfrmItems items;
    EXPECT_EQ(headings(items).mid(0, 4), QStringList({"Godsmärkning", "Kolliantal", "Kollislag", "Varuslag"}));
    const QFontMetrics metrics = items.lvList->header()->fontMetrics();
    // The column is wider than its heading text in the header font, so "Kolliantal" is shown
    // whole.
    EXPECT_GT(items.lvList->Columns().GetColumn(1)->Width(), metrics.horizontalAdvance("Kolliantal"));
    TfrmAddresses addresses;
    EXPECT_EQ(headings(addresses), QStringList({"Namn", "E-post", "Företag"}));

    TfrmPropsLabel label;
    QStringList labels;
    // Collects the texts of all labels in the dialog, so one abbreviation can be checked for its
    // exact spelling.
    for (const QLabel* text : label.findChildren<QLabel*>())
        labels << text->text();
    EXPECT_TRUE(labels.contains("Förskj. vertikalt")) << labels.join('|').toStdString();
}

} // namespace
