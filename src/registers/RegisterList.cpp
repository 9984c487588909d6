/*
 * Implements the shared register list window. The constructor builds the tool bar actions, the
 * list view and a five-second change timer; a subclass then adds columns with AddColumn, calls
 * FinishLayout and fills the list with FillList. FillList reads every table row into the list in
 * the window's sort order and records the outside-change counters of the watched tables.
 * RefreshIfChanged compares those counters when the window is activated or the timer fires, and
 * when they differ Refresh reads the list again, restoring focus, selection and scroll position.
 * New and Edit run the property dialog through OpenProps, Delete removes the selected rows from
 * both table and list, and typing moves the focus by prefix.
 */
#include "RegisterList.h"

#include "DbTable.h"
#include "KeyHook.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "QvFMXListViewText.h"
#include "RegisterForms.h"
#include "RegisterProps.h"
#include "StdDialogs.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How often a window in front looks for changes of other workstations.
constexpr int kChangeCheckMs = 5000;

// Column is an index into FFields, which is also the list column index.
struct TSortChoice {
    int Column;
    bool Ascending;
};

// The sort each kind of window was last given, for the program's run.
QHash<QString, TSortChoice>& SortChoices()
{
    // Keyed by the window's class name, so every window of one class shares the choice; being a
    // static in memory, it starts empty at each program start.
    static QHash<QString, TSortChoice> choices;
    return choices;
}

bool IsNumber(const TDbField* AField)
{
    // Integer, float and auto-increment fields sort by numeric value; every other type sorts by
    // its cell text.
    return AField->DataType() == TDbFieldType::ftInteger || AField->DataType() == TDbFieldType::ftFloat ||
           AField->DataType() == TDbFieldType::ftAutoInc;
}

} // namespace

TfrmRegisterList::TfrmRegisterList(TDbTable& ATable, QWidget* AParent)
    : QDialog(AParent), FTable(ATable), FWatched{&ATable}
{
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is owned by the dialog and gets an object name and its caption through LangText.
    const auto makeAction = [this](const char* name, TQvFreightButton caption) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        LangText(action, caption);
        return action;
    };
    acClose = makeAction("acClose", qfbClose);
    acSelect = makeAction("acSelect", qfbSelect);
    // Hidden until SetSelectMode(true).
    acSelect->setVisible(false);
    acNew = makeAction("acNew", qfbNew);
    acNew->setShortcut(QKeySequence(Qt::Key_Insert));
    acEdit = makeAction("acEdit", qfbEdit);
    acDelete = makeAction("acDelete", qfbDelete);
    acDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    for (QAction* action : {acNew, acDelete})
        addAction(action); // their keys work wherever the focus is in the window
    connect(acClose, &QAction::triggered, this, &QDialog::reject);
    connect(acSelect, &QAction::triggered, this, [this] {
        // Each handler checks for a focused row again rather than relying only on the enabled
        // state set by UpdateActions.
        if (CanSelect())
            SelectRow();
    });
    connect(acNew, &QAction::triggered, this, [this] { NewRow(); });
    connect(acEdit, &QAction::triggered, this, [this] {
        if (FocusedId() != -1)
            EditRow();
    });
    connect(acDelete, &QAction::triggered, this, [this] {
        if (FocusedId() != -1)
            DeleteRows();
    });

    lvList = new TQvFMXListView(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->SetShowColumns(true);
    // A frame in the highlight colour shows where the keys go.
    lvList->setStyleSheet(QStringLiteral("TQvFMXListView { border: 2px solid transparent; }"
                                         " TQvFMXListView:focus { border: 2px solid palette(highlight); }"));
    // Heading clicks drive the sort through HeaderClicked; the rows are put in order by
    // AddSortedRows, not by the list itself.
    lvList->header()->setSectionsClickable(true);
    connect(lvList->header(), &QHeaderView::sectionClicked, this, &TfrmRegisterList::HeaderClicked);
    connect(lvList, &TQvFMXListView::Changed, this, [this] { UpdateActions(); });
    connect(lvList, &TQvFMXListView::Click, this, [this] { UpdateActions(); });
    // A double-click behaves like Enter: it edits, or picks in select mode.
    connect(lvList, &TQvFMXListView::DblClick, this, [this] { RowActivated(); });
    // TypeAhead returns true for keys it consumed as typed text and false for all others.
    InstallKeyHook(lvList, [this](QKeyEvent* event) { return TypeAhead(event); });

    FChangeTimer = new QTimer(this);
    FChangeTimer->setInterval(kChangeCheckMs);
    // The check runs only while this window is active; a window in the background catches up
    // through changeEvent when it is activated again.
    connect(FChangeTimer, &QTimer::timeout, this, [this] {
        if (isActiveWindow())
            RefreshIfChanged();
    });
    FChangeTimer->start();
    resize(640, 420);
}

