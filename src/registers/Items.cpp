/*
 * Runs the goods register: a list of goods rows beside a two-level tree whose top nodes are the
 * goods groups and whose children are each group's members. FillGroups builds the tree from the
 * itemgroups table. Each group action edits the tree first and then writes the group's whole
 * member list back through StoreGroup, which reads it from the child nodes. Nodes carry only row
 * Ids, so whenever the tree is rebuilt the selection is found again by Id. Every change sets
 * FChanged, which Execute reports to its caller.
 */
#include "Items.h"

#include "DM.h"
#include "ItemGroupMembers.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsItem.h"
#include "QvFMXListView.h"
#include "RegisterForms.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Every node keeps its row Id under this role in column 0: the group row's Id for a top-level
// node, the goods row's Id for a member.
constexpr int kIdRole = Qt::UserRole;

int NodeId(const QTreeWidgetItem* ANode)
{
    return ANode->data(0, kIdRole).toInt();
}

bool IsGroup(const QTreeWidgetItem* ANode)
{
    // The tree has exactly two levels, so a node without a parent is a group and any other node is
    // a member.
    return ANode->parent() == nullptr;
}

QString CurrentItemName()
{
    // Reads whatever row the goods table is on, so each caller positions the table on the member's
    // Id first.
    return ItemDisplayName(DM1->tblItemsItemType->AsString(), DM1->tblItemsPackingMark->AsString());
}

} // namespace

TfrmItems::TfrmItems(QWidget* AParent) : TfrmRegisterList(DM1->tblItems, AParent)
{
    LangText(this, QStringLiteral("Gods"), QStringLiteral("Goods"));
    TDM1& dm = *DM1;
    AddColumn(QStringLiteral("Godsmärkning"), QStringLiteral("Goods labeling"), dm.tblItemsPackingMark, 0);
    AddColumn(QStringLiteral("Kolliantal"), QStringLiteral("No. of pack:s"), dm.tblItemsItems, 50, true);
    AddColumn(QStringLiteral("Kollislag"), QStringLiteral("Type of pack:s"), dm.tblItemsPackingType, 100);
    AddColumn(QStringLiteral("Varuslag"), QStringLiteral("Content"), dm.tblItemsItemType, 150);
    AddColumn(QStringLiteral("Varunr."), QStringLiteral("Content No."), dm.tblItemsItemNo, 150);
    AddColumn(QStringLiteral("Vikt"), QStringLiteral("Weight"), dm.tblItemsWeight, 50, true);
    AddColumn(QStringLiteral("Volym"), QStringLiteral("Volume"), dm.tblItemsVolume, 50, true);
    FSortColumn = 3;
    FWatched.push_back(&dm.tblItemGroups);
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsItem>(parent); };
    FDeleteQuestion = [] { return LangText(QStringLiteral("Radera gods?"), QStringLiteral("Delete goods?")); };
    LangText(acNew, QStringLiteral("Nytt gods"), QStringLiteral("New goods"));
    LangText(acEdit, QStringLiteral("Redigera gods"), QStringLiteral("Edit goods"));
    LangText(acDelete, QStringLiteral("Radera gods"), QStringLiteral("Delete goods"));

    const auto makeAction = [this](const char* name, const char* sve, const char* eng, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        LangText(action, QString::fromUtf8(sve), QString::fromUtf8(eng));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    acNewGroup = makeAction("acNewGroup", "Ny grupp", "New group", &TfrmItems::NewGroup);
    acEditGroup = makeAction("acEditGroup", "Redigera grupp", "Edit group", &TfrmItems::EditGroup);
    acDeleteGroup = makeAction("acDeleteGroup", "Radera grupp", "Delete group", &TfrmItems::DeleteGroup);
    acAddToGroup = makeAction("acAddToGroup", "Gods --> grupp", "Goods --> group", &TfrmItems::AddToGroup);
    acAddToGroup->setToolTip(QStringLiteral("Lägg till gods till gruppen"));
    acRemoveFromGroup =
        makeAction("acRemoveFromGroup", "Gods <-- grupp", "Goods <-- group", &TfrmItems::RemoveFromGroup);
    acRemoveFromGroup->setToolTip(QStringLiteral("Ta bort gods från gruppen"));

    tvGroups = new QTreeWidget;
    tvGroups->setObjectName(QStringLiteral("tvGroups"));
    tvGroups->setHeaderHidden(true);
    tvGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    lblGroups = new QLabel;
    lblGroups->setObjectName(QStringLiteral("lblGroups"));
    LangText(lblGroups, QStringLiteral("Grupper"), QStringLiteral("Groups"));
    auto* groups = new QWidget;
    auto* groupsLayout = new QVBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->addWidget(lblGroups);
    groupsLayout->addWidget(tvGroups, 1);
    // The stretch factors 3 and 1 give the goods list three quarters of any extra width and the
    // groups a quarter.
    splMain = new QSplitter(Qt::Horizontal);
    splMain->setObjectName(QStringLiteral("splMain"));
    splMain->addWidget(lvList);
    splMain->addWidget(groups);
    splMain->setStretchFactor(0, 3);
    splMain->setStretchFactor(1, 1);
    FinishLayout(splMain);
    tbMain->addSeparator();
    for (QAction* action : {acNewGroup, acEditGroup, acDeleteGroup, acAddToGroup, acRemoveFromGroup})
        AddToolAction(action);

    // Delete acts on the list or the tree that has the focus.
    removeAction(acDelete);
    // Both delete actions use the Delete key. Limiting each to its own widget makes only the
    // focused one respond, instead of the window seeing two actions on one key.
    acDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    lvList->addAction(acDelete);
    acDeleteGroup->setShortcut(QKeySequence(Qt::Key_Delete));
    acDeleteGroup->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tvGroups->addAction(acDeleteGroup);
    // Selecting a group or member decides which group actions apply, so the actions are recomputed
    // on every selection change.
    connect(tvGroups, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateActions(); });
    resize(900, 480);

    FillList();
    FillGroups();
}

