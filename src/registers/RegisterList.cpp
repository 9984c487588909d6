#include "RegisterList.h"

#include "DbTable.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "RegisterForms.h"
#include "RegisterProps.h"
#include "StdDialogs.h"

#include <QAction>
#include <QKeyEvent>
#include <QLocale>
#include <QToolBar>
#include <QVBoxLayout>

TfrmRegisterList::TfrmRegisterList(TDbTable& ATable, QWidget* AParent)
    : QDialog(AParent), FTable(ATable)
{
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto makeAction = [this](const char* name, TQvFreightButton caption) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        LangText(action, caption);
        return action;
    };
    acClose = makeAction("acClose", qfbClose);
    acSelect = makeAction("acSelect", qfbSelect);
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
    connect(lvList, &TQvFMXListView::Changed, this, [this] { UpdateActions(); });
    connect(lvList, &TQvFMXListView::Click, this, [this] { UpdateActions(); });
    connect(lvList, &TQvFMXListView::DblClick, this, [this] { RowActivated(); });
    resize(640, 420);
}

void TfrmRegisterList::AddColumn(const QString& ATxtSVE, const QString& ATxtENG,
                                 const TDbField* AField, int AWidth, bool ARightAligned)
{
    TQvFMXListViewColumn* column = lvList->Columns().Add(LangText(ATxtSVE, ATxtENG), AWidth);
    if (AWidth == 0) {
        column->SetWidth(150);
        column->SetMaxWidth(100000);
        column->SetAutoSize(true);
    }
    if (ARightAligned)
        column->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FFields.push_back(AField);
}

void TfrmRegisterList::FinishLayout(QWidget* ABody)
{
    for (QAction* action : {acClose, acSelect, acNew, acEdit, acDelete})
        tbMain->addAction(action);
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
    if (AField->DataType() == TDbFieldType::ftFloat)
        return QLocale().toString(AField->AsFloat(), 'f', 2);
    return AField->AsString();
}

void TfrmRegisterList::FillList()
{
    const TDbField* id = FTable.FieldByName(QStringLiteral("Id"));
    lvList->BeginUpdate();
    lvList->Clear();
    QStringList texts;
    for (FTable.First(); !FTable.Eof(); FTable.Next()) {
        texts.clear();
        for (const TDbField* field : FFields)
            texts << CellText(field);
        lvList->Add(texts)->SetTag(id->AsInteger());
    }
    if (FSortColumn >= 0)
        lvList->SortRows(FSortColumn, true);
    lvList->EndUpdate();
    UpdateActions();
}

int TfrmRegisterList::FocusedId() const
{
    const TQvFMXRowItem* row = lvList->Focused();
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
    acSelect->setEnabled(FSelectMode && CanSelect());
}

bool TfrmRegisterList::CanSelect() const
{
    return FocusedId() != -1;
}

void TfrmRegisterList::SelectRow()
{
    if (FindRowById(FTable, FocusedId()))
        accept();
    else
        FillList(); // another workstation deleted it: it leaves the list
}

bool TfrmRegisterList::OpenProps(int AId)
{
    const std::unique_ptr<TfrmRegisterProps> props = FMakeProps(this);
    const bool stored = props->Execute(AId);
    if (stored) {
        FillList();
        FocusRowById(props->Id());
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
    if (ConfDialog(FDeleteQuestion()))
        DeleteSelectedRows();
}

void TfrmRegisterList::RowActivated()
{
    if (FocusedId() == -1)
        return;
    if (!FSelectMode)
        EditRow();
    else if (CanSelect())
        SelectRow();
}

void TfrmRegisterList::DeleteSelectedRows()
{
    for (const TQvFMXRowItem* row : lvList->Selected())
        if (FindRowById(FTable, row->Tag()))
            FTable.Delete();
    lvList->DeleteSelected();
    UpdateActions();
}

void TfrmRegisterList::FocusRowById(int AId)
{
    for (int i = 0; i < lvList->Rows().Count(); ++i) {
        TQvFMXRowItem* row = lvList->Rows().Item(i);
        if (row->Tag() == AId && row->Visible()) {
            lvList->ClearSelected();
            lvList->SetSelected(row, true);
            lvList->SetFocused(row);
            lvList->ScrollToRow(row);
            break;
        }
    }
    UpdateActions();
}

void TfrmRegisterList::keyPressEvent(QKeyEvent* AEvent)
{
    const bool enter = AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter;
    if (enter && (focusWidget() == lvList || !focusWidget())) {
        RowActivated();
        return;
    }
    QDialog::keyPressEvent(AEvent);
}
