#pragma once
// The common ground of the register list windows: a tool bar with "Stäng",
// "Ny", "Redigera", "Radera" (and "Välj" when the window picks a row), and a
// list of the table's rows, each carrying the Id of its table row as tag.
// Insert adds, Enter or a double-click edits (or picks), Delete asks and
// deletes, Escape closes; typing the start of a text moves to the row, a
// click on a column heading sorts by it. Rows that other workstations added,
// changed or deleted show when the window comes to the front again.

#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTimer;
class QToolBar;
class QVBoxLayout;
class TDbField;
class TDbTable;
class TfrmRegisterProps;
class TQvFMXListView;
class TQvFMXRowItem;

class TfrmRegisterList : public QDialog {
    Q_OBJECT
public:
    QToolBar* tbMain;
    QAction* acClose;
    QAction* acSelect; // shown only while picking
    QAction* acNew;
    QAction* acEdit;
    QAction* acDelete;
    TQvFMXListView* lvList;

    // The Id of the focused row, -1 when no row has the focus.
    int FocusedId() const;
    // Enables what needs a focused row.
    virtual void UpdateActions();
    // Reads the table into the list, sorted as the window is.
    virtual void FillList();
    // Reads the list again when another workstation changed one of the
    // window's tables since the list was read; the focused and selected rows
    // stay so while they exist. True when the list was read again.
    bool RefreshIfChanged();
    // The column the rows are sorted by (-1: table order) and its direction.
    int SortColumn() const { return FSortColumn; }
    bool SortAscending() const { return FSortAscending; }
    // Sorts by the column; the window keeps the choice while the program runs.
    void SortBy(int AColumn, bool AAscending);

protected:
    TfrmRegisterList(TDbTable& ATable, QWidget* AParent);

    // One list column showing a field: width 0 sizes it automatically; float
    // fields show two decimals.
    void AddColumn(const QString& ATxtSVE, const QString& ATxtENG, const TDbField* AField,
                   int AWidth = 150, bool ARightAligned = false);
    // Puts the tool bar with the common actions and the body (the list when
    // none is given) into the window; called once by the subclass, which may
    // add further actions to the tool bar afterwards.
    void FinishLayout(QWidget* ABody = nullptr);
    void AddToolAction(QAction* AAction);
    // Swedish tool bar texts in both languages, with hints naming the kind
    // of row ("mottagare").
    void UseSwedishToolBar(const QString& AWhat);
    // Shows "Välj" and lets Enter and a double-click pick.
    void SetSelectMode(bool ASelect);
    bool SelectMode() const { return FSelectMode; }

    virtual void NewRow();
    virtual void EditRow();
    virtual void DeleteRows();
    // Whether the focused row may be picked.
    virtual bool CanSelect() const;
    // Picks the focused row; by default closes with OK when it still exists.
    virtual void SelectRow();
    virtual QString CellText(const TDbField* AField) const;

    // Deletes every selected row still found by Id from the table, and the
    // selected rows from the list.
    void DeleteSelectedRows();
    // Makes the row with this Id (when listed) the focused and selected one.
    void FocusRowById(int AId);
    // Moves into the list from a field before it: the focus goes to the
    // list, and the first row is focused when none is.
    void EnterList();
    // The text of the first column of the focused row.
    QString FocusedName() const;

    void keyPressEvent(QKeyEvent* AEvent) override;

    TDbTable& FTable;
    // The column the rows are sorted by at first; -1 keeps the table order.
    // Set by the subclass before the first FillList.
    int FSortColumn = 0;
    bool FSortAscending = true;
    // The tables whose outside changes the window shows; the own table is one.
    std::vector<TDbTable*> FWatched;
    // Reads the window's content again, keeping what the user has selected.
    virtual void Refresh();
    void changeEvent(QEvent* AEvent) override;
    // Makes the property dialog of the table.
    std::function<std::unique_ptr<TfrmRegisterProps>(QWidget*)> FMakeProps;
    // The question "Radera" asks before deleting.
    std::function<QString()> FDeleteQuestion;
    QVBoxLayout* FLayout;

    // Runs the property dialog on a row (-1: a new one); after OK the list is
    // filled again with that row focused. True when the row was stored.
    bool OpenProps(int AId);

private:
    void RowActivated();
    void FocusRow(TQvFMXRowItem* ARow);
    // Adds the rows of the table in the window's order.
    void AddSortedRows();
    void ShowSortIndicator();
    void HeaderClicked(int AColumn);
    // Moves to the next row whose sorted column starts with what was typed.
    bool TypeAhead(QKeyEvent* AEvent);
    std::vector<qint64> WatchedVersions() const;

    std::vector<const TDbField*> FFields;
    bool FSelectMode = false;
    bool FSortRestored = false;
    std::vector<qint64> FSeenVersions;
    QTimer* FChangeTimer;
    QString FTyped;
    QElapsedTimer FTypedAt;
};