bool TfrmItems::Execute()
{
    RunModal(*this);
    // FChanged is set by any stored change to goods or groups during the modal run.
    if (FChanged)
        DM1->tblItems.Tag = 1;
    return FChanged;
}

void TfrmItems::UpdateActions()
{
    TfrmRegisterList::UpdateActions();
    if (!tvGroups)
        return; // still being built
    const QTreeWidgetItem* node = SelectedNode();
    // FocusedId is -1 when no goods row is focused.
    const bool goods = FocusedId() != -1;
    acEditGroup->setEnabled(node && IsGroup(node));
    acDeleteGroup->setEnabled(node && IsGroup(node));
    // Adding is allowed with a member selected too, because SelectedGroup climbs to that member's
    // group.
    acAddToGroup->setEnabled(goods && node);
    acRemoveFromGroup->setEnabled(node && !IsGroup(node));
}

QTreeWidgetItem* TfrmItems::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = tvGroups->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QTreeWidgetItem* TfrmItems::SelectedGroup() const
{
    QTreeWidgetItem* node = SelectedNode();
    // For a member this returns its parent, so a group action works from either level.
    return node && !IsGroup(node) ? node->parent() : node;
}

// ---- groups -----------------------------------------------------------------

QTreeWidgetItem* TfrmItems::AddGroupNode(int AId, const QString& AName)
{
    // Giving the tree as the parent makes the node top-level, which is what IsGroup tests.
    auto* node = new QTreeWidgetItem(tvGroups, {AName});
    node->setData(0, kIdRole, AId);
    node->setExpanded(true);
    return node;
}

QTreeWidgetItem* TfrmItems::AddMemberNode(QTreeWidgetItem* AGroup, int AId)
{
    // The member is named from the goods table's current row, so the caller must have found the
    // goods row just before this call.
    auto* node = new QTreeWidgetItem(AGroup, {CurrentItemName()});
    node->setData(0, kIdRole, AId);
    return node;
}

void TfrmItems::FillGroups()
{
    TDM1& dm = *DM1;
    TDbTable& groups = dm.tblItemGroups;
    // Clearing deletes every node, so no node pointer taken before this call stays valid.
    tvGroups->clear();
    for (groups.First(); !groups.Eof(); groups.Next()) {
        // For each member, the lookup of its Id also positions the goods table on that row, so
        // AddMemberNode can read the member's name from it.
        QTreeWidgetItem* group = AddGroupNode(dm.tblItemGroupsId->AsInteger(), dm.tblItemGroupsName->AsString());
        // Members whose goods row is gone are left out.
        for (int id : DecodeGroupMembers(dm.tblItemGroupsItems->AsString()))
            if (FindRowById(dm.tblItems, id))
                AddMemberNode(group, id);
        group->setExpanded(true);
    }
    UpdateActions();
}

