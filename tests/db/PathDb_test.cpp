// The database-path dialog: its answers, the disk search and the shortening
// of the folders it finds.

#include "DM.h"
#include "DataDirSearch.h"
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
    QTimer::singleShot(0, &dialog, act);
    return dialog.Execute(notFound);
}

TEST(PathDb, AnswersAndTheStoredPath)
{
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
            shownPath = dialog.edPath->text() == "/start/";
            dialog.edPath->setText(c.typed);
            dialog.findChild<QPushButton*>(c.button)->click();
        });
        EXPECT_TRUE(shownPath);
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(stored, c.stored) << c.button;
        EXPECT_EQ(dialog.ProgDataPath, c.stored.isEmpty() ? "/start/" : c.stored);
    }
}

TEST(PathDb, TheNotFoundTextAndTheSearchList)
{
    TScratchDir dir;
    for (const char* folder : {"Foo/Data", "bar/lastnota", "data/baz", "empty"})
        QDir().mkpath(dir.Path() + folder);
    for (const char* file : {"Foo/Data/Receivers.dat", "bar/lastnota/RECEIVERS.DAT",
                             "data/baz/receivers.dat"})
        QFile(dir.Path() + file).open(QIODevice::WriteOnly);

    TfrmPathDb dialog;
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
        selectEnabledBefore = dialog.btnSelect->isEnabled();
        dialog.lbResult->setCurrentRow(0);
        dialog.btnSelect->click();
        chosen = dialog.edPath->text();
        dialog.reject();
    });
    EXPECT_FALSE(notFoundShown);
    listed.sort();
    EXPECT_EQ(listed, QStringList({dir.Path(), dir.Path() + "Foo/",
                                   dir.Path() + "bar/lastnota/"}));
    EXPECT_FALSE(selectEnabledBefore);
    EXPECT_TRUE(listed.contains(chosen));
    EXPECT_EQ(dialog.lblVersion->text(), "Version: 5.11.00");
}

TEST(PathDb, FoundFoldersAreShortenedAheadOfTheirFirstDataSegment)
{
    struct Case {
        const char* found;
        const char* listed;
    } cases[] = {
        {"E:\\Foo\\Data\\", "E:/Foo/"},
        {"E:\\Foo\\DATA", "E:/Foo/"},
        {"/srv/a/data/b/data/", "/srv/a/"},
        {"/data/lastnota/", "/data/lastnota/"}, // the segment begins the path
        {"/srv/database/", "/srv/database/"},
        {"/srv/lastnota", "/srv/lastnota/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataDirSearch::ShortenDataDir(c.found), c.listed) << c.found;
}

TEST(PathDb, CreatingANewDatabaseFromTheNotFoundDialog)
{
    TScratchDir dir;
    TDM1 dm;
    dm.DataPath = dir.Path() + "data/";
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
