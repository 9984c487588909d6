// The goods register: goods rows, groups and their member lists, and the
// mark that tells the documents to reload their goods.

#include "ItemGroupMembers.h"
#include "Items.h"
#include "PropsItem.h"
#include "QvFMXListView.h"
#include "RegisterTestSupport.h"

#include <QAction>
#include <QTest>
#include <QDateEdit>
#include <QTreeWidget>

namespace {

// Fixture helpers that add goods and group rows directly to the tables and read back what the
// window stored or shows.
class ItemsTest : public RegisterTest {
protected:
    int AddGoods(const QString& AItemType, const QString& APackingMark = "M")
    {
        // Each goods row gets a count of 1; the returned value is the row's Id used as member in
        // groups and as the list row's tag.
        return AddRow(dm.tblItems, {{"ItemType", AItemType}, {"PackingMark", APackingMark}, {"Items", 1}});
    }
    int AddGroup(const QString& AName, const QList<int>& AMembers)
    {
        // A group keeps all its members as one encoded string in its Items field.
        return AddRow(dm.tblItemGroups, {{"Name", AName}, {"Items", EncodeGroupMembers(AMembers)}});
    }
    QString StoredMembers(int AGroupId)
    {
        // FindKey positions the group table on that group so the field reads its row; a missing
        // group fails the test.
        EXPECT_TRUE(dm.tblItemGroups.FindKey({AGroupId}));
        return dm.tblItemGroupsItems->AsString();
    }
    static void FocusGoods(TfrmItems& AWindow, int AId)
    {
        // Selects and focuses only the list row whose tag is the Id; the selection is left as it
        // was when no row has that tag.
        for (int i = 0; i < AWindow.lvList->Rows().Count(); ++i) {
            TQvFMXRowItem* row = AWindow.lvList->Rows().Item(i);
            if (row->Tag() == AId) {
                AWindow.lvList->ClearSelected();
                AWindow.lvList->SetSelected(row, true);
                AWindow.lvList->SetFocused(row);
            }
        }
    }
    // The texts of a tree node's children in column 0, in tree order.
    static QStringList Members(const QTreeWidgetItem* AGroup)
    {
        QStringList names;
        for (int i = 0; i < AGroup->childCount(); ++i)
            names << AGroup->child(i)->text(0);
        return names;
    }
};

TEST(ItemGroupMembersTest, EightHexDigitsPerMember)
{
    // Each member is eight upper-case hex digits, so 26 is "0000001A" and three members make 24
    // characters; decoding also reads lower-case digits.
    EXPECT_EQ(EncodeGroupMembers({26, 1, 0x7FFFFFFF}), "0000001A000000017FFFFFFF");
    EXPECT_EQ(DecodeGroupMembers("0000001A0000000100000abc"), QList<int>({26, 1, 0xABC}));
    // A list cut off inside an Id, and pieces that are no Id, are skipped.
    EXPECT_EQ(DecodeGroupMembers("0000001A000000"), QList<int>({26}));
    // Of the four eight-character pieces only "00000002" is taken; the others hold a leading
    // blank, a plus sign, or a value above 7FFFFFFF.
    EXPECT_EQ(DecodeGroupMembers(" 000001A+0000001FFFFFFFF00000002"), QList<int>({2}));
    EXPECT_EQ(DecodeGroupMembers(""), QList<int>());
    // The item type if set, else the packing mark, else "[Gods]".
    EXPECT_EQ(ItemDisplayName("Möbler", "Pall"), "Möbler");
    EXPECT_EQ(ItemDisplayName("", "Pall"), "Pall");
    EXPECT_EQ(ItemDisplayName("", ""), "[Gods]");
}

TEST_F(ItemsTest, GroupsShowTheirMembersAndDropGoodsThatAreGone)
{
    const int chairs = AddGoods("Stolar");
    const int gone = AddGoods("Borta");
    const int unnamed = AddGoods("", "");
    const int group = AddGroup("Kontor", {chairs, gone, unnamed});
    // The goods row is deleted past the window, so the stored group still lists its Id.
    DeleteElsewhere(dm.tblItems, gone);

    TfrmItems window;
    ASSERT_EQ(window.tvGroups->topLevelItemCount(), 1);
    QTreeWidgetItem* node = window.tvGroups->topLevelItem(0);
    EXPECT_EQ(node->text(0), "Kontor");
    EXPECT_TRUE(node->isExpanded());
    // The deleted member is not shown and the unnamed one shows "[Gods]", yet the stored list
    // keeps all three Ids until the group is stored again.
    EXPECT_EQ(Members(node), QStringList({"Stolar", "[Gods]"}));
    EXPECT_EQ(StoredMembers(group), EncodeGroupMembers({chairs, gone, unnamed}));

    // Storing the group again drops the missing member for good.
    const int table = AddGoods("Bord");
    // The list is reloaded so that the goods added after the window opened has a row to focus.
    window.FillList();
    FocusGoods(window, table);
    window.tvGroups->setCurrentItem(node);
    window.acAddToGroup->trigger();
    // The existing members keep their order and the new one is appended.
    EXPECT_EQ(StoredMembers(group), EncodeGroupMembers({chairs, unnamed, table}));
    EXPECT_EQ(Members(node), QStringList({"Stolar", "[Gods]", "Bord"}));
}

TEST_F(ItemsTest, TheSameGoodsTwiceInAGroupIsRefusedAndAMemberIsRemoved)
{
    const int table = AddGoods("Bord");
    const int group = AddGroup("Möbler", {});
    TfrmItems window;
    // Adding to a group needs both a focused goods row and a chosen group node.
    EXPECT_FALSE(window.acAddToGroup->isEnabled());
    FocusGoods(window, table);
    EXPECT_FALSE(window.acAddToGroup->isEnabled()); // no group chosen yet
    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0));
    ASSERT_TRUE(window.acAddToGroup->isEnabled());
    EXPECT_TRUE(window.acEditGroup->isEnabled());
    EXPECT_FALSE(window.acRemoveFromGroup->isEnabled());
    window.acAddToGroup->trigger();
    // A selected member adds to its own group.
    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0)->child(0));
    EXPECT_FALSE(window.acEditGroup->isEnabled());
    EXPECT_TRUE(window.acRemoveFromGroup->isEnabled());
    // The goods is already the only member, so the add is refused with a message and neither the
    // stored list nor the tree changes.
    window.acAddToGroup->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Godset finns redan i gruppen \"Möbler\"."}));
    EXPECT_EQ(StoredMembers(group), EncodeGroupMembers({table}));
    EXPECT_EQ(window.tvGroups->topLevelItem(0)->childCount(), 1);

    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0)->child(0));
    window.acRemoveFromGroup->trigger();
    EXPECT_EQ(StoredMembers(group), "");
    EXPECT_EQ(Members(window.tvGroups->topLevelItem(0)), QStringList());
    // Removing a member marks the window as changed.
    EXPECT_TRUE(window.Changed());
}

