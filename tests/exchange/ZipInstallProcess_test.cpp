// The installation import run by the companion program, interrupted the
// hard ways: killed half-way, and out of disk space. The data folder stays
// as it was and opens.

#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class ZipInstallProcessTest : public ::testing::Test {
protected:
    QString Path(const char* AName) const { return dir.Path() + AName; }

    // An archive of a folder with ARceivers receivers, made by the program.
    QString MakeArchive(int AReceivers)
    {
        const QString source = Path("source/");
        FillDataFolder(source, AReceivers);
        const QString archive = Path("install.zip");
        const TToolRun run = RunTool(QStringLiteral(LNOTA_CLI), {QStringLiteral("export"), source, archive});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return archive;
    }

    TScratchDir dir;
};

} // namespace

TEST_F(ZipInstallProcessTest, AKilledImportLeavesTheFolderAsItWas)
{
    const QString archive = MakeArchive(30000);
    const QString target = Path("target/");
    FillDataFolder(target, 2);
    const auto before = Snapshot(target);

    QProcess import;
    import.start(QStringLiteral(LNOTA_CLI), {QStringLiteral("import-zip"), archive, target});
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains("Importerar Mottagare") && waited.elapsed() < 120000 &&
           import.state() != QProcess::NotRunning) {
        import.waitForReadyRead(100);
        err += import.readAllStandardError();
    }
    ASSERT_TRUE(err.contains("Importerar Mottagare")) << err.toStdString();
    import.kill(); // SIGKILL: no clean-up of any kind runs
    import.waitForFinished();
    EXPECT_EQ(Snapshot(target), before);
    // The unpacked archive and the database being built are left behind,
    // until the next open clears them up.
    const auto staging = [&target] {
        return QDir(target).entryList({QStringLiteral(".lnota-copy-*")}, QDir::Dirs | QDir::Hidden);
    };
    EXPECT_EQ(staging().size(), 2);
    EXPECT_TRUE(OpensAsDatabase(target));
    EXPECT_TRUE(staging().isEmpty());
    EXPECT_EQ(Snapshot(target), before);

    // The next import is not hindered by what the killed one left.
    const TToolRun again = RunTool(QStringLiteral(LNOTA_CLI), {QStringLiteral("import-zip"), archive, target});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(Sqlite3(target + "receivers.dat", QStringLiteral("SELECT count(*) FROM receivers")), "30000");
}

TEST_F(ZipInstallProcessTest, AFullDiskLeavesTheFolderAsItWas)
{
    const QString archive = MakeArchive(20000);
    // A small file system of its own; mounting needs the rights of root.
    const QString mount = Path("small");
    QDir().mkpath(mount);
    if (RunTool(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=1200k", "tmpfs", mount}).status != 0)
        GTEST_SKIP() << "a tmpfs cannot be mounted here";
    struct TUnmount {
        QString path;
        ~TUnmount() { RunTool(QStringLiteral("umount"), {path}); }
    } unmount{mount};

    const QString target = mount + "/data/";
    FillDataFolder(target, 2);
    const auto before = Snapshot(target);
    const TToolRun run = RunTool(QStringLiteral(LNOTA_CLI), {QStringLiteral("import-zip"), archive, target});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("databasen är oförändrad"))) << run.err.toStdString();
    EXPECT_EQ(Snapshot(target), before);
    EXPECT_TRUE(OpensAsDatabase(target));
    EXPECT_TRUE(QDir(target).entryList({QStringLiteral(".lnota-copy-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}
