#include "CoreTestSupport.h"
#include "IniFileLock.h"
#include "LNotaError.h"

#include <QFile>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

class IniFileLockTest : public ::testing::Test {
protected:
    QString IniName() const { return FDir.filePath(QStringLiteral("SysVar.ini")); }
    QString LockName() const { return TIniFileLock::LockFileName(IniName()); }
    QTemporaryDir FDir;
};

TEST_F(IniFileLockTest, IsHeldByOneAtATimeAndGoneWhenReleased)
{
    EXPECT_EQ(LockName(), FDir.filePath(QStringLiteral("SysVar.ini.lck")));
    std::optional<TIniFileLock> holder(std::in_place, IniName());
    EXPECT_TRUE(QFile::exists(LockName()));
    const QByteArray held = ReadBytes(LockName());
    // A holder that still runs keeps its lock however long it takes.
    EXPECT_THROW(TIniFileLock(IniName(), 50ms, 400ms), ELNotaError);
    EXPECT_EQ(ReadBytes(LockName()), held);
    holder.reset();
    EXPECT_FALSE(QFile::exists(LockName()));
    { const TIniFileLock next(IniName(), 50ms, 400ms); }
    EXPECT_FALSE(QFile::exists(LockName()));
}

TEST_F(IniFileLockTest, TakesOverALockThatADeadProgramElsewhereLeft)
{
    // Made by a program on another computer that died holding it; its file
    // time may be anything, as that computer's clock is not ours.
    const QByteArray left("4242\nlnota\nanother-workstation\n");
    WriteBytes(LockName(), left);
    {
        const TIniFileLock lock(IniName(), 100ms, 5000ms);
        EXPECT_NE(ReadBytes(LockName()), left);
    }
    EXPECT_FALSE(QFile::exists(LockName()));
}

TEST_F(IniFileLockTest, TheLockOfAKilledProgramOnThisComputerIsTakenOverAtOnce)
{
    QProcess holder;
    holder.start(QStringLiteral(LNOTA_INI_LOCK_HOLDER_HELPER), {IniName()});
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), "held");
    // Alive, it keeps its lock.
    EXPECT_THROW(TIniFileLock(IniName(), 10000ms, 300ms), ELNotaError);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(LockName()));
    // Dead, its lock goes long before the time after which a lock of
    // another computer counts as left behind.
    EXPECT_NO_THROW(TIniFileLock(IniName(), 10000ms, 2000ms));
}

TEST_F(IniFileLockTest, AnEmptyLockIsTakenOverSoonUnlessItsMakerStillHoldsIt)
{
    // Made by a program killed before it wrote its name into the file: no
    // computer is named, and waiting the stale time of another computer's
    // lock would keep every writer of the file waiting with it.
    WriteBytes(LockName(), QByteArray());
    { const TIniFileLock lock(IniName(), 10000ms, 3000ms); }
    EXPECT_FALSE(QFile::exists(LockName()));
#ifdef Q_OS_UNIX
    // A maker that still runs holds the file open and locked while it writes.
    WriteBytes(LockName(), QByteArray());
    QFile maker(LockName());
    ASSERT_TRUE(maker.open(QIODevice::ReadWrite));
    ASSERT_EQ(flock(maker.handle(), LOCK_EX | LOCK_NB), 0);
    EXPECT_THROW(TIniFileLock(IniName(), 10000ms, 2500ms), ELNotaError);
    EXPECT_TRUE(QFile::exists(LockName()));
#endif
}

} // namespace