TEST_F(ItemsTest, AGroupHoldsThirtyOneMembersAndRefusesMore)
{
    const int box = AddGoods("Låda");
    QList<int> full;
    for (int i = 0; i < kMaxGroupMembers; ++i)
        full << box;
    const int group = AddGroup("Full", full);
    // 31 members at eight characters each make 248 characters.
    ASSERT_EQ(StoredMembers(group).size(), 248);
    TfrmItems window;
    FocusGoods(window, box);
    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0));
    // The box is already a member, yet the message is the one about the limit, so the full group
    // is refused before the duplicate check.
    window.acAddToGroup->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"En grupp kan inte ha fler än 31 gods."}));
    EXPECT_EQ(window.tvGroups->topLevelItem(0)->childCount(), kMaxGroupMembers);
    EXPECT_EQ(DecodeGroupMembers(StoredMembers(group)), full);
}

TEST_F(ItemsTest, NewRenameAndDeleteGroups)
{
    AddGroup("Pall", {});
    TfrmItems window;
    // Each case answers the name prompt of New group: ok false stands for Cancel, groups is the
    // count expected afterwards and message the last message expected.
    struct Case {
        bool ok;
        QString name;
        int groups;
        QString message;
    } cases[] = {
        {true, "  ", 1, ""},                                         // only blanks: nothing
        {false, "Lådor", 1, ""},                                     // cancelled
        {true, "pALL", 1, "Det finns redan en grupp med det namnet."}, // case-insensitive duplicate
        {true, "  Lådor  ", 2, ""},
    };
    for (const Case& c : cases) {
        dialogs.AddInput(c.ok, c.name);
        window.acNewGroup->trigger();
        EXPECT_EQ(window.tvGroups->topLevelItemCount(), c.groups) << c.name.toStdString();
        EXPECT_EQ(dm.tblItemGroups.RecordCount(), c.groups) << c.name.toStdString();
        EXPECT_EQ(dialogs.Texts().value(dialogs.Texts().size() - 1) == c.message, !c.message.isEmpty());
    }
    // The stored names are trimmed and in the order they were added.
    EXPECT_EQ(Column(dm.tblItemGroups, "Name"), QStringList({"Pall", "Lådor"}));
    // The new group is the selected one.
    EXPECT_EQ(window.tvGroups->currentItem()->text(0), "Lådor");

    // Renaming Pall to PALL changes nothing.
    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0));
    dialogs.AddInput(true, "PALL");
    window.acEditGroup->trigger();
    // The prompt opened by Edit group carries this title.
    EXPECT_EQ(dialogs.Shown().last().text, "Redigera grupp");
    EXPECT_EQ(Column(dm.tblItemGroups, "Name"), QStringList({"Pall", "Lådor"}));
    dialogs.AddInput(true, "Pallar");
    window.acEditGroup->trigger();
    EXPECT_EQ(window.tvGroups->topLevelItem(0)->text(0), "Pallar");
    EXPECT_EQ(Column(dm.tblItemGroups, "Name"), QStringList({"Pallar", "Lådor"}));

    // The answer to the confirmation asked before the group is deleted.
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDeleteGroup->trigger();
    EXPECT_EQ(dialogs.Texts().last(), "Radera grupp \"Pallar\" ?");
    EXPECT_EQ(Column(dm.tblItemGroups, "Name"), QStringList({"Lådor"}));
    EXPECT_EQ(window.tvGroups->topLevelItemCount(), 1);
    // Execute returns true after changes, and the goods table's Tag becomes 1, the mark that tells
    // the documents to reload their goods.
    EXPECT_TRUE(window.Execute());
    EXPECT_EQ(dm.tblItems.Tag, 1);
}

