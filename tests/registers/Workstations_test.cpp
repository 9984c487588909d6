// Two workstations on one data folder: what one changes shows in the other's
// open register window when that window comes to the front again, and the
// user's selection there stays where it was.

#include "Items.h"
#include "QvFMXListView.h"
#include "Receivers.h"
#include "RegisterTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the other workstation as a separate process, and uses a plain extra window to take the user
// away from the register window and back.
class WorkstationsTest : public RegisterTest {
protected:
    // Runs the other workstation; returns what it printed.
    QString Peer(const QString& ATable, const QStringList& AArgs)
    {
        // The peer program gets the data folder and table name first, then a verb and its values;
        // it may take up to 30 seconds to finish.
        QProcess peer;
        peer.start(QStringLiteral(LNOTA_REGISTER_PEER), QStringList{DataDir(), ATable} + AArgs);
        EXPECT_TRUE(peer.waitForFinished(30000));
        // On a nonzero exit the peer's standard error goes into the failure message.
        EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
        // Trimmed standard output is the new row's Id after an "add" and empty for the other
        // verbs.
        return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
    }
    // The user turns to another window and back.
    void ComeBackTo(QWidget& AWindow)
    {
        // Activating another window and then this one again gives the register window the
        // activation on which it reloads changed data.
        ShowActive(FElsewhere);
        ShowActive(AWindow);
        FElsewhere.hide();
    }
    void SetUp() override
    {
        RegisterTest::SetUp();
        // A size and title make it a real top-level window that can be shown and made active.
        FElsewhere.resize(200, 100);
        FElsewhere.setWindowTitle(QStringLiteral("Lastnota"));
    }
    QWidget FElsewhere;
};

// First-column texts of the visible rows, in view order.
QStringList Names(const TQvFMXListView& AList)
{
    QStringList texts;
    for (int i = 0; i < AList.Rows().VisibleCount(); ++i)
        texts << AList.CellText(AList.Rows().VisibleRow(i), 0);
    return texts;
}

QString FocusedName(const TfrmRegisterList& AWindow)
{
    return AWindow.lvList->Focused() ? AWindow.lvList->CellText(AWindow.lvList->Focused(), 0) : QString();
}

TEST_F(WorkstationsTest, ReceiversChangedElsewhereShowAfterTheWindowComesBack)
{
    const int alfa = AddRow(dm.tblReceivers, {{"Name", "Alfa"}});
    AddRow(dm.tblReceivers, {{"Name", "Beta"}});
    const int gamma = AddRow(dm.tblReceivers, {{"Name", "Gamma"}});
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);
    QTest::keyClick(window.lvList, Qt::Key_Down);
    QTest::keyClick(window.lvList, Qt::Key_Down);
    ASSERT_EQ(FocusedName(window), "Beta");
    // Without changes by others there is nothing to reload, so the call reports false.
    EXPECT_FALSE(window.RefreshIfChanged()); // nothing changed yet

    Peer("receivers", {"delete", QString::number(alfa)});
    Peer("receivers", {"set", QString::number(gamma), "Name", "Gamma AB"});
    Peer("receivers", {"add", "Name", "Delta"});
    // The peer's changes do not show yet while the window stays active.
    EXPECT_EQ(Names(*window.lvList), QStringList({"Alfa", "Beta", "Gamma"}));
    ComeBackTo(window);
    EXPECT_EQ(Names(*window.lvList), QStringList({"Beta", "Delta", "Gamma AB"}));
    // The focus follows the row and not its position: Beta was second and is first now that Alfa
    // is gone.
    EXPECT_EQ(FocusedName(window), "Beta");
    ASSERT_EQ(window.lvList->Selected().size(), 1u);
    EXPECT_EQ(window.lvList->CellText(window.lvList->Selected().front(), 0), "Beta");

    // The focused row itself gone: nothing is left to edit or delete.
    Peer("receivers", {"delete", QString::number(window.lvList->Focused()->Tag())});
    ComeBackTo(window);
    EXPECT_EQ(Names(*window.lvList), QStringList({"Delta", "Gamma AB"}));
    // With the focused row gone, no row has the focus and Edit is disabled.
    EXPECT_EQ(window.lvList->Focused(), nullptr);
    EXPECT_FALSE(window.acEdit->isEnabled());
}

TEST_F(WorkstationsTest, TheSearchStaysAndARowGoneWhileEditingClosesTheDialog)
{
    AddRow(dm.tblReceivers, {{"Name", "Berg"}});
    AddRow(dm.tblReceivers, {{"Name", "Andersson"}});
    TfrmReceivers window;
    window.FillList();
    ShowActive(window);
    // The search text is set directly; it must survive the reload.
    window.edSearch->setText("berg");
    Peer("receivers", {"add", "Name", "Bergström"});
    ComeBackTo(window);
    // The new Bergström matches "berg" and shows up, while Andersson stays hidden by the search.
    EXPECT_EQ(Names(*window.lvList), QStringList({"Berg", "Bergström"}));

    QTest::keyClick(window.lvList, Qt::Key_Down);
    const QString id = QString::number(window.lvList->Focused()->Tag());
    // The step deletes the row in the peer while its edit dialog is open and then presses OK; it
    // captures id and this by reference.
    modal.Then([&](QDialog& d) {
        Peer("receivers", {"delete", id});
        PressOk(d);
    });
    // Return opens the edit dialog for the focused row, Bergström.
    QTest::keyClick(window.lvList, Qt::Key_Return);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Kan inte hitta mottagaren"}));
    // After the message, the row that is gone is also taken out of the list.
    EXPECT_EQ(Names(*window.lvList), QStringList({"Bergström"}));
}

TEST_F(WorkstationsTest, GoodsGroupsChangedElsewhereKeepTheSelectedGroup)
{
    const int box = AddRow(dm.tblItems, {{"ItemType", "Låda"}});
    // The group's Items field holds each item's Id as eight zero-padded hex digits, so Id 1 is
    // stored as "00000001".
    AddRow(dm.tblItemGroups, {{"Name", "Kontor"}, {"Items", QStringLiteral("%1").arg(box, 8, 16, QChar('0'))}});
    TfrmItems window;
    ShowActive(window);
    // The first group's first child is the Låda item, chosen as the current tree item.
    QTreeWidgetItem* member = window.tvGroups->topLevelItem(0)->child(0);
    window.tvGroups->setCurrentItem(member);

    Peer("itemgroups", {"add", "Name", "Arkiv"});
    Peer("items", {"add", "ItemType", "Pärm"});
    ComeBackTo(window);
    EXPECT_EQ(window.tvGroups->topLevelItemCount(), 2);
    EXPECT_EQ(Names(*window.lvList).size(), 2);
    ASSERT_NE(window.tvGroups->currentItem(), nullptr);
    // After the reload the same item under the same group is current again, not just any item at
    // that position.
    EXPECT_EQ(window.tvGroups->currentItem()->text(0), "Låda");
    EXPECT_EQ(window.tvGroups->currentItem()->parent()->text(0), "Kontor");
    // Removing from a group needs a current group member, which is still there.
    EXPECT_TRUE(window.acRemoveFromGroup->isEnabled());
}

} // namespace
