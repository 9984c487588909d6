#include "CoreTestSupport.h"
#include "IniFileLock.h"
#include "LNotaError.h"

#include <QFile>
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

} // namespace
