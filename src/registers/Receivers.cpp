/*
 * Builds the receiver register window: a three-column list of receivers, a search field that
 * filters it on column 0, a clear button, and import and export actions on the toolbar. FillList
 * and every change of the search text both end in ApplySearch, which drops a focused row the
 * filter hid and then refreshes the actions. Keys typed in the search field first pass through
 * SearchKey by a key hook.
 */
#include "Receivers.h"

#include "DM.h"
#include "KeyHook.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "PropsReceiver.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

TfrmReceivers::TfrmReceivers(QWidget* AParent) : TfrmRegisterList(DM1->tblReceivers, AParent)
{
    setWindowTitle(QStringLiteral("Mottagare"));
    TDM1& dm = *DM1;
    // Columns are added in display order: name, address, city.
    AddColumn(QStringLiteral("Namn"), QStringLiteral("Name"), dm.tblReceiversName, 0);
    AddColumn(QStringLiteral("Adress"), QStringLiteral("Address"), dm.tblReceiversAddress);
    AddColumn(QStringLiteral("Ort"), QStringLiteral("City"), dm.tblReceiversCity);
    // A fresh TfrmPropsReceiver is made for each use and owned by the returned unique_ptr.
    FMakeProps = [](QWidget* parent) { return std::make_unique<TfrmPropsReceiver>(parent); };
    FDeleteQuestion = [] {
        return LangText(QStringLiteral("Radera mottagare?"), QStringLiteral("Delete receiver?"));
    };

    UseSwedishToolBar(QStringLiteral("mottagare"));
    acImport = new QAction(QStringLiteral("Importera"), this);
    acImport->setObjectName(QStringLiteral("acImport"));
    acImport->setToolTip(QStringLiteral("Importera mottagare från Excel"));
    // The import action shows only if OnImport was set before this window was made; setting it
    // later does not make it visible.
    acImport->setVisible(bool(OnImport));
    connect(acImport, &QAction::triggered, this, [this] {
        // The test inside covers an OnImport cleared after construction; the list is filled again
        // either way.
        if (OnImport)
            OnImport(this);
        FillList();
    });
    acExport = new QAction(QStringLiteral("Exportera"), this);
    acExport->setObjectName(QStringLiteral("acExport"));
    acExport->setToolTip(QStringLiteral("Exportera mottagare till Excel"));
    // Export starts hidden and nothing here connects it to a handler.
    acExport->setVisible(false);

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(4, 0, 4, 4);
    auto* search = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&Sök")); // Alt+S goes to the search
    edSearch = new QLineEdit;
    edSearch->setObjectName(QStringLiteral("edSearch"));
    label->setBuddy(edSearch);
    btnClear = new QToolButton;
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setText(QStringLiteral("Rensa"));
    btnClear->setToolTip(QStringLiteral("Rensa sökfältet"));
    search->addWidget(label);
    search->addWidget(edSearch, 1);
    search->addWidget(btnClear);
    layout->addLayout(search);
    // The inherited lvList goes under the search row and takes all spare height.
    layout->addWidget(lvList, 1);
    FinishLayout(body);
    AddToolAction(acImport);
    AddToolAction(acExport);

    connect(edSearch, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    InstallKeyHook(edSearch, [this](QKeyEvent* event) { return SearchKey(event); });
    connect(btnClear, &QToolButton::clicked, edSearch, &QLineEdit::clear);
}

bool TfrmReceivers::Execute()
{
    // FillList comes first, so the window opens with current rows and the current search already
    // applied.
    FillList();
    RunModal(*this);
    return true;
}

void TfrmReceivers::FillList()
{
    TfrmRegisterList::FillList();
    ApplySearch();
}

void TfrmReceivers::ApplySearch()
{
    // Filters on column 0, the name column added first.
    lvList->Filter(edSearch->text(), 0);
    // A row the search hides is no longer something to edit or delete.
    if (lvList->Focused() && !lvList->Focused()->Visible()) {
        lvList->ClearSelected();
        lvList->SetFocused(nullptr);
    }
    // UpdateActions runs last, so the actions see the selection just cleared.
    UpdateActions();
}

bool TfrmReceivers::SearchKey(QKeyEvent* AEvent)
{
    // Returning true takes the key here; false leaves it to the edit and the window.
    switch (AEvent->key()) {
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        EnterList();
        return true;
    case Qt::Key_Escape:
        // The first Escape takes back the search, the next closes the window.
        if (edSearch->text().isEmpty())
            return false;
        edSearch->clear();
        return true;
    default:
        return false;
    }
}