TEST_F(ItemsTest, DeleteActsOnTheListOrTheTreeThatHasTheFocus)
{
    const int box = AddGoods("Låda");
    AddGroup("Lager", {box});
    TfrmItems window;
    // The window must be shown and active for setFocus to take effect and decide where the Delete
    // key goes.
    ShowActive(window);
    FocusGoods(window, box);
    window.tvGroups->setCurrentItem(window.tvGroups->topLevelItem(0));

    // The Delete key acts on the widget that has the focus: on the tree it asks about the group,
    // on the list about the goods; answering No to both keeps every row.
    window.tvGroups->setFocus();
    dialogs.AddAnswer(QMessageBox::No);
    QTest::keyClick(window.tvGroups, Qt::Key_Delete);
    window.lvList->setFocus();
    dialogs.AddAnswer(QMessageBox::No);
    QTest::keyClick(window.lvList, Qt::Key_Delete);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera grupp \"Lager\" ?", "Radera gods?"}));
    EXPECT_EQ(dm.tblItems.RecordCount(), 1);
    EXPECT_EQ(dm.tblItemGroups.RecordCount(), 1);
}

TEST_F(ItemsTest, AGroupNameLongerThanTheFieldIsCut)
{
    TfrmItems window;
    // 40 characters are cut to the field's 30.
    dialogs.AddInput(true, QString(40, 'x'));
    window.acNewGroup->trigger();
    EXPECT_EQ(window.tvGroups->currentItem()->text(0), QString(30, 'x'));
    EXPECT_EQ(Column(dm.tblItemGroups, "Name"), QStringList({QString(30, 'x')}));
    // The same long name again is the same group.
    dialogs.AddInput(true, QString(45, 'X'));
    window.acNewGroup->trigger();
    EXPECT_EQ(dialogs.Texts().last(), "Det finns redan en grupp med det namnet.");
    EXPECT_EQ(window.tvGroups->topLevelItemCount(), 1);
}

TEST_F(ItemsTest, DeletingGoodsThatIsAMemberOfTwoGroups)
{
    const int nails = AddGoods("Spik");
    const int screws = AddGoods("Skruv");
    // Group A lists nails twice; deleting the goods removes every occurrence from every group.
    const int a = AddGroup("A", {nails, screws, nails});
    const int b = AddGroup("B", {screws, nails});
    TfrmItems window;
    FocusGoods(window, nails);
    dialogs.AddAnswer(QMessageBox::Yes);
    window.acDelete->trigger();
    EXPECT_EQ(dialogs.Texts(), QStringList({"Radera gods?"}));
    EXPECT_EQ(StoredMembers(a), EncodeGroupMembers({screws}));
    EXPECT_EQ(StoredMembers(b), EncodeGroupMembers({screws}));
    EXPECT_EQ(Column(dm.tblItems, "ItemType"), QStringList({"Skruv"}));
    EXPECT_EQ(window.lvList->Rows().Count(), 1);
    EXPECT_EQ(Members(window.tvGroups->topLevelItem(0)), QStringList({"Skruv"}));
}

