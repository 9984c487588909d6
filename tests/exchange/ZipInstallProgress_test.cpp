// The installation zip under its progress dialog, as the main window's
// commands run it: the dialog is modal to the window, and "Avbryt" stops
// the export or the import with everything left as it was.

#include "ZipInstallProgress.h"

#include "DM.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"
#include "StdDialogs.h"
#include "ZipInstall.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Clicks "Avbryt" of the progress dialog once its text starts with AText.
class TCancelWhen {
public:
    // A timer at 1 ms fires while the dialog's event loop runs. The first visible QProgressDialog
    // whose label starts with FText has its modality, parent, title and button caption recorded,
    // then its button clicked, then polling stops.
    explicit TCancelWhen(QString AText) : FText(std::move(AText))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (!dialog || !dialog->isVisible() || !dialog->labelText().startsWith(FText))
                    continue;
                Modality = dialog->windowModality();
                Parent = dialog->parentWidget();
                Title = dialog->windowTitle();
                QPushButton* cancel = dialog->findChild<QPushButton*>();
                Caption = cancel ? cancel->text() : QString();
                if (cancel)
                    cancel->click();
                FTimer.stop();
            }
        });
        FTimer.start(1);
    }
    Qt::WindowModality Modality = Qt::NonModal;
    QWidget* Parent = nullptr;
    QString Title, Caption;

private:
    QString FText;
    QTimer FTimer;
};

class ZipInstallProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A source folder with 3000 receivers, saved as install.zip. The import tests read that
        // archive, and the export test writes from this dm.
        FillDataFolder(Source(), 3000);
        dm.DataPath = Source();
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
        ASSERT_TRUE(ExportZipped(dm, Archive()));
        window.show();
    }
    // Closes the source tables that SetUp opened.
    void TearDown() override { dm.OpenTables(false); }

    QString Source() const { return dir.Path() + "source/"; }
    QString Archive() const { return dir.Path() + "install.zip"; }

    TScratchDir dir;
    TDM1 dm;
    QWidget window;
    // Records the message boxes shown; the tests check the last one's text.
    TScriptedDialogResponder dialogs;
};

TEST_F(ZipInstallProgressTest, CancelDuringTheImportLeavesTheFolderAsItWas)
{
    const QString target = dir.Path() + "target/";
    FillDataFolder(target, 2);
    const auto before = Snapshot(target);
    TDM1 targetDM;
    targetDM.DataPath = target;
    targetDM.OpenTables(true);
    // The import works on DM1, so it points at the target during the call and is cleared
    // afterwards.
    DM1 = &targetDM;

    const TCancelWhen cancel(QStringLiteral("Importerar Mottagare"));
    EXPECT_EQ(ImportZippedWithProgress(&window, targetDM, Archive()), TZipRun::Cancelled);
    DM1 = nullptr;
    EXPECT_EQ(cancel.Modality, Qt::WindowModal);
    EXPECT_EQ(cancel.Parent, &window);
    EXPECT_EQ(cancel.Title, QStringLiteral("Importera Zippad installation"));
    EXPECT_EQ(cancel.Caption, QStringLiteral("Avbryt"));
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().text, QStringLiteral("Importen avbröts; databasen är oförändrad."));
    // The tables are open again, on the data as they were.
    EXPECT_TRUE(targetDM.IsOpen());
    // Still the 2 receivers from before, not the archive's 3000.
    EXPECT_EQ(targetDM.tblReceivers.RecordCount(), 2);
    targetDM.OpenTables(false);
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_TRUE(QDir(target).entryList({QStringLiteral(".lnota-copy-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST_F(ZipInstallProgressTest, CancelDuringTheExportWritesNoArchive)
{
    const QString out = dir.Path() + "out.zip";
    // The export is cancelled, so the earlier file must keep its bytes. Listing hidden files too
    // shows that no temporary file was left beside it.
    WriteBytes(out, "an earlier file of that name");
    const TCancelWhen cancel(QStringLiteral("Skriver"));
    EXPECT_EQ(ExportZippedWithProgress(&window, dm, out), TZipRun::Cancelled);
    EXPECT_EQ(cancel.Title, QStringLiteral("Spara installationen som Zip"));
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().last().text, QStringLiteral("Sparandet avbröts; ingen Zip-fil skrevs."));
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an earlier file of that name"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"install.zip", "out.zip"}));
    EXPECT_TRUE(dm.IsOpen());
}

TEST_F(ZipInstallProgressTest, WithoutACancelTheImportRunsThrough)
{
    const QString target = dir.Path() + "target/";
    TDM1 targetDM;
    targetDM.DataPath = target;
    DM1 = &targetDM;
    // With no TCancelWhen, the import runs to completion into a target folder that did not exist
    // before. The dialog texts are printed if it fails.
    EXPECT_EQ(ImportZippedWithProgress(&window, targetDM, Archive()), TZipRun::Done)
        << dialogs.Texts().join('\n').toStdString();
    DM1 = nullptr;
    targetDM.OpenTables(false);
    // Both tables are closed before the folders' snapshots are compared.
    dm.OpenTables(false);
    EXPECT_EQ(Snapshot(target), Snapshot(Source()));
}

} // namespace