void TfrmItems::Refresh()
{
    const QTreeWidgetItem* node = SelectedNode();
    // The Ids are taken before the rebuild because the nodes themselves are deleted by FillGroups.
    const int groupId = node ? NodeId(IsGroup(node) ? node : node->parent()) : -1;
    const int memberId = node && !IsGroup(node) ? NodeId(node) : -1;
    TfrmRegisterList::Refresh();
    FillGroups();
    SelectGroup(groupId);
    // If a member was selected, it is found again by its Id among the children of the group just
    // reselected.
    if (QTreeWidgetItem* group = SelectedNode(); group && memberId != -1)
        for (int m = 0; m < group->childCount(); ++m)
            if (NodeId(group->child(m)) == memberId) {
                tvGroups->setCurrentItem(group->child(m));
                break;
            }
    UpdateActions();
}

void TfrmItems::SelectGroup(int AId)
{
    // An Id found on no group leaves the selection as it was.
    for (int i = 0; i < tvGroups->topLevelItemCount(); ++i)
        if (NodeId(tvGroups->topLevelItem(i)) == AId)
            tvGroups->setCurrentItem(tvGroups->topLevelItem(i));
    UpdateActions();
}

// The members are written in their tree order. For example, children with Ids 10 and 20 are stored
// as "0000000A00000014", which replaces the whole field.
bool TfrmItems::StoreGroup(QTreeWidgetItem* AGroup)
{
    TDM1& dm = *DM1;
    QList<int> ids;
    for (int i = 0; i < AGroup->childCount(); ++i)
        ids << NodeId(AGroup->child(i));
    // The Ids are gathered before the lookup, and the group row is found by Id because the tree
    // holds no row position.
    if (!FindRowById(dm.tblItemGroups, NodeId(AGroup)))
        return false;
    dm.tblItemGroups.Edit();
    dm.tblItemGroupsItems->SetAsString(EncodeGroupMembers(ids));
    dm.tblItemGroups.Post();
    FChanged = true;
    return true;
}

void TfrmItems::GroupMissing()
{
    // Refilling drops the node of the vanished group, so the tree matches the table again.
    InfoDialog(LangText(QStringLiteral("Kan inte hitta gruppen"), QStringLiteral("Can not find the group")));
    FillGroups();
}

bool TfrmItems::GroupNameTaken(const QString& AName)
{
    if (!NameTaken(DM1->tblItemGroups, DM1->tblItemGroupsName, AName, -1))
        return false;
    InfoDialog(LangText(QStringLiteral("Det finns redan en grupp med det namnet."),
                        QStringLiteral("There is allready a group with this name.")));
    return true;
}

void TfrmItems::NewGroup()
{
    TDM1& dm = *DM1;
    QString name;
    if (!InputQueryDialog(LangText(QStringLiteral("Ny grupp"), QStringLiteral("New group")),
                          LangText(QStringLiteral("Namn"), QStringLiteral("Name")), name))
        return;
    // The name is trimmed and cut to the field's size before the duplicate check, so the name that
    // is checked is the one that gets stored.
    name = name.trimmed().left(dm.tblItemGroupsName->Size());
    if (name.isEmpty() || GroupNameTaken(name))
        return;
    dm.tblItemGroups.Insert();
    dm.tblItemGroupsName->SetAsString(name);
    dm.tblItemGroupsItems->SetAsString(QString());
    dm.tblItemGroups.Post();
    // The Id is read from the row just posted, and the new node is selected so the next action
    // acts on it.
    tvGroups->setCurrentItem(AddGroupNode(dm.tblItemGroupsId->AsInteger(), name));
    FChanged = true;
    UpdateActions();
}

void TfrmItems::EditGroup()
{
    TDM1& dm = *DM1;
    QTreeWidgetItem* group = SelectedGroup();
    if (!group)
        return;
    const QString oldName = group->text(0);
    QString name = oldName;
    if (!InputQueryDialog(LangText(QStringLiteral("Redigera grupp"), QStringLiteral("Edit group")),
                          LangText(QStringLiteral("Namn"), QStringLiteral("Name")), name))
        return;
    name = name.trimmed().left(dm.tblItemGroupsName->Size());
    // A name equal to the old one apart from case returns here before the duplicate check, so the
    // group's own name is never reported as taken.
    if (name.isEmpty() || name.compare(oldName, Qt::CaseInsensitive) == 0 || GroupNameTaken(name))
        return;
    // The row is looked up only after the dialog closes, because it may have been deleted while
    // the dialog was open.
    if (!FindRowById(dm.tblItemGroups, NodeId(group))) {
        GroupMissing();
        return;
    }
    dm.tblItemGroups.Edit();
    dm.tblItemGroupsName->SetAsString(name);
    dm.tblItemGroups.Post();
    group->setText(0, name);
    FChanged = true;
}