TEST_F(ItemsTest, EditingGoodsRenamesItsMembersAndNothingChangedLeavesTheMark)
{
    const int nails = AddGoods("Spik");
    AddGroup("A", {nails});
    // B lists the goods twice, and both entries are renamed.
    AddGroup("B", {nails, nails});
    {
        TfrmItems window;
        // A window closed without changes returns false and leaves the goods table's Tag at 0.
        EXPECT_FALSE(window.Execute());
        EXPECT_EQ(dm.tblItems.Tag, 0);
    }
    TfrmItems window;
    FocusGoods(window, nails);
    modal.Then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Redigera gods");
        SetEdit(d, "ItemType", "Stålspik");
        PressOk(d);
    });
    window.acEdit->trigger();
    EXPECT_EQ(Members(window.tvGroups->topLevelItem(0)), QStringList({"Stålspik"}));
    EXPECT_EQ(Members(window.tvGroups->topLevelItem(1)), QStringList({"Stålspik", "Stålspik"}));
    // Column 3 of the goods list shows the item type.
    EXPECT_EQ(window.lvList->CellText(window.lvList->Rows().Item(0), 3), "Stålspik");
}

TEST_F(ItemsTest, GoodsDialogNumbersDatesAndEmptyFields)
{
    TfrmPropsItem dialog;
    modal.Then([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Nytt gods");
        EXPECT_EQ(Child<QDateEdit>(d, "Date")->date(), QDate::currentDate());
        // Only blanks count as empty, so OK is refused with "Alla fält är tomma".
        SetEdit(d, "PackingMark", "   ");
        PressOk(d);
        EXPECT_NE(d.result(), QDialog::Accepted);
        SetEdit(d, "Items", "tre");
        SetEdit(d, "Weight", "12,5");
        SetEdit(d, "Volume", "mycket");
        Child<QDateEdit>(d, "Date")->setDate(QDate(2026, 3, 4));
        // A text that is no number keeps the dialog open with the input and
        // stores nothing.
        PressOk(d);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The refused text stays in its edit so it can be corrected.
        EXPECT_EQ(EditText(d, "Items"), "tre");
        SetEdit(d, "Items", "3");
        PressOk(d);
        // With Items fixed, Volume still holds "mycket" and gives the third message.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(dm.tblItems.RecordCount(), 0);
        // Volume "0.5" is accepted with a decimal point while Weight "12,5" uses a comma.
        SetEdit(d, "Volume", "0.5"); // a decimal point on Swedish settings
        PressOk(d);
    });
    ASSERT_TRUE(dialog.Execute(-1));
    // One message per refused OK, in the order of the refusals.
    EXPECT_EQ(dialogs.Texts(),
              QStringList({"Alla fält är tomma", "Ogiltigt tal: tre", "Ogiltigt tal: mycket"}));
    EXPECT_EQ(dm.tblItems.RecordCount(), 1);
    ASSERT_TRUE(dm.tblItems.FindKey({dialog.Id()}));
    EXPECT_EQ(dm.tblItemsItems->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(dm.tblItemsWeight->AsFloat(), 12.5);
    EXPECT_DOUBLE_EQ(dm.tblItemsVolume->AsFloat(), 0.5);
    EXPECT_EQ(dm.tblItemsDate->AsDateTime().date(), QDate(2026, 3, 4));

    TfrmPropsItem edit;
    modal.Then([](QDialog& d) {
        // The stored 12.5 is shown with two decimals and a comma.
        EXPECT_EQ(EditText(d, "Weight"), "12,50");
        EXPECT_EQ(Child<QDateEdit>(d, "Date")->date(), QDate(2026, 3, 4));
        PressCancel(d);
    });
    // Cancel on an existing row returns false.
    EXPECT_FALSE(edit.Execute(dialog.Id()));

    TfrmPropsItem prefilled;
    modal.Then([](QDialog& d) { PressOk(d); });
    // With these seven values the second fills the count, the fourth the item type and the last
    // the volume, as the checks below show.
    ASSERT_TRUE(prefilled.Execute("Märke", "4", "Kartong", "Böcker", "B-1", "3,25", "0,5"));
    ASSERT_TRUE(dm.tblItems.FindKey({prefilled.Id()}));
    EXPECT_EQ(dm.tblItemsItems->AsInteger(), 4);
    EXPECT_EQ(dm.tblItemsItemType->AsString(), "Böcker");
    EXPECT_DOUBLE_EQ(dm.tblItemsVolume->AsFloat(), 0.5);
}

} // namespace
