/*
 * Two dialogs for taking over an earlier installation's data. TfrmMaintenance takes a folder,
 * prefilled from the install registry when one is found, and Start runs UpgradeDatabase on it with
 * a cancel callback that reads FCancelled. While the copy runs, DM1's OnProgress points at
 * showProgress, which writes the log and the bar and pumps events so Cancel can be clicked
 * mid-copy. The hook is cleared afterwards. TfrmUpgradeOld only asks the question, and on yes
 * opens TfrmMaintenance with the given folder.
 */
#include "Maintenance.h"

#include "DM.h"
#include "DatabaseCopy.h"
#include "InstallRegistry.h"
#include "RegisterModal.h"
#include "StagingDir.h"
#include "StdDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Makes a button with the given object name.
QPushButton* button(const char* AName, const QString& ACaption)
{
    auto* b = new QPushButton(ACaption);
    b->setObjectName(QLatin1String(AName));
    return b;
}

} // namespace

TfrmMaintenance::TfrmMaintenance(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmMaintenance"));
    setWindowTitle(QStringLiteral("Importera annan installation"));
    resize(560, 420);
    // Starts at the drive root and is replaced by the registry's path when that path is non-empty.
    edPath = new QLineEdit(QStringLiteral("C:\\"));
    edPath->setObjectName(QStringLiteral("edPath"));
    try {
        const QString install = ReadInstallPath();
        if (!install.isEmpty())
            edPath->setText(install);
    } catch (const std::exception&) {
        // Without a readable earlier installation the user types the folder.
    }
    btnBrowse = button("btnBrowse", QStringLiteral("..."));
    btnStart = button("btnStart", QStringLiteral("Starta"));
    btnCancel = button("btnCancel", QStringLiteral("Avbryt"));
    btnCancel->setEnabled(false);
    btnClose = button("btnClose", QStringLiteral("Stäng"));
    memLog = new QPlainTextEdit;
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    // 0 to 100, because showProgress scales the data module's Progress by 100.
    pbProgress->setRange(0, 100);
    pbProgress->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Sökväg till databasen")));
    auto* path = new QHBoxLayout;
    path->addWidget(edPath, 1);
    path->addWidget(btnBrowse);
    layout->addLayout(path);
    layout->addWidget(memLog, 1);
    layout->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnStart);
    buttons->addWidget(btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);

    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Databas"), edPath->text());
        if (!dir.isEmpty())
            edPath->setText(dir);
    });
    connect(btnStart, &QPushButton::clicked, this, &TfrmMaintenance::Start);
    // Only sets the flag. The click arrives through showProgress's processEvents, and the copy
    // reads the flag at its next check.
    connect(btnCancel, &QPushButton::clicked, this, [this] { FCancelled = true; });
    // Ignored while a copy runs, so the dialog cannot close under it.
    connect(btnClose, &QPushButton::clicked, this, [this] {
        if (!FRunning)
            accept();
    });
}

// Returns FCopied, which Start sets once UpgradeDatabase returns without throwing and which is
// never cleared.
bool TfrmMaintenance::Execute()
{
    RunModal(*this);
    return FCopied;
}

void TfrmMaintenance::Start()
{
    const QString path = edPath->text().trimmed();
    // The folder must exist; otherwise nothing is started.
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        ErrorDialog(QStringLiteral("Kan inte hitta sökvägen"));
        return;
    }
    // Reset so that a cancel from an earlier run does not stop this one.
    FCancelled = false;
    FRunning = true;
    btnStart->setEnabled(false);
    btnClose->setEnabled(false);
    btnCancel->setEnabled(true);
    DM1->OnProgress = [this](TDM1*) { showProgress(); };
    try {
        // The copy is built beside the current database and swapped in only
        // when complete, so a failure or a cancel leaves it as it was.
        UpgradeDatabase(*DM1, path, false, [this] { return FCancelled; });
        FCopied = true;
    } catch (const ECopyCancelled&) {
        memLog->appendPlainText(QStringLiteral("Avbrutet. Databasen är oförändrad."));
    } catch (const EStagingNotRestored& e) {
        ErrorDialog(QStringLiteral("Kopieringen misslyckades och kunde inte tas tillbaka helt; ett nytt försök "
                                   "görs när databasen öppnas nästa gång: %1")
                        .arg(e.Message()));
    } catch (const std::exception& e) {
        ErrorDialog(QStringLiteral("Kopieringen misslyckades; databasen är oförändrad: %1")
                        .arg(QString::fromUtf8(e.what())));
    }
    // Reached after each caught outcome, so the progress hook does not outlive the run in those
    // cases.
    DM1->OnProgress = nullptr;
    pbProgress->hide();
    FRunning = false;
    btnStart->setEnabled(true);
    btnClose->setEnabled(true);
    btnCancel->setEnabled(false);
}

void TfrmMaintenance::showProgress()
{
    const TDM1& dm = *DM1;
    switch (dm.PrState) {
    case qdpBegin:
        memLog->appendPlainText(QStringLiteral("Importerar %1...").arg(dm.PrName));
        pbProgress->setValue(0);
        pbProgress->show();
        break;
    // For example, Progress 0.37 sets the bar to 37.
    case qdpProgress: pbProgress->setValue(int(dm.Progress * 100)); break;
    case qdpEnd: {
        // Appends to the log's last line, so the begin and end of a table read as one line, e.g.
        // "Importerar T... Klart. Importerat 12 poster."
        QTextCursor cursor(memLog->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QStringLiteral(" Klart. Importerat %1 poster.").arg(dm.PrCount));
        pbProgress->hide();
        break;
    }
    }
    // Lets the log and the bar repaint, and delivers clicks such as Cancel, while the copy keeps
    // the event loop busy.
    QApplication::processEvents();
}

TfrmUpgradeOld::TfrmUpgradeOld(QWidget* AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("frmUpgradeOld"));
    setWindowTitle(QStringLiteral("Uppdatera"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Det finns en tidigare version av Quorvel Lastnota installerad på datorn.")));
    layout->addWidget(new QLabel(QStringLiteral("Vill du uppdatera den?")));
    btnYes = button("btnYes", QStringLiteral("Ja"));
    btnNo = button("btnNo", QStringLiteral("Nej"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    layout->addLayout(buttons);
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUpgradeOld::Execute(const QString& APath)
{
    if (RunModal(*this) != QDialog::Accepted)
        return;
    // Opened under this prompt's parent with the path preset; its result is not used.
    TfrmMaintenance maintenance(parentWidget());
    maintenance.edPath->setText(APath);
    maintenance.Execute();
}
