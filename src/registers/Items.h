#pragma once
// The goods register window: the goods list on the left and the goods
// groups on the right, each group with its members in order.

#include "RegisterList.h"

class QLabel;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmItems : public TfrmRegisterList {
    Q_OBJECT
public:
    explicit TfrmItems(QWidget* AParent = nullptr);

    // Shows the window modally; true when anything was changed, and then the
    // goods table's Tag is 1 so the documents reload their pick lists.
    bool Execute();
    void UpdateActions() override;

    QSplitter* splMain;
    QLabel* lblGroups;
    QTreeWidget* tvGroups = nullptr;
    QAction* acNewGroup;
    QAction* acEditGroup;
    QAction* acDeleteGroup;
    QAction* acAddToGroup;
    QAction* acRemoveFromGroup;

    // Reads the groups and their members into the tree.
    void FillGroups();
    bool Changed() const { return FChanged; }

protected:
    // The goods and the groups, each keeping what was selected.
    void Refresh() override;
    void NewRow() override;
    void EditRow() override;
    void DeleteRows() override;

private:
    QTreeWidgetItem* SelectedNode() const;
    // The selected group, or the group of the selected member.
    QTreeWidgetItem* SelectedGroup() const;
    QTreeWidgetItem* AddGroupNode(int AId, const QString& AName);
    QTreeWidgetItem* AddMemberNode(QTreeWidgetItem* AGroup, int AId);
    // Writes the group's member list from its child nodes; false when the
    // group row is gone.
    bool StoreGroup(QTreeWidgetItem* AGroup);
    // Tells that the group is gone and shows the groups as they are now.
    void GroupMissing();
    bool GroupNameTaken(const QString& AName);
    void SelectGroup(int AId);

    void NewGroup();
    void EditGroup();
    void DeleteGroup();
    void AddToGroup();
    void RemoveFromGroup();

    bool FChanged = false;
};
