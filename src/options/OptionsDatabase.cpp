// The database page: the path of the data folder and a new, empty database.
#include "Options.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "OptionsBuild.h"
#include "StdDialogs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QWidget* TfrmOptions::BuildDatabasePage()
{
    // Each widget is created with the page as its parent, and the layouts built below place them.
    // The page itself is returned without a parent, so whoever adds it to the dialog takes
    // ownership.
    auto* page = new QWidget;
    auto* note = new QLabel(Text("Ändra endast sökvägen om det krävs för speciell installation, t ex på server. "
                                 "För att den nya sökvägen ska gälla så måste programmet startas om.",
                                 "Change only the path if special installations requires that. Changes will "
                                 "take affect next time the doftware is restarted"),
                            page);
    note->setWordWrap(true);
    cbManualPath = Named(new QCheckBox(Text("Ange sökväg manuellt", "Enter path manually"), page), "cbManualPath");
    lblPath = new QLabel(Text("Sökväg", "Path"), page);
    edPath = Named(new QLineEdit(page), "edPath");
    btnPath = Named(new QPushButton(QStringLiteral("..."), page), "btnPath");
    // Enables or disables the whole path row. The browse button also needs OnAskDataPath to be
    // set, so without that callback it stays disabled even when the manual path is checked.
    const auto enablePath = [this](bool AOn) {
        lblPath->setEnabled(AOn);
        edPath->setEnabled(AOn);
        btnPath->setEnabled(AOn && bool(OnAskDataPath));
    };
    // toggled fires only when the state changes, so the row has to be disabled once here to match
    // the unchecked box.
    enablePath(false);
    connect(cbManualPath, &QCheckBox::toggled, this, enablePath);
    connect(btnPath, &QPushButton::clicked, this, [this] {
        if (!OnAskDataPath)
            return;
        // An empty path from OnAskDataPath leaves the edit as it was.
        if (const QString path = OnAskDataPath(); !path.isEmpty())
            edPath->setText(path);
    });
    btnCreateDatabase = Named(new QPushButton(QStringLiteral("Skapa ny databas"), page), "btnCreateDatabase");
    connect(btnCreateDatabase, &QPushButton::clicked, this, &TfrmOptions::CreateDatabaseClick);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(lblPath);
    pathRow->addWidget(edPath, 1);
    pathRow->addWidget(btnPath);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addWidget(cbManualPath);
    layout->addLayout(pathRow);
    layout->addWidget(btnCreateDatabase, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// Asks for confirmation, checks that the folder from edPath (passed through ITPD) exists, then
// calls DM1->OpenTables(false), CreateDatabase and OpenTables(true) in that order. An error from
// CreateDatabase is shown but does not stop the reopening. Only a failed OpenTables(true) returns
// before the final message.
void TfrmOptions::CreateDatabaseClick()
{
    if (!ConfDialog(QStringLiteral("All befintlig data kommer att försvinna. Fortsätta?")))
        return;
    const QString path = ITPD(edPath->text());
    // A missing folder stops here, before DM1's tables are touched.
    if (!QFileInfo(path).isDir()) {
        ErrorDialog(QStringLiteral("Katalogen \"%1\"finns inte").arg(path));
        return;
    }
    DM1->OpenTables(false);
    try {
        DM1->CreateDatabase(path);
    } catch (const std::exception& error) {
        ErrorDialog(QString::fromUtf8(error.what()));
    }
    try {
        DM1->OpenTables(true);
    } catch (const std::exception& error) {
        ErrorDialog(QString::fromUtf8(error.what()));
        return;
    }
    InfoDialog(QStringLiteral("Ny databas skapad"));
}