void TfrmRegisterList::AddColumn(const QString& ATxtSVE, const QString& ATxtENG,
                                 const TDbField* AField, int AWidth, bool ARightAligned)
{
    const QString heading = LangText(ATxtSVE, ATxtENG);
    // A heading is never cut: the column is at least as wide as its text.
    const int headingWidth = lvList->header()->fontMetrics().horizontalAdvance(heading) + 24;
    TQvFMXListViewColumn* column = lvList->Columns().Add(heading, std::max(AWidth, headingWidth));
    // Width 0 makes an auto-size column starting at 150 pixels or the heading width, with a
    // maximum that is practically unbounded.
    if (AWidth == 0) {
        column->SetWidth(std::max(150, headingWidth));
        column->SetMaxWidth(100000);
        column->SetAutoSize(true);
    }
    if (ARightAligned)
        column->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // FFields stays in step with the list columns: entry i is column i, which sorting, type-ahead
    // and HeaderClicked rely on.
    FFields.push_back(AField);
}

void TfrmRegisterList::FinishLayout(QWidget* ABody)
{
    // The common actions are added here, so actions a subclass adds through AddToolAction after
    // this call come after them.
    for (QAction* action : {acClose, acSelect, acNew, acEdit, acDelete})
        tbMain->addAction(action);
    // Index 0 keeps the tool bar above the body, which gets all the stretch.
    FLayout->insertWidget(0, tbMain);
    FLayout->addWidget(ABody ? ABody : lvList, 1);
    lvList->setFocus();
    UpdateActions();
}

void TfrmRegisterList::AddToolAction(QAction* AAction)
{
    tbMain->addAction(AAction);
}

void TfrmRegisterList::UseSwedishToolBar(const QString& AWhat)
{
    // Only these four actions get fixed Swedish texts; acSelect keeps its LangText caption.
    acClose->setText(QStringLiteral("Stäng"));
    acClose->setToolTip(QStringLiteral("Stäng fönstret"));
    acNew->setText(QStringLiteral("Ny"));
    acNew->setToolTip(QStringLiteral("Ny ") + AWhat);
    acEdit->setText(QStringLiteral("Redigera"));
    acEdit->setToolTip(QStringLiteral("Redigera ") + AWhat);
    acDelete->setText(QStringLiteral("Radera"));
    acDelete->setToolTip(QStringLiteral("Radera ") + AWhat);
}

void TfrmRegisterList::SetSelectMode(bool ASelect)
{
    FSelectMode = ASelect;
    acSelect->setVisible(ASelect);
    UpdateActions();
}

QString TfrmRegisterList::CellText(const TDbField* AField) const
{
    // Floats show two decimals in the current locale; for example, 2.5 becomes "2.50" in an
    // English locale.
    if (AField->DataType() == TDbFieldType::ftFloat)
        return QLocale().toString(AField->AsFloat(), 'f', 2);
    return AField->AsString();
}

