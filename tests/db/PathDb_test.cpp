// The database-path dialog: its answers, the disk search and the folder it
// hands to the data module.

#include "DM.h"
#include "DbTestSupport.h"
#include "PathDb.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `act` on the dialog once it is shown modally.
QString executeWith(TfrmPathDb& dialog, bool notFound, std::function<void()> act)
{
    // Execute blocks in a modal loop, so the action is queued first. It then runs once that loop
    // starts, with the dialog as the timer's context.
    QTimer::singleShot(0, &dialog, act);
    return dialog.Execute(notFound);
}

TEST(PathDb, AnswersAndTheStoredPath)
{
    // OK returns the typed path and stores it with a trailing slash. An empty OK stores nothing.
    // Create returns TDM1::CreateMarker. Cancel returns an empty string.
    struct Case {
        const char* button;
        QString typed;
        QString result;
        QString stored; // "" when nothing is stored
    } cases[] = {
        {"btnOk", "/srv/lastnota", "/srv/lastnota", "/srv/lastnota/"},
        {"btnOk", "", "", ""},
        {"btnCreate", "/srv/lastnota", TDM1::CreateMarker, ""},
        {"btnCancel", "/srv/lastnota", "", ""},
    };
    for (const Case& c : cases) {
        TfrmPathDb dialog;
        dialog.ProgDataPath = "/start/";
        QString stored;
        dialog.OnStorePath = [&stored](const QString& path) { stored = path; };
        bool shownPath = false;
        const QString result = executeWith(dialog, true, [&] {
            // The dialog must open showing ProgDataPath.
            shownPath = dialog.edPath->text() == "/start/";
            dialog.edPath->setText(c.typed);
            dialog.findChild<QPushButton*>(c.button)->click();
        });
        EXPECT_TRUE(shownPath);
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(stored, c.stored) << c.button;
        // ProgDataPath changes only when a path was stored.
        EXPECT_EQ(dialog.ProgDataPath, c.stored.isEmpty() ? "/start/" : c.stored);
    }
}

TEST(PathDb, TheNotFoundTextAndTheSearchList)
{
    TScratchDir dir;
    // Three folders hold the receivers file in different letter cases, and "empty" holds none.
    // Only those three may be listed.
    for (const char* folder : {"Foo/Data", "bar/lastnota", "data/baz", "empty"})
        QDir().mkpath(dir.Path() + folder);
    for (const char* file : {"Foo/Data/Receivers.dat", "bar/lastnota/RECEIVERS.DAT",
                             "data/baz/receivers.dat"})
        QFile(dir.Path() + file).open(QIODevice::WriteOnly);

    TfrmPathDb dialog;
    // Each flag starts opposite to what is expected, so an action that never ran fails the checks.
    bool notFoundShown = true;
    QStringList listed;
    bool selectEnabledBefore = true;
    QString chosen;
    executeWith(dialog, false, [&] {
        notFoundShown = dialog.lblNotFound->isVisible();
        dialog.cbDrive->setEditText(dir.Path());
        dialog.btnStart->click();
        for (int i = 0; i < dialog.lbResult->count(); ++i)
            listed << dialog.lbResult->item(i)->text();
        // Select stays disabled until a result row is chosen.
        selectEnabledBefore = dialog.btnSelect->isEnabled();
        dialog.lbResult->setCurrentRow(0);
        dialog.btnSelect->click();
        chosen = dialog.edPath->text();
        dialog.reject();
    });
    EXPECT_FALSE(notFoundShown);
    listed.sort();
    // Each folder that holds the tables, as it is: a folder above it would
    // not be found on opening.
    EXPECT_EQ(listed, QStringList({dir.Path() + "Foo/Data/", dir.Path() + "bar/lastnota/",
                                   dir.Path() + "data/baz/"}));
    EXPECT_FALSE(selectEnabledBefore);
    EXPECT_TRUE(listed.contains(chosen));
    EXPECT_EQ(dialog.lblVersion->text(), "Version: 5.11.00");
}

TEST(PathDb, OkOnAFoundFolderOpensThatFolder)
{
    TScratchDir dir;
    const QString tables = dir.Path() + "Foo/Data/";
    TDM1 dm;
    // The tables are made in Foo/Data, but DataPath names the missing moved/ folder, so OpenTables
    // has to ask.
    dm.VerifyDatabase(tables);
    dm.DataPath = dir.Path() + "moved/";
    int asked = 0;
    QString stored;
    // A second ask means the chosen folder did not open. Answering empty then ends the loop.
    dm.OnAskPath = [&](bool notFound) {
        if (++asked > 1)
            return QString(); // asked again: the folder chosen was not the database
        TfrmPathDb dialog;
        dialog.ProgDataPath = dm.DataPath;
        dialog.OnStorePath = [&stored](const QString& path) { stored = path; };
        return executeWith(dialog, notFound, [&] {
            dialog.cbDrive->setEditText(dir.Path());
            dialog.btnStart->click();
            dialog.lbResult->setCurrentRow(0);
            dialog.btnSelect->click();
            dialog.btnOk->click();
        });
    };
    dm.OpenTables(true);
    EXPECT_TRUE(dm.IsOpen());
    // One ask, and the tables now live in the folder found by the search.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dm.tblReceivers.Directory(), tables);
    EXPECT_EQ(stored, tables);
}

TEST(PathDb, CreatingANewDatabaseFromTheNotFoundDialog)
{
    TScratchDir dir;
    TDM1 dm;
    dm.DataPath = dir.Path() + "data/";
    // Create returns CreateMarker, so OpenTables builds a new database under DataPath, including
    // the Eget subfolder.
    dm.OnAskPath = [&dm](bool notFound) {
        TfrmPathDb dialog;
        dialog.ProgDataPath = dm.DataPath;
        return executeWith(dialog, notFound, [&] { dialog.btnCreate->click(); });
    };
    dm.OpenTables(true);
    EXPECT_TRUE(dm.IsOpen());
    EXPECT_TRUE(QFile::exists(dir.Path() + "data/Eget/doc.dat"));
}

} // namespace
