/*
 * Builds the dialog from its eight page builders and runs it. Execute calls FormShow to load every
 * page from the current data folder, shows the dialog modally, and after OK compares the path
 * field with the path recorded at opening. OkClick, wired to the OK button, runs the checks,
 * writes the own keys and SysVar.ini, then the mail password, calls ReadSysvar and accepts; a
 * failed check or write keeps the dialog open. The secret store is the one set from outside or,
 * when none is set, one the dialog creates on first use and owns.
 */
#include "Options.h"

#include "CommonFuncs.h"
#include "LangTextWidgets.h"
#include "OptionsBuild.h"
#include "OptionsLogo.h"
#include "Picture.h"
#include "SecretStore.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Gives a path a form fit for comparison: made absolute, cleaned of "." and ".." parts and doubled
// separators, then lower-cased, so "D:/Data/./x/.." and "d:/data" give the same text.
QString FullPathLower(const QString& APath)
{
    return QDir::cleanPath(QFileInfo(APath).absoluteFilePath()).toLower();
}

} // namespace

TfrmOptions::TfrmOptions(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmOptions"));
    LangText(this, QStringLiteral("Inställningar"), QStringLiteral("Options"));
    SysVarManager = new TSysVarManager(this);
    // The logo boxes keep the address of this member, not a copy, so a caller that replaces it
    // after construction still reaches them.
    OnChoosePicture = [this](const QString& AIniFile) { return TfrmPicture(this).Execute(AIniFile); };

    lbPages = Named(new QListWidget(this), "lbPages");
    lbPages->setFixedWidth(140);
    pcPages = Named(new QStackedWidget(this), "pcPages");
    // The order must follow TPage, because each list row is the page's stack index and OkClick
    // selects a page by its TPage value.
    const std::pair<QString, QWidget*> pages[PageCount] = {
        {Text("Allmänt", "General"), BuildGeneralPage()},
        {Text("Dokument", "Document"), BuildDocumentPage()},
        {Text("E-post", "E-mail"), BuildMailPage()},
        {Text("Etikett", "Lables"), BuildLabelsPage()},
        {Text("Databas", "Database"), BuildDatabasePage()},
        {QStringLiteral("Lastnota"), BuildWaybillPage()},
        {QStringLiteral("CMR"), BuildCMRPage()},
        {Text("Följesedel", "Delivery note"), BuildDeliveryNotePage()},
    };
    for (const auto& [caption, page] : pages) {
        auto* item = new QListWidgetItem(caption, lbPages);
        item->setData(Qt::UserRole, pcPages->addWidget(page));
    }
    connect(lbPages, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* AItem) {
        // The item is null while the list is being cleared.
        if (AItem)
            pcPages->setCurrentIndex(AItem->data(Qt::UserRole).toInt());
    });

    btnOk = NewLangButton("btnOk", qfbOk);
    btnOk->setDefault(true);
    btnCancel = NewLangButton("btnCancel", qfbCancel);
    connect(btnOk, &QPushButton::clicked, this, &TfrmOptions::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* body = new QHBoxLayout;
    body->addWidget(lbPages);
    body->addWidget(pcPages, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
}

TfrmOptions::~TfrmOptions() = default;

// A SecretStore set from outside always wins, even after the own store exists; otherwise a
// TKeychainStore is made on the first call and kept until the dialog is destroyed.
TSecretStore& TfrmOptions::Store()
{
    if (SecretStore)
        return *SecretStore;
    if (!FOwnStore)
        FOwnStore = std::make_unique<TKeychainStore>();
    return *FOwnStore;
}

bool TfrmOptions::Execute(bool& ANeedRestart)
{
    // Cleared first so the caller also sees false after Cancel.
    ANeedRestart = false;
    FormShow();
    if (exec() != QDialog::Accepted)
        return false;
    // The comparison ignores case and form, so opening with "D:/Data" and confirming "d:/data/"
    // asks for no restart.
    if (FullPathLower(edPath->text()) != FPathAtOpening) {
        ProgDataPath = ProgDocPath = ITPD(QDir::cleanPath(QFileInfo(edPath->text()).absoluteFilePath()));
        ANeedRestart = true;
    }
    return true;
}

void TfrmOptions::FormShow()
{
    lbPages->setCurrentRow(0);
    edPath->setText(ProgDataPath);
    FPathAtOpening = FullPathLower(ProgDataPath);
    // The file name must be set before ReadIni, since every page is read from the folder shown on
    // this opening.
    SysVarManager->IniFileName = ProgDataPath + SysVarFiles::SysVar;
    SysVarManager->ReadIni();
    ReadOwnKeys();
    ReadCMRLanguages();
    ReadMailPassword();
    // Hides any test result left from an earlier opening.
    lblTestSmtp->hide();
}

void TfrmOptions::OkClick()
{
    // Shows the Lastnota page before the checks, since most of them concern its number-series
    // fields.
    lbPages->setCurrentRow(pgWaybill);
    if (!CheckFields())
        return;
    // An ELNotaError from either write shows its message and keeps the dialog open. In that case
    // the password is not stored.
    try {
        WriteOwnKeys();
        SysVarManager->WriteIni();
    } catch (const ELNotaError& error) {
        ErrorDialog(error.Message());
        return;
    }
    WriteMailPassword();
    ReadSysvar();
    accept();
}