void TfrmRegisterList::AddSortedRows()
{
    // Texts holds one cell per FFields entry, Id becomes the row tag, and Number is the numeric
    // sort key (0 for a text sort).
    struct TRow {
        QStringList Texts;
        int Id;
        double Number;
    };
    const TDbField* id = FTable.FieldByName(QStringLiteral("Id"));
    // An out-of-range FSortColumn, such as -1, yields no key, so the rows keep the table order.
    const TDbField* key = FSortColumn >= 0 && FSortColumn < int(FFields.size()) ? FFields[FSortColumn] : nullptr;
    const bool numeric = key && IsNumber(key);
    std::vector<TRow> rows;
    // Walks the whole table, leaving its cursor at the end.
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        TRow row{{}, id->AsInteger(), numeric ? key->AsFloat() : 0};
        for (const TDbField* field : FFields)
            row.Texts << CellText(field);
        rows.push_back(std::move(row));
    }
    if (key) {
        // Stable, so rows with equal keys keep the table order; numbers by
        // value, texts as the list's own sort compares them.
        const int column = FSortColumn;
        // Descending only inverts the comparison, so rows with equal keys still keep the table
        // order.
        std::stable_sort(rows.begin(), rows.end(), [&](const TRow& a, const TRow& b) {
            const int cmp = numeric ? (a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0)
                                    : QvFMXCompareText(a.Texts[column], b.Texts[column]);
            return FSortAscending ? cmp < 0 : cmp > 0;
        });
    }
    for (const TRow& row : rows)
        lvList->Add(row.Texts)->SetTag(row.Id);
}

void TfrmRegisterList::FillList()
{
    // The stored choice for this window class is applied once, on the first fill, and only when
    // its column exists here; later fills keep the window's own choice.
    if (!FSortRestored) {
        FSortRestored = true;
        const auto choice = SortChoices().constFind(QLatin1String(metaObject()->className()));
        if (choice != SortChoices().constEnd() && choice->Column < int(FFields.size())) {
            FSortColumn = choice->Column;
            FSortAscending = choice->Ascending;
        }
    }
    // Clear and the additions are bracketed by BeginUpdate and EndUpdate.
    lvList->BeginUpdate();
    lvList->Clear();
    AddSortedRows();
    lvList->EndUpdate();
    ShowSortIndicator();
    // The counters are recorded after the read, so RefreshIfChanged reacts only to outside changes
    // made after it.
    FSeenVersions = WatchedVersions();
    UpdateActions();
}

