#include "SavedDocs.h"

#include "DbTable.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "RegisterForms.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

struct TColumnDef {
    const char* Caption;
    int Width;
    bool RightAligned = false;
    bool AutoSize = false;
};

// The headers are Swedish in both languages.
void AddColumns(TQvFMXListView& AList, std::initializer_list<TColumnDef> AColumns)
{
    for (const TColumnDef& def : AColumns) {
        TQvFMXListViewColumn* column = AList.Columns().Add(QString::fromUtf8(def.Caption), def.Width);
        if (def.RightAligned)
            column->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (def.AutoSize) {
            column->SetMaxWidth(100000);
            column->SetAutoSize(true);
        }
    }
}

constexpr int kFileColumn = 8;
// Every column the search looks in: all but the type and the file.
const QList<int> kSearchColumns = {1, 2, 3, 4, 5, 6, 7};

} // namespace

TfrmSavedDocs::TfrmSavedDocs(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmSavedDocs"));
    LangText(this, QStringLiteral("Sparade dokument"), QStringLiteral("Saved documents"));

    auto* search = new QHBoxLayout;
    auto* label = new QLabel;
    LangText(label, QStringLiteral("Söktext"), QStringLiteral("Search text"));
    edSearch = new QLineEdit;
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->installEventFilter(this);
    label->setBuddy(edSearch);
    search->addWidget(label);
    search->addWidget(edSearch, 1);

    lvDocs = new TQvFMXListView;
    lvDocs->setObjectName(QStringLiteral("lvDocs"));
    lvDocs->SetShowColumns(true);
    lvDocs->SetMultiSelect(true);
    AddColumns(*lvDocs, {{"Typ", 50},
                         {"Nummer", 100},
                         {"Mottagare", 150, false, true},
                         {"Datum", 100, true},
                         {"Adress", 150},
                         {"Postnummer", 75},
                         {"Ort", 150},
                         {"Transportföretag", 150},
                         {"Filnamn", 150}});
    lvDocs->Columns().GetColumn(kFileColumn)->SetVisible(false);

    lvRows = new TQvFMXListView;
    lvRows->setObjectName(QStringLiteral("lvRows"));
    lvRows->SetShowColumns(true);
    lvRows->setMinimumHeight(20);
    AddColumns(*lvRows, {{"Godsmärkning", 200},
                         {"Kolliantal", 75, true},
                         {"Kollislag", 75},
                         {"Varuslag", 150, false, true},
                         {"Varunr.", 100},
                         {"Vikt", 50, true},
                         {"Volym", 50, true}});

    splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(lvDocs);
    splitter->addWidget(lvRows);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    btnDelete = NewLangButton("btnDelete", qfbDelete);
    btnSelect = NewLangButton("btnSelect", qfbSelect);
    btnClose = NewLangButton("btnClose", qfbClose);
    // Enter anywhere but on another button chooses the focused document.
    btnSelect->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(edSearch, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    connect(lvDocs, &TQvFMXListView::Changed, this, [this] { FocusChanged(); });
    connect(lvDocs, &TQvFMXListView::DblClick, this, [this] { SelectRow(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRows(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { SelectRow(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    resize(900, 560);
    edSearch->setFocus();
    FocusChanged();
}

QString TfrmSavedDocs::Execute(const std::vector<TSavedDocsSource>& ADocs, TLNotaDocType& AType,
                               bool& ADelete)
{
    FillList(ADocs);
    FResultPath.clear();
    FResultType = lndtUnknown;
    const bool chosen = RunModal(*this) == QDialog::Accepted;
    ADelete = FDeleted;
    AType = chosen ? FResultType : lndtUnknown;
    return chosen ? FResultPath : QString();
}

void TfrmSavedDocs::FillList(const std::vector<TSavedDocsSource>& ADocs)
{
    FEntries = ReadSavedDocs(ADocs);
    FRowEntries.clear();
    const QLocale locale;
    lvDocs->BeginUpdate();
    lvDocs->Clear();
    for (const TSavedDocEntry& entry : FEntries) {
        TQvFMXRowItem* row = lvDocs->Add(QStringList{
            SavedDocTypeName(entry.Type), entry.Number, SavedDocReceiverText(entry),
            locale.toString(entry.Date, QLocale::ShortFormat), entry.Receiver.Address,
            entry.Receiver.PostalCode, entry.Receiver.City, entry.Receiver.Carrier,
            SavedDocFileText(entry)});
        row->SetTag(entry.Id);
        row->SetData(entry.Table);
        FRowEntries.insert(row, &entry);
    }
    lvDocs->EndUpdate();
    ApplySearch();
}

const TSavedDocEntry* TfrmSavedDocs::FocusedEntry() const
{
    const TQvFMXRowItem* row = lvDocs->Focused();
    return row && row->Visible() ? FRowEntries.value(row) : nullptr;
}

void TfrmSavedDocs::ApplySearch()
{
    lvDocs->Filter(edSearch->text(), kSearchColumns);
    // A document the search hides is no longer the one to open or delete.
    if (lvDocs->Focused() && !lvDocs->Focused()->Visible())
        lvDocs->SetFocused(nullptr);
}

void TfrmSavedDocs::FocusChanged()
{
    const bool focused = FocusedEntry() != nullptr;
    btnSelect->setEnabled(focused);
    btnDelete->setEnabled(focused);
    FillRows();
}

void TfrmSavedDocs::FillRows()
{
    lvRows->BeginUpdate();
    lvRows->Clear();
    if (const TSavedDocEntry* entry = FocusedEntry())
        for (const QStringList& cells : ReadSavedDocGoods(entry->FullPath))
            lvRows->Add(cells);
    lvRows->EndUpdate();
}

void TfrmSavedDocs::DeleteRows()
{
    if (!FocusedEntry() ||
        !ConfDialog(LangText(QStringLiteral("Radera dokument?"), QStringLiteral("Delete document?"))))
        return;
    // Rows the search hides stay selected, but only what the user sees is
    // what he asked to delete.
    const std::vector<TQvFMXRowItem*> selected = lvDocs->Selected();
    for (TQvFMXRowItem* row : selected)
        if (!row->Visible())
            lvDocs->SetSelected(row, false);
    for (const TQvFMXRowItem* row : lvDocs->Selected()) {
        auto* table = static_cast<TDbTable*>(row->Data());
        if (FindRowById(*table, row->Tag()))
            table->Delete();
        FRowEntries.remove(row);
        FDeleted = true;
    }
    lvDocs->DeleteSelected();
    FocusChanged();
}

void TfrmSavedDocs::SelectRow()
{
    const TSavedDocEntry* entry = FocusedEntry();
    if (!entry)
        return;
    FResultPath = SavedDocFileText(*entry);
    FResultType = entry->Type;
    accept();
}

void TfrmSavedDocs::keyPressEvent(QKeyEvent* AEvent)
{
    // Keys the list and the buttons leave alone: Delete deletes, and typing
    // goes on in the search field wherever the focus is.
    if (AEvent->key() == Qt::Key_Delete && AEvent->modifiers() == Qt::NoModifier) {
        DeleteRows();
        return;
    }
    const QString text = AEvent->text();
    const bool typed = AEvent->key() == Qt::Key_Backspace || (!text.isEmpty() && text.at(0).isPrint());
    if (typed && focusWidget() != edSearch) {
        edSearch->setFocus();
        QCoreApplication::sendEvent(edSearch, AEvent);
        return;
    }
    QDialog::keyPressEvent(AEvent);
}

bool TfrmSavedDocs::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // The arrow keys in the search field walk the list, so a document is
    // searched for and chosen without leaving the field.
    if (AWatched == edSearch && AEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            lvDocs->KeyDown(key->key(), key->modifiers());
            return true;
        default: break;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}
