// The main window's data-exchange commands.

#include "Main.h"

#include "DM.h"
#include "ImportRec.h"
#include "LastnotaOnline.h"
#include "Maintenance.h"
#include "Receivers.h"
#include "RegisterModal.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "ZipInstallProgress.h"

#include <QFileDialog>

void TfrmMain::ConnectExchange()
{
    // This sets a static hook on the receivers window: its import command opens the receiver
    // import dialog with the given parent.
    TfrmReceivers::OnImport = [](QWidget* AParent) { TfrmImportRec(AParent).Execute(); };
    // UpgradeOld is set only when no one has set it yet, so a hook installed earlier is kept.
    if (!Hooks.UpgradeOld)
        Hooks.UpgradeOld = [this](const QString& AInstallPath) {
            // The prompt comes before the tables are opened.
            DM1->DataPath = ProgDataPath;
            TfrmUpgradeOld(this).Execute(AInstallPath);
        };
    SetTarget(QStringLiteral("acFileOnline"), [this] {
        TLastnotaOnlineForm form(this);
        RunModal(form);
    });
    SetTarget(QStringLiteral("acFileUpgrade"), [this] {
        // After a maintenance run that returns true, the current document is built anew. With no
        // document shown, nothing more happens.
        if (TfrmMaintenance(this).Execute() && FCurrDocType != lndtUnknown)
            ShowDoc(FCurrDocType);
    });
    SetTarget(QStringLiteral("acFileExportZipped"), [this] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Spara installationen som Zip"),
                                                          QString(), QStringLiteral("ZIP (*.zip);;Alla filer (*)"));
        if (!file.isEmpty())
            ExportZippedWithProgress(this, *DM1, file);
    });
    SetTarget(QStringLiteral("acFileImportZipped"), [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Importera Zippad installation"),
                                                          QString(), QStringLiteral("Zip filer (*.zip);;Alla filer (*)"));
        if (file.isEmpty())
            return;
        const TZipRun run = ImportZippedWithProgress(this, *DM1, file);
        // A failed import shows an error. Any result other than Done then returns without the
        // lists being refilled.
        if (run == TZipRun::Failed)
            InfoDialog(QStringLiteral("Fel vid import."));
        if (run != TZipRun::Done)
            return;
        // The lists are refilled only while a document type is current, because they always show
        // the files of one type.
        if (FCurrDocType != lndtUnknown) {
            FillTemplates(FCurrDocType);
            FillSaved(FCurrDocType);
        }
        InfoDialog(QStringLiteral("Importen klar!"));
    });
}
