// The template and saved-document lists of the main window's left panel.

#include "Main.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "QvFMXListView.h"
#include "SysVar.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>

namespace {
const QString kNoTemplate = QStringLiteral("[Ingen]");
const QString kTemplateExt = QStringLiteral(".tpl");
} // namespace

// Each document type has its own subfolder of the program data folder. An unknown type gives an
// empty path, which FillTemplates treats as no folder.
QString TfrmMain::DocPath(TLNotaDocType AType) {
    switch (AType) {
    case lndtWaybill:
        return ITPD(ProgDataPath) + QStringLiteral("Lastnota/");
    case lndtCMR:
        return ITPD(ProgDataPath) + QStringLiteral("CMR/");
    case lndtDeliveryNote:
        return ITPD(ProgDataPath) + QStringLiteral("Eget/");
    default:
        return {};
    }
}

// This returns nullptr before the data module exists or for an unknown type. Callers still have to
// check Active() before reading.
TDbTable* TfrmMain::SavedTable(TLNotaDocType AType) const {
    if (!DM1)
        return nullptr;
    switch (AType) {
    case lndtWaybill:
        return &DM1->tblWaybill;
    case lndtCMR:
        return &DM1->tblCMR;
    case lndtDeliveryNote:
        return &DM1->tblDeliveryNote;
    default:
        return nullptr;
    }
}

void TfrmMain::FillSaved(TLNotaDocType AType) {
    lvSaved->BeginUpdate();
    lvSaved->Clear();
    TDbTable* table = SavedTable(AType);
    // A missing or inactive table leaves the saved list empty.
    if (table && table->Active()) {
        // Newest first.
        table->Last();
        // Walking from the last row back to Bof adds each row's name, its date in the locale's
        // short format, and its file name.
        while (!table->Bof()) {
            const QDate date = table->FieldByName(QStringLiteral("Date"))->AsDateTime().date();
            lvSaved->Add({table->FieldByName(QStringLiteral("Name"))->AsString(),
                          QLocale().toString(date, QLocale::ShortFormat),
                          table->FieldByName(QStringLiteral("Filename"))->AsString()});
            table->Prior();
        }
    }
    lvSaved->EndUpdate();
}

void TfrmMain::FillTemplates(TLNotaDocType AType) {
    lvTemplates->BeginUpdate();
    lvTemplates->Clear();
    cbTemplateDefault->clear();
    cbTemplateDefault->addItem(kNoTemplate);
    const QString path = DocPath(AType);
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        // Only regular files ending in ".tpl" are listed. For example, "Export.tpl" appears as
        // "Export" both in the list and in the combo box, after the "[Ingen]" entry.
        const QStringList files =
            QDir(path).entryList({QLatin1Char('*') + kTemplateExt}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            const QString name = file.chopped(kTemplateExt.size());
            lvTemplates->Add(name);
            cbTemplateDefault->addItem(name);
        }
        lvTemplates->SortRows(0, true);
    }
    lvTemplates->EndUpdate();
    // Only the three document types have a default slot. Other types give an empty name, and so
    // index -1.
    const QString chosen = AType >= lndtWaybill && AType <= lndtDeliveryNote ? FDefTempates[AType]
                                                                              : QString();
    const int index = chosen.isEmpty() ? -1 : cbTemplateDefault->findText(chosen);
    // When there is no default, or the default's file is gone, the index is -1, and std::max turns
    // it into 0, which selects "[Ingen]". For example, if the default is "Export" but the folder
    // holds no "Export.tpl", findText returns -1 and "[Ingen]" is shown.
    cbTemplateDefault->setCurrentIndex(std::max(0, index));
}

void TfrmMain::HandleFillTemplates() { FillTemplates(FCurrDocType); }

void TfrmMain::TemplateDefaultChosen(int AIndex) {
    if (FCurrDocType == lndtUnknown)
        return;
    // Index 0 ("[Ingen]") and -1 (no selection) both clear the type's default to an empty string.
    FDefTempates[FCurrDocType] = AIndex <= 0 ? QString() : cbTemplateDefault->itemText(AIndex);
}

// The search text filters the saved list on column 0, the document name.
void TfrmMain::SeekSaved() { lvSaved->Filter(edSeekSaved->text(), 0); }

void TfrmMain::ClearSeekSaved() {
    edSeekSaved->clear();
    lvSaved->Filter(QString(), 0);
}