void TfrmItems::DeleteGroup()
{
    QTreeWidgetItem* group = SelectedNode();
    if (!group || !IsGroup(group))
        return;
    if (!ConfDialog(LangText(QStringLiteral("Radera grupp \"%1\" ?"), QStringLiteral("Delete group \"%1\" ?"))
                        .arg(group->text(0))))
        return;
    // The node is removed even when the row is already gone, so the tree stops showing a group
    // that no longer exists.
    if (FindRowById(DM1->tblItemGroups, NodeId(group)))
        DM1->tblItemGroups.Delete();
    delete group;
    FChanged = true;
    UpdateActions();
}

void TfrmItems::AddToGroup()
{
    QTreeWidgetItem* group = SelectedGroup();
    const int id = FocusedId();
    if (!group || id == -1)
        return;
    // A 32nd Id would not fit the member list; refusing keeps the group whole.
    if (group->childCount() >= kMaxGroupMembers) {
        InfoDialog(LangText(QStringLiteral("En grupp kan inte ha fler än %1 gods."),
                            QStringLiteral("A group can not hold more than %1 goods."))
                       .arg(kMaxGroupMembers));
        return;
    }
    // A member twice would put the goods twice on every document filled
    // from the group.
    for (int m = 0; m < group->childCount(); ++m)
        if (NodeId(group->child(m)) == id) {
            InfoDialog(LangText(QStringLiteral("Godset finns redan i gruppen \"%1\"."),
                                QStringLiteral("The goods are already in the group \"%1\"."))
                           .arg(group->text(0)));
            return;
        }
    // This both checks that the goods row still exists and positions the goods table there, which
    // AddMemberNode needs in order to name the member.
    if (!FindRowById(DM1->tblItems, id)) {
        InfoDialog(LangText(QStringLiteral("Kan inte hitta gods"), QStringLiteral("Can not find goods")));
        FillList();
        return;
    }
    AddMemberNode(group, id);
    group->setExpanded(true);
    // The node is added before storing because StoreGroup reads the list from the children.
    if (!StoreGroup(group))
        GroupMissing();
}

void TfrmItems::RemoveFromGroup()
{
    QTreeWidgetItem* member = SelectedNode();
    if (!member || IsGroup(member))
        return;
    QTreeWidgetItem* group = member->parent();
    const int groupId = NodeId(group);
    // Deleting a tree item detaches it from its parent, so StoreGroup then writes only the members
    // that remain.
    delete member;
    if (!StoreGroup(group)) {
        GroupMissing();
        return;
    }
    // The tree is rebuilt from the table, which invalidates the group pointer, so the group is
    // reselected by the Id saved above.
    FillGroups();
    SelectGroup(groupId);
}

// ---- goods ------------------------------------------------------------------

void TfrmItems::NewRow()
{
    // FChanged is set only when the properties dialog reports a stored row.
    if (OpenProps(-1))
        FChanged = true;
}

void TfrmItems::EditRow()
{
    // A properties edit may change the type of goods or the marking, so afterwards every member
    // node of these goods, in every group, is renamed.
    const int id = FocusedId();
    if (!OpenProps(id))
        return;
    FChanged = true;
    // The goods table must sit on the edited row before CurrentItemName reads from it.
    if (!FindRowById(DM1->tblItems, id))
        return;
    const QString name = CurrentItemName();
    for (int g = 0; g < tvGroups->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tvGroups->topLevelItem(g);
        for (int m = 0; m < group->childCount(); ++m)
            if (NodeId(group->child(m)) == id)
                group->child(m)->setText(0, name);
    }
}

void TfrmItems::DeleteRows()
{
    if (!ConfDialog(FDeleteQuestion()))
        return;
    TDM1& dm = *DM1;
    QList<int> gone;
    // Only rows still present in the table are collected, so the groups lose exactly the goods
    // that are about to be deleted.
    for (const TQvFMXRowItem* row : lvList->Selected())
        if (FindRowById(dm.tblItems, row->Tag()))
            gone << row->Tag();
    for (int g = 0; g < tvGroups->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tvGroups->topLevelItem(g);
        // The loop runs backwards so that deleting a child does not shift the indexes of the
        // children still to be checked.
        for (int m = group->childCount() - 1; m >= 0; --m)
            if (gone.contains(NodeId(group->child(m))))
                delete group->child(m);
        StoreGroup(group); // a group deleted meanwhile needs nothing stored
    }
    // The groups are stored before the goods rows go, so no group keeps an Id of a deleted goods
    // row.
    DeleteSelectedRows();
    FChanged = true;
    UpdateActions();
}
