/*
 * A dialog built entirely in code that asks for the data folder. The user can type or browse a
 * path, search a chosen root with DataDirSearch and copy a found folder into the path edit, or ask
 * for a new database. Execute shows it modally and returns FResult, which the click handlers fill:
 * OK gives the typed path after storing the folder derived from it through OnStorePath, Create
 * gives TDM1::CreateMarker, and Cancel or an empty path gives an empty string.
 */
#include "PathDb.h"

#include "DM.h"
#include "DataDirSearch.h"
#include "DbFiles.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sets the object name and hands back the same pointer, so each widget is created, named and
// assigned to its member in one expression; the names let findChild locate them.
template <class W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TfrmPathDb::TfrmPathDb(QWidget* parent, bool english) : QDialog(parent)
{
    // The language comes from the constructor's flag, not from G_CurrLang; the literals hold
    // Swedish letters, so they are read as UTF-8.
    const auto text = [english](const char* sve, const char* eng) {
        return QString::fromUtf8(english ? eng : sve);
    };
    setObjectName(QStringLiteral("frmPathDb"));
    setWindowTitle(text("Sökväg datbas", "Database path"));

    lblNotFound = named(new QLabel(text("Kan inte hitta sökvägen till databasen. Ange ny sökväg.",
                                        "Can not find path to database. Please enter new path."),
                                   this),
                        "lblNotFound");
    edPath = named(new QLineEdit(this), "edPath");
    btnBrowse = named(new QPushButton(QStringLiteral("..."), this), "btnBrowse");
    cbDrive = named(new QComboBox(this), "cbDrive");
    // Editable, so a root that DataDirSearch::Roots does not list can still be typed; Find
    // receives the current text either way.
    cbDrive->setEditable(true);
    cbDrive->addItems(DataDirSearch::Roots());
    cbDrive->setCurrentIndex(0);
    btnStart = named(new QPushButton(QStringLiteral("Starta"), this), "btnStart");
    lbResult = named(new QListWidget(this), "lbResult");
    btnSelect = named(new QPushButton(QStringLiteral("Välj"), this), "btnSelect");
    // Select stays off until a result row is current; the currentRowChanged handler keeps it in
    // step.
    btnSelect->setEnabled(false);
    lblVersion = named(new QLabel(QStringLiteral("Version: 5.11.00"), this), "lblVersion");
    btnOk = named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
    // As the default button, OK is the one Enter presses while the path edit has focus.
    btnOk->setDefault(true);
    btnCreate = named(new QPushButton(QStringLiteral("Skapa ny databas"), this), "btnCreate");
    btnCancel = named(new QPushButton(text("Avbryt", "Cancel"), this), "btnCancel");

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(text("Sökväg", "Path"), this));
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(btnBrowse);

    auto* search = new QGridLayout;
    search->addWidget(new QLabel(QStringLiteral("Sök efter katalog. Kan ta väldigt lång tid."), this),
                      0, 0, 1, 3);
    search->addWidget(new QLabel(QStringLiteral("Enhet:"), this), 1, 0);
    search->addWidget(cbDrive, 1, 1);
    search->addWidget(btnStart, 1, 2);
    search->addWidget(lbResult, 2, 0, 1, 3);
    search->addWidget(btnSelect, 3, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblVersion);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCreate);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotFound);
    layout->addLayout(pathRow);
    layout->addLayout(search);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take the size its layout asks for, so the user cannot resize
    // it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(520);

    connect(btnBrowse, &QPushButton::clicked, this, &TfrmPathDb::BrowseClick);
    connect(btnStart, &QPushButton::clicked, this, &TfrmPathDb::StartClick);
    // Clearing the list reports row -1, which turns Select off again.
    connect(lbResult, &QListWidget::currentRowChanged, this,
            [this](int row) { btnSelect->setEnabled(row >= 0); });
    // Only fills the path edit; nothing is accepted or stored until OK.
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        if (const QListWidgetItem* item = lbResult->currentItem())
            edPath->setText(item->text());
    });
    connect(btnOk, &QPushButton::clicked, this, &TfrmPathDb::OkClick);
    // Creating a database bypasses the path edit: the marker is returned and OnStorePath is not
    // called.
    connect(btnCreate, &QPushButton::clicked, this, [this] {
        FResult = TDM1::CreateMarker;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmPathDb::Execute(bool ANotFound)
{
    // The warning line shows only when the caller could not find the data folder.
    lblNotFound->setVisible(ANotFound);
    edPath->setText(ProgDataPath);
    FResult.clear();
    // Every accepting handler sets FResult first; a rejected run returns "" whatever FResult
    // holds.
    return exec() == QDialog::Accepted ? FResult : QString();
}

void TfrmPathDb::BrowseClick()
{
    // The dialog returns an empty string when the user cancels it, and the typed path is then
    // kept.
    const QString dir =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Ange katalog"), edPath->text());
    if (!dir.isEmpty())
        edPath->setText(dir);
}

void TfrmPathDb::StartClick()
{
    // The search runs synchronously on the GUI thread; until Find returns, the dialog does not
    // respond and the wait cursor is the only sign of work.
    lbResult->clear();
    btnSelect->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList found = DataDirSearch::Find(cbDrive->currentText());
    QApplication::restoreOverrideCursor();
    lbResult->addItems(found);
}

void TfrmPathDb::OkClick()
{
    const QString path = edPath->text();
    // An empty path counts as cancelling: Execute returns "" and nothing is stored.
    if (path.isEmpty()) {
        reject();
        return;
    }
    // ProgDataPath and OnStorePath get the folder DbFiles::Dir derives from the path, while
    // FResult keeps the path exactly as typed.
    ProgDataPath = DbFiles::Dir(path);
    if (OnStorePath)
        OnStorePath(ProgDataPath);
    FResult = path;
    accept();
}
