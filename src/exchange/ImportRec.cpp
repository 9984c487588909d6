/*
 * Lets the user pick a workbook of receivers, preview its rows and store them. The constructor
 * builds a toolbar and a list whose columns follow kPreview. "Choose file" goes through
 * OnChooseFile, which a caller may replace, and hands any non-empty name to LoadFile. LoadFile
 * keeps the rows read by ReadReceiverRows in FRows and enables Save only when the read succeeded,
 * so Save stores exactly the rows last shown.
 */
#include "ImportRec.h"

#include "DM.h"
#include "LangText.h"
#include "LangTextWidgets.h"
#include "QvFMXListView.h"
#include "RegisterModal.h"
#include "StdDialogs.h"

#include <QAction>
#include <QFileDialog>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// One preview column: its Swedish and English heading, chosen by LangText, and which cell of a
// receiver row it shows.
struct TPreviewColumn {
    const char* SVE;
    const char* ENG;
    int Cell; // the row's column shown; -1 for how the receiver is announced
};

// The preview's order is the register's, not the worksheet's.
const TPreviewColumn kPreview[] = {
    {"Namn", "Name", 0},
    {"Adress", "Address", 1},
    {"Postnr.", "Zip", 2},
    {"Ort", "City", 3},
    {"Land", "Country", 4},
    {"Best. ort/station", "Destination", 7},
    {"GAN/Kundnr.", "GAN/Customer id", 8},
    {"Aviseras", "Announced", -1},
    {"Avis. Tfn/Fax", "Ann. Phone/Fax", 9},
    {"Lev. anv. 1", "Del. note 1", 5},
    {"Lev. anv. 2", "Del. note 2", 6},
    {"Pallreg. nr.", "Pallet No.", 10},
};

} // namespace

TfrmImportRec::TfrmImportRec(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmImportRec"));
    setWindowTitle(LangText(QStringLiteral("Importera mottagare"), QStringLiteral("Import receivers")));
    resize(900, 500);
    auto* toolBar = new QToolBar(this);
    acClose = toolBar->addAction(LangText(qfbClose));
    acClose->setObjectName(QStringLiteral("acClose"));
    acOpen = toolBar->addAction(LangText(QStringLiteral("Välj fil..."), QStringLiteral("Choose file...")));
    acOpen->setObjectName(QStringLiteral("acOpen"));
    acSave = toolBar->addAction(LangText(qfbSave));
    acSave->setObjectName(QStringLiteral("acSave"));
    acSave->setEnabled(false);

    lvList = new TQvFMXListView(this);
    lvList->setObjectName(QStringLiteral("lvList"));
    lvList->SetRowHeight(24);
    lvList->SetMultiSelect(false);
    lvList->SetHorizGridLines(true);
    lvList->SetShowColumns(true);
    for (const TPreviewColumn& column : kPreview) {
        TQvFMXListViewColumn* added = lvList->Columns().Add(
            LangText(QString::fromUtf8(column.SVE), QString::fromUtf8(column.ENG)), 100);
        // Only the name column stretches to fill the width; the others keep the width of 100 given
        // above.
        if (column.Cell == 0) {
            added->SetMaxWidth(100000);
            added->SetAutoSize(true);
        }
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(lvList, 1);

    // The default asks through a file dialog filtered to .xlsx. A cancelled dialog gives an empty
    // name, which the handler below ignores.
    OnChooseFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, LangText(QStringLiteral("Välj fil"), QStringLiteral("Choose file")),
                                            QString(), QStringLiteral("Excel (*.xlsx);;Alla filer (*)"));
    };
    connect(acClose, &QAction::triggered, this, &QDialog::reject);
    connect(acOpen, &QAction::triggered, this, [this] {
        const QString file = OnChooseFile(this);
        if (!file.isEmpty())
            LoadFile(file);
    });
    connect(acSave, &QAction::triggered, this, &TfrmImportRec::Save);
}

bool TfrmImportRec::Execute()
{
    RunModal(*this);
    return true;
}

void TfrmImportRec::LoadFile(const QString& AFileName)
{
    // Cleared before reading, so if the read throws, no rows from an earlier file remain to be
    // saved.
    FRows.clear();
    lvList->BeginUpdate();
    lvList->Clear();
    try {
        FRows = ReadReceiverRows(AFileName);
    } catch (const std::exception& e) {
        // EndUpdate must balance the BeginUpdate above on this early return too.
        lvList->EndUpdate();
        acSave->setEnabled(false);
        ErrorDialog(LangText(QStringLiteral("Kan inte läsa filen: %1"), QStringLiteral("Cannot read the file: %1"))
                        .arg(QString::fromUtf8(e.what())));
        return;
    }
    // The "Announced" column has no cell of its own, so every row shows the same Phone text.
    const QString announced = LangText(QStringLiteral("Telefon"), QStringLiteral("Phone"));
    for (const TReceiverRow& row : FRows) {
        QStringList texts;
        for (const TPreviewColumn& column : kPreview)
            texts << (column.Cell < 0 ? announced : row.value(column.Cell));
        lvList->Add(texts);
    }
    lvList->EndUpdate();
    acSave->setEnabled(true);
}

void TfrmImportRec::Save()
{
    // One change of the table: a failure stores none of the rows, so the
    // same file can simply be imported again once the fault is mended.
    try {
        // On success the count is shown and the dialog is accepted. On failure the method returns
        // before accept, so the dialog stays open with the same rows.
        const int count = StoreReceivers(DM1->tblReceivers, FRows);
        InfoDialog(LangText(QStringLiteral("Importerat %1 mottagare"), QStringLiteral("Imported %1 receivers."))
                       .arg(count));
    } catch (const std::exception& e) {
        ErrorDialog(LangText(QStringLiteral("Inga mottagare importerades: %1"),
                             QStringLiteral("No receivers were imported: %1"))
                        .arg(QString::fromUtf8(e.what())));
        return;
    }
    accept();
}