void TfrmRegisterList::ShowSortIndicator()
{
    QHeaderView* header = lvList->header();
    // Column -1 hides the indicator.
    header->setSortIndicatorShown(FSortColumn >= 0);
    if (FSortColumn >= 0)
        header->setSortIndicator(FSortColumn, FSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrmRegisterList::SortBy(int AColumn, bool AAscending)
{
    // Setting FSortRestored stops the first FillList from replacing an explicit choice with the
    // stored one.
    FSortRestored = true;
    FSortColumn = AColumn;
    FSortAscending = AAscending;
    SortChoices().insert(QLatin1String(metaObject()->className()), {AColumn, AAscending});
    Refresh();
}

void TfrmRegisterList::HeaderClicked(int AColumn)
{
    // Clicks outside the field columns are ignored.
    if (AColumn < 0 || AColumn >= int(FFields.size()))
        return;
    // A second click on the sorted column turns the order round.
    SortBy(AColumn, AColumn == FSortColumn ? !FSortAscending : true);
}

std::vector<qint64> TfrmRegisterList::WatchedVersions() const
{
    std::vector<qint64> versions;
    // An inactive table reports 0, so opening or closing a watched table also counts as a change.
    for (TDbTable* table : FWatched)
        versions.push_back(table->Active() ? table->OutsideChanges() : 0);
    return versions;
}

bool TfrmRegisterList::RefreshIfChanged()
{
    // Empty FSeenVersions means FillList has not run yet, so there is nothing to read again.
    if (FSeenVersions.empty() || WatchedVersions() == FSeenVersions)
        return false;
    Refresh();
    return true;
}

void TfrmRegisterList::Refresh()
{
    // Focus, selection (as Id tags) and scroll offset are captured before FillList clears the
    // list, then reapplied to rows whose Ids still exist; rows removed elsewhere just drop out.
    const int focused = FocusedId();
    QList<int> selected;
    for (const TQvFMXRowItem* row : lvList->Selected())
        selected << row->Tag();
    const int scrolled = lvList->verticalScrollBar()->value();
    FillList();
    for (int i = 0; i < lvList->Rows().Count(); ++i) {
        TQvFMXRowItem* row = lvList->Rows().Item(i);
        // Hidden rows are skipped so focus and selection land only on visible rows.
        if (!row->Visible())
            continue;
        if (selected.contains(row->Tag()))
            lvList->SetSelected(row, true);
        if (row->Tag() == focused)
            lvList->SetFocused(row);
    }
    // QScrollBar clamps the value, so a shorter list scrolls to its new end.
    lvList->verticalScrollBar()->setValue(scrolled);
    UpdateActions();
}

void TfrmRegisterList::changeEvent(QEvent* AEvent)
{
    QDialog::changeEvent(AEvent);
    // Coming to the front shows outside changes at once instead of waiting for the timer.
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshIfChanged();
}

int TfrmRegisterList::FocusedId() const
{
    const TQvFMXRowItem* row = lvList->Focused();
    // A focused row that is hidden counts as none and gives -1.
    return row && row->Visible() ? row->Tag() : -1;
}

QString TfrmRegisterList::FocusedName() const
{
    return lvList->Focused() ? lvList->CellText(lvList->Focused(), 0) : QString();
}

void TfrmRegisterList::UpdateActions()
{
    const bool focused = FocusedId() != -1;
    acEdit->setEnabled(focused);
    acDelete->setEnabled(focused);
    // Picking needs select mode as well as CanSelect, which subclasses may narrow.
    acSelect->setEnabled(FSelectMode && CanSelect());
}

bool TfrmRegisterList::CanSelect() const
{
    return FocusedId() != -1;
}

void TfrmRegisterList::SelectRow()
{
    // FindRowById leaves the table cursor on the picked row when the dialog closes with OK.
    if (FindRowById(FTable, FocusedId()))
        accept();
    else
        FillList(); // another workstation deleted it: it leaves the list
}

bool TfrmRegisterList::OpenProps(int AId)
{
    // A new dialog for each call, destroyed on return.
    const std::unique_ptr<TfrmRegisterProps> props = FMakeProps(this);
    const bool stored = props->Execute(AId);
    // After OK the whole list is read again so a new or renamed row takes its sorted place; the
    // focus then follows Id(), which holds the new row's Id after an insert.
    if (stored) {
        FillList();
        FocusRowById(props->Id());
    } else {
        // A row reported missing leaves the list.
        RefreshIfChanged();
    }
    UpdateActions();
    return stored;
}

void TfrmRegisterList::NewRow()
{
    OpenProps(-1);
}

void TfrmRegisterList::EditRow()
{
    OpenProps(FocusedId());
}

void TfrmRegisterList::DeleteRows()
{
    // ConfDialog returning true means the user confirmed the question the subclass supplied.
    if (ConfDialog(FDeleteQuestion()))
        DeleteSelectedRows();
}

void TfrmRegisterList::RowActivated()
{
    if (FocusedId() == -1)
        return;
    // In select mode a row that CanSelect refuses makes the activation do nothing.
    if (!FSelectMode)
        EditRow();
    else if (CanSelect())
        SelectRow();
}

void TfrmRegisterList::DeleteSelectedRows()
{
    // The row after the deleted ones takes their place, so the keys go on
    // from there.
    int next = -1;
    for (const TQvFMXRowItem* row : lvList->Selected()) {
        if (row->Visible() && (next == -1 || lvList->Rows().VisibleIndex(row) < next))
            next = lvList->Rows().VisibleIndex(row);
        // A row already gone from the table is not deleted there but still leaves the list below.
        if (FindRowById(FTable, row->Tag()))
            FTable.Delete();
    }
    lvList->DeleteSelected();
    const int count = lvList->Rows().VisibleCount();
    // When every row was deleted, or no selected row was visible, no row gets the focus.
    if (next >= 0 && count > 0)
        FocusRow(lvList->Rows().VisibleRow(std::min(next, count - 1)));
    UpdateActions();
}

void TfrmRegisterList::FocusRow(TQvFMXRowItem* ARow)
{
    // The row becomes the only selected row.
    lvList->ClearSelected();
    lvList->SetSelected(ARow, true);
    lvList->SetFocused(ARow);
    lvList->ScrollToRow(ARow);
    UpdateActions();
}

void TfrmRegisterList::FocusRowById(int AId)
{
    for (int i = 0; i < lvList->Rows().Count(); ++i) {
        TQvFMXRowItem* row = lvList->Rows().Item(i);
        if (row->Tag() == AId && row->Visible()) {
            FocusRow(row);
            return;
        }
    }
    // When the Id is not listed, focus and selection stay as they were.
    UpdateActions();
}

void TfrmRegisterList::EnterList()
{
    lvList->setFocus(Qt::TabFocusReason);
    // Entering an unfocused, non-empty list puts the focus on its first visible row.
    if (FocusedId() == -1 && lvList->Rows().VisibleCount() > 0)
        FocusRow(lvList->Rows().VisibleRow(0));
}

bool TfrmRegisterList::TypeAhead(QKeyEvent* AEvent)
{
    const QString text = AEvent->text();
    // Only printable text without Ctrl, Alt or Meta counts as typing; every other key goes on to
    // the list.
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (AEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A pause longer than the platform's keyboard input interval starts a new search text.
    if (!FTypedAt.isValid() || FTypedAt.elapsed() > QApplication::keyboardInputInterval())
        FTyped.clear();
    FTypedAt.start();
    // A leading space is not taken, so Space keeps its usual meaning in the list; a space inside a
    // text is part of it.
    if (FTyped.isEmpty() && text.at(0).isSpace())
        return false;
    FTyped += text;

    const int count = lvList->Rows().VisibleCount();
    // With no visible rows the key is still consumed.
    if (count == 0)
        return true;
    // The search runs on the sorted column, or on the first column in table order.
    const int column = FSortColumn >= 0 ? FSortColumn : 0;
    const int current = lvList->Focused() && lvList->Focused()->Visible()
                            ? lvList->Rows().VisibleIndex(lvList->Focused())
                            : -1;
    const auto find = [&](const QString& prefix, int from) -> TQvFMXRowItem* {
        for (int step = 0; step < count; ++step) {
            // Indices wrap round, so the search runs from `from` through every row and ends just
            // before it; with no focused row, current + 1 starts at row 0.
            TQvFMXRowItem* row = lvList->Rows().VisibleRow((std::max(from, 0) + step) % count);
            if (lvList->CellText(row, column).startsWith(prefix, Qt::CaseInsensitive))
                return row;
        }
        return nullptr;
    };
    // A new start looks from the next row, so the same letter again steps
    // through the rows that begin with it; a longer text stays on the row
    // while it still matches.
    TQvFMXRowItem* row = find(FTyped, FTyped.size() == 1 ? current + 1 : current);
    // A repeated letter such as "bbb" that matches nothing is taken as "b" pressed again, stepping
    // to the next row that starts with b.
    if (!row && FTyped.count(FTyped.at(0)) == FTyped.size())
        row = find(FTyped.left(1), current + 1);
    if (row)
        FocusRow(row);
    return true;
}

void TfrmRegisterList::keyPressEvent(QKeyEvent* AEvent)
{
    const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    // Enter activates a row only while the list or nothing has the focus; otherwise QDialog
    // handles it, along with Escape.
    if (enter && (focusWidget() == lvList || !focusWidget())) {
        RowActivated();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
