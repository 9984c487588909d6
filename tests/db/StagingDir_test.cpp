// The folder a copy builds in: its files go in place as one step, and a
// process killed at any point of the building or the renames leaves nothing
// the next open does not clear up, with the data folder whole: as it was
// before, or completely new once the commit got through.

#include "StagingDir.h"

#include "DbTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

namespace {

void Write(const QString& AFileName, const QByteArray& ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << AFileName.toStdString();
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}

QStringList StagingFolders(const QString& ADir)
{
    return QDir(ADir).entryList({QStringLiteral(".lnota-copy-*")}, QDir::Dirs | QDir::Hidden);
}

class StagingDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Write(Data() + "receivers.dat", "old receivers");
        Write(Data() + "Lastnota/doc.dat", "old waybills");
        Write(Data() + "Lastnota/doc.dat-journal", "journal of the old waybills");
        Write(Data() + "Lastnota/1.xml", "old waybill 1");
        Write(Data() + "notes.txt", "the user's own file");
        before = FilesBelow(Data());
    }

    // The new files: two replace files of the folder (one in a subfolder
    // whose name differs in case), two are new, one in a new subfolder.
    void Build(const TStagingDir& AStage)
    {
        Write(AStage.Path() + "receivers.dat", "new receivers");
        Write(AStage.Path() + "LASTNOTA/doc.dat", "new waybills");
        Write(AStage.Path() + "LASTNOTA/2.xml", "new waybill 2");
        Write(AStage.Path() + "CMR/doc.dat", "new CMR notes");
    }

    // Every file of the folder once the new ones are in place; the replaced
    // ones are kept under names of their own.
    void ExpectNew()
    {
        TFileTree after = FilesBelow(Data());
        for (const QString& name : after.keys())
            if (name.contains(QLatin1String(".backup-")))
                after.remove(name);
        EXPECT_EQ(after, TFileTree({{"receivers.dat", "new receivers"},
                                    {"Lastnota/doc.dat", "new waybills"},
                                    {"Lastnota/1.xml", "old waybill 1"},
                                    {"Lastnota/2.xml", "new waybill 2"},
                                    {"CMR/doc.dat", "new CMR notes"},
                                    {"notes.txt", "the user's own file"}}));
    }

    QString Data() const { return dir.Path() + "data/"; }

    TScratchDir dir;
    TFileTree before;
};

TEST_F(StagingDirTest, CommitPutsEveryFileInPlaceAndKeepsWhatItReplaced)
{
    int reported = 0;
    {
        TStagingDir stage(Data());
        Build(stage);
        stage.Commit([&reported](int ADone, int ATotal) {
            EXPECT_EQ(ADone, reported + 1);
            EXPECT_EQ(ATotal, 4);
            reported = ADone;
        });
    }
    EXPECT_EQ(reported, 4);
    ExpectNew();
    const TFileTree after = FilesBelow(Data());
    QStringList kept;
    for (const auto& [name, bytes] : after.asKeyValueRange())
        if (name.contains(QLatin1String(".backup-")))
            kept << QString::fromUtf8(bytes);
    kept.sort();
    // The old table's rollback journal went with it.
    EXPECT_EQ(kept, QStringList({"journal of the old waybills", "old receivers", "old waybills"}));
    EXPECT_TRUE(StagingFolders(Data()).isEmpty());
}

// A child process builds and commits, and is killed (SIGKILL) after the
// given number of files were put in place (-1: while still building;
// 5: after the commit, before its folder was removed).
TEST_F(StagingDirTest, AKilledProcessIsClearedUpAtTheNextOpen)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    for (int killAt : {-1, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(killAt);
        EXPECT_EXIT(
            {
                TStagingDir stage(Data());
                Build(stage);
                if (killAt < 0)
                    raise(SIGKILL);
                stage.Commit([killAt](int ADone, int) {
                    if (ADone == killAt)
                        raise(SIGKILL);
                });
                raise(SIGKILL);
            },
            ::testing::KilledBySignal(SIGKILL), "");
        ASSERT_EQ(StagingFolders(Data()).size(), 1);

        const TStagingRecovery recovered = RecoverStaging(Data());
        EXPECT_TRUE(recovered.NotRestored.isEmpty()) << recovered.NotRestored.join(' ').toStdString();
        EXPECT_TRUE(StagingFolders(Data()).isEmpty());
        if (killAt <= 4) {
            EXPECT_EQ(recovered.RolledBack, killAt > 0 ? 1 : 0);
            EXPECT_EQ(recovered.Removed, killAt > 0 ? 0 : 1);
            EXPECT_EQ(FilesBelow(Data()), before);
        } else {
            EXPECT_EQ(recovered.Removed, 1);
            ExpectNew();
            // Back to the old files for the next point.
            QDir(Data()).removeRecursively();
            for (const auto& [name, bytes] : before.asKeyValueRange())
                Write(Data() + name, bytes);
        }
    }
}

TEST_F(StagingDirTest, FoldersNotOursOrInUseAreLeftAlone)
{
    // No marker: not made by this program, whatever its name.
    Write(Data() + ".lnota-copy-foreign/receivers.dat", "someone else's");
    // Another computer's copy, started a moment ago.
    Write(Data() + ".lnota-copy-remote/.lnota-owner", "4242\n1\nanother-computer\n");
    Write(Data() + ".lnota-copy-remote/receivers.dat", "theirs");
    // A copy of this very process.
    TStagingDir running(Data());
    Build(running);
    const TFileTree all = FilesBelow(Data());

    const TStagingRecovery recovered = RecoverStaging(Data());
    EXPECT_EQ(recovered.RolledBack + recovered.Removed, 0);
    EXPECT_EQ(FilesBelow(Data()), all);
}

} // namespace
