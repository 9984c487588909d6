// lnota number: checking a waybill number, drawing numbers as the program
// does, and several copies of the program drawing from one data folder at
// once, also when one of them dies holding the lock. The folders lie on
// tmpfs where there is one, so a drawing costs no disk flush.

#include "IniFile.h"
#include "WaybillNumberLock.h"
#include "WaybillNumberSeries.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Status stays -1 when the run did not finish in time or did not exit normally, so a killed or
// crashed run can never pass as exit code 0.
struct TRun {
    int Status = -1;
    QStringList Lines; // standard output
    QString Err;
};

// The process is started but not waited for, so callers can have several copies running at once
// before any of them is finished. The caller owns the returned process.
std::unique_ptr<QProcess> StartLnota(const QStringList& AArgs) {
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(LNOTA_CLI), AArgs);
    return process;
}

// Waits up to two minutes. On a timeout the result keeps Status -1 with no lines and no error
// text. Empty lines are skipped, so a trailing newline adds no blank entry.
TRun Finish(QProcess& AProcess) {
    TRun run;
    if (!AProcess.waitForFinished(120000))
        return run;
    run.Status = AProcess.exitStatus() == QProcess::NormalExit ? AProcess.exitCode() : -1;
    run.Lines = QString::fromUtf8(AProcess.readAllStandardOutput())
                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.Err = QString::fromUtf8(AProcess.readAllStandardError());
    return run;
}

// The temporary process lives only until Finish returns, which suits single runs that need nothing
// back but the output.
TRun RunLnota(const QStringList& AArgs) {
    return Finish(*StartLnota(AArgs));
}

// Each fixture gets its own folder under /dev/shm when that is writable, and the default temporary
// location otherwise; QTemporaryDir removes it when the fixture is destroyed.
QTemporaryDir MakeDataDir() {
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable()
               ? QTemporaryDir(QStringLiteral("/dev/shm/lnota-XXXXXX"))
               : QTemporaryDir();
}

class VerbNumberTest : public ::testing::Test {
  protected:
    // The trailing slash lets file names be appended directly, and the same form is what
    // TWaybillNumberLock::Break is given.
    QString Path() const { return FDir.path() + QLatin1Char('/'); }
    QString LockFile() const { return Path() + QLatin1String(TWaybillNumberLock::FileName); }
    QString CacheFile() const {
        return Path() + QLatin1String(TWaybillNumberSeries::CacheFileName);
    }
    void WriteIni(const QByteArray& AText) const {
        Write(Path() + QStringLiteral("Lastnota.ini"), AText);
    }
    static void Write(const QString& AFile, const QByteArray& AText) {
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    // When the settings file or the key is missing, the empty default turns into 0 through
    // toLongLong.
    qint64 Current() const {
        return TIniFile(Path() + QStringLiteral("Lastnota.ini"))
            .ReadString(QStringLiteral("Nummerserie"), QStringLiteral("Nuvarande"), {})
            .toLongLong();
    }
    QStringList Next(int ACount) const {
        return {QStringLiteral("number"),  QStringLiteral("next"),
                QStringLiteral("--data"),  FDir.path(),
                QStringLiteral("--count"), QString::number(ACount)};
    }

    // Runs AProcesses copies drawing ACount numbers each, all at once, and
    // gives every number they printed; each must have succeeded.
    QStringList DrawAtOnce(int AProcesses, int ACount) const {
        // Every copy is started before any is waited for, so their drawings overlap. Each is then
        // finished in start order, which does not matter because Serials sorts.
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < AProcesses; ++i)
            processes.push_back(StartLnota(Next(ACount)));
        QStringList numbers;
        for (auto& process : processes) {
            const TRun run = Finish(*process);
            EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
            EXPECT_EQ(run.Lines.size(), ACount);
            numbers += run.Lines;
        }
        return numbers;
    }

    QTemporaryDir FDir = MakeDataDir();
};

// The serial numbers of ten-digit numbers that each carry their check digit.
QList<qint64> Serials(const QStringList& ANumbers) {
    QList<qint64> serials;
    for (const QString& number : ANumbers) {
        // The first nine characters are the serial, and the whole number must equal the serial
        // plus its check digit. For example, "5123400029" gives 512340002, whose check digit is 9.
        // Sorting makes the result independent of which process printed what.
        const qint64 serial = number.left(9).toLongLong();
        EXPECT_EQ(number, QString::number(serial) + CalcCheckDigit(serial));
        serials << serial;
    }
    std::sort(serials.begin(), serials.end());
    return serials;
}

// For example, Range(512340001, 3) gives 512340001, 512340002, 512340003.
QList<qint64> Range(qint64 AFirst, qint64 ACount) {
    QList<qint64> range;
    for (qint64 i = 0; i < ACount; ++i)
        range << AFirst + i;
    return range;
}

// Status 0 means valid and 1 means a readable but wrong number. Status 2 means the arguments
// themselves are unusable, and then nothing goes to standard output. "0123456789" is refused with
// status 1 because its leading zero leaves 012345678, which is not a nine-digit serial.
TEST(VerbNumberCheck, TellsTheRightCheckDigit) {
    const struct {
        QStringList args;
        int status;
        const char* out;
    } cases[] = {
        {{"5123400029"}, 0, "5123400029: valid\n"},
        {{"1000000008"}, 0, "1000000008: valid\n"},
        {{"9999999999"}, 0, "9999999999: valid\n"},
        {{"5123400028"}, 1, "5123400028: invalid, the check digit of 512340002 is 9\n"},
        {{"0123456789"}, 1, "0123456789: invalid, 012345678 is no serial number of nine digits\n"},
        {{"512340002"}, 2, ""},
        {{"51234000290"}, 2, ""},
        {{"51234O0029"}, 2, ""},
        {{"-123456789"}, 2, ""},
        {{}, 2, ""},
        {{"5123400029", "1000000008"}, 2, ""},
    };
    for (const auto& c : cases) {
        QProcess process;
        process.start(QStringLiteral(LNOTA_CLI), QStringList{"number", "check"} + c.args);
        ASSERT_TRUE(process.waitForFinished(60000));
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(process.exitCode(), c.status);
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray(c.out));
    }
}

// Nuvarande holds the last serial drawn, so the next one is Nuvarande + 1. In case "one",
// 512340001 gives 512340002 with check digit 9, and Nuvarande is stored as 512340002. With an
// empty file the first serial is reported as 100000000, so 100000001 is drawn as "1000000016". The
// "exhausted" and "ten digits" cases fail with status 2, yet Nuvarande still moves on, to
// 512340011 and 1000000000 respectively.
TEST_F(VerbNumberTest, NextDrawsAsTheProgramDoes) {
    const struct {
        const char* name;
        const char* ini;
        int count;
        int status;
        QStringList out;
        const char* err; // a part of standard error
        qint64 current;
    } cases[] = {
        {"one",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340001\n",
         1,
         0,
         {"5123400029"},
         "",
         512340002},
        {"three",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340001\n",
         3,
         0,
         {"5123400029", "5123400037", "5123400045"},
         "",
         512340004},
        {"the first number unset",
         "",
         1,
         0,
         {"1000000016"},
         "Första lastnotanummer är 100000000.",
         100000001},
        {"exhausted",
         "[Nummerserie]\nFörsta=512340000\nAntal=10\nNuvarande=512340010\n",
         1,
         2,
         {},
         "Nummren i nummerserien är slut.",
         512340011},
        {"ten digits",
         "[Nummerserie]\nFörsta=999999000\nAntal=10000\nNuvarande=999999999\n",
         1,
         2,
         {},
         "Lastnotasnummret är ogiltigt",
         1000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are rewritten for each case, so no case inherits the counter left by the
        // one before.
        WriteIni(c.ini);
        const TRun run = RunLnota(Next(c.count));
        EXPECT_EQ(run.Status, c.status) << run.Err.toStdString();
        EXPECT_EQ(run.Lines, c.out);
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.err))) << run.Err.toStdString();
        // The phrase "no waybill number" must appear on standard error exactly when the run fails
        // with status 2.
        EXPECT_EQ(run.Err.contains(QStringLiteral("no waybill number")), c.status == 2);
        EXPECT_EQ(Current(), c.current);
    }
}

TEST_F(VerbNumberTest, NextRefusesWhatItCannotUse) {
    const QString missing = Path() + QStringLiteral("missing");
    // The cases are a missing data folder, a count of zero, a count that is not a number, an extra
    // argument, and --data with no value.
    const QStringList cases[] = {
        {"number", "next", "--data", missing},
        {"number", "next", "--data", FDir.path(), "--count", "0"},
        {"number", "next", "--data", FDir.path(), "--count", "x"},
        {"number", "next", "--data", FDir.path(), "extra"},
        {"number", "next", "--data"},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const TRun run = RunLnota(args);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Lines.isEmpty());
        EXPECT_FALSE(run.Err.isEmpty());
    }
    // A refused run must create nothing: not the missing folder, and no settings, lock or cache
    // file in the data folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// Eight copies of 200 make 1600 numbers, so serials 512340001 through 512341600 must each appear
// exactly once. The number lock must be gone once all the copies have ended.
TEST_F(VerbNumberTest, EightProgramsDrawEachNumberOnce) {
    WriteIni("[Nummerserie]\nFörsta=512340000\nAntal=100000\nNuvarande=512340000\n");
    const QStringList numbers = DrawAtOnce(8, 200);
    EXPECT_EQ(Serials(numbers), Range(512340001, 1600));
    EXPECT_EQ(Current(), 512341600);
    EXPECT_FALSE(QFileInfo::exists(LockFile()));
}

TEST_F(VerbNumberTest, EightProgramsShareTheCacheThenTheSeries) {
    WriteIni("[Nummerserie]\nFörsta=512340000\nAntal=100000\nNuvarande=512340000\n");
    QByteArray cache;
    // The cache holds serials 700000001 to 700000300, one per CRLF line.
    for (qint64 serial : Range(700000001, 300))
        cache += QByteArray::number(serial) + "\r\n";
    Write(CacheFile(), cache);
    const QStringList numbers = DrawAtOnce(8, 200);
    // Of the 1600 numbers, all 300 cached serials are used and the remaining 1300 come from the
    // series, so Nuvarande ends at 512341300. The cache file must be left in place, empty.
    EXPECT_EQ(Serials(numbers), Range(512340001, 1300) + Range(700000001, 300));
    EXPECT_EQ(Current(), 512341300);
    QFile rest(CacheFile());
    ASSERT_TRUE(rest.open(QIODevice::ReadOnly));
    EXPECT_EQ(rest.size(), 0);
}

TEST_F(VerbNumberTest, ADrawerKilledHoldingTheLockStopsTheOthersUntilItIsBroken) {
    WriteIni("[Nummerserie]\nFörsta=512340000\nAntal=1000000\nNuvarande=512340000\n");
    // Programs drawing without pause are killed until one dies holding it.
    QStringList drawn;
    // This makes up to 50 attempts. Each copy asks for a million numbers, so it is still drawing
    // when killed. The copy is killed after its first output plus 0 to 6 ms, a delay that varies
    // with attempt % 7 so that the kill lands at different points. The loop stops as soon as a
    // lock file is left behind.
    for (int attempt = 0; attempt < 50 && !QFileInfo::exists(LockFile()); ++attempt) {
        const auto process = StartLnota(Next(1000000));
        ASSERT_TRUE(process->waitForReadyRead(60000));
        QThread::msleep(attempt % 7);
        process->kill();
        drawn += Finish(*process).Lines;
    }
    ASSERT_TRUE(QFileInfo::exists(LockFile()));
    QFile lock(LockFile());
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    // The dead holder's lock content is kept to check later that the waiting copies left it
    // untouched, and to name exactly that lock to Break.
    const QByteArray stuck = lock.readAll();
    lock.close();
    // Nuvarande as the dead copy left it. The waiting copies must not change it, and drawing
    // resumes right after it.
    const qint64 current = Current();
    ASSERT_FALSE(drawn.isEmpty());

    // The others wait out the deadline, are asked, say No and draw nothing.
    QElapsedTimer waited;
    waited.start();
    std::vector<std::unique_ptr<QProcess>> waiting;
    // Both copies are started together, and each must wait at least DeadlineMs before asking about
    // the lock.
    for (int i = 0; i < 2; ++i)
        waiting.push_back(StartLnota(Next(5)));
    for (auto& process : waiting) {
        const TRun run = Finish(*process);
        EXPECT_EQ(run.Status, 2);
        EXPECT_TRUE(run.Lines.isEmpty());
        EXPECT_TRUE(run.Err.contains(QStringLiteral("Kan inte låsa lastnotanummer, Fortsätta?")))
            << run.Err.toStdString();
    }
    EXPECT_GE(waited.elapsed(), TWaybillNumberSeries::DeadlineMs);
    ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
    EXPECT_EQ(lock.readAll(), stuck);
    lock.close();
    EXPECT_EQ(Current(), current);

    // Broken as Yes would, the drawing goes on where the dead one stopped.
    ASSERT_TRUE(TWaybillNumberLock::Break(Path(), stuck));
    const QStringList after = DrawAtOnce(1, 100);
    // After the lock is broken, one copy of 100 continues with current + 1 through current + 100.
    EXPECT_EQ(Serials(after), Range(current + 1, 100));
    const QList<qint64> all = Serials(drawn + after);
    // No serial is printed twice, whether by the killed copies or by the copy that ran afterwards.
    EXPECT_EQ(QSet<qint64>(all.begin(), all.end()).size(), all.size());
    // Every number a killed copy printed is at or below the stored Nuvarande, so a number is
    // recorded before it is printed.
    EXPECT_LE(Serials(drawn).last(), current);
}

TEST_F(VerbNumberTest, ADrawerHeldUpByALeftOverSettingsLockIsWaitedForNotBroken) {
    WriteIni("[Nummerserie]\nFörsta=512340000\nAntal=1000\nNuvarande=512340000\n");
    // Left by a program of another computer that died writing the settings:
    // taken over only once it has stood unchanged for its stale time.
    Write(Path() + QStringLiteral("Lastnota.ini.lck"), "4242\nlnota\nanother-workstation\n");
    const auto first = StartLnota(Next(1));
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms until the number lock appears, the first copy ends, or 60 seconds pass.
    while (!QFileInfo::exists(LockFile()) && first->state() != QProcess::NotRunning &&
           waited.elapsed() < 60000)
        QThread::msleep(2);
    ASSERT_TRUE(QFileInfo::exists(LockFile())) << "the first drawer never held the number lock";
    // The first holds the number lock while it waits for the settings file;
    // the second must wait for it, not ask to break a lock in use.
    const auto second = StartLnota(Next(1));
    const TRun a = Finish(*first);
    const TRun b = Finish(*second);
    EXPECT_EQ(a.Status, 0) << a.Err.toStdString();
    EXPECT_EQ(b.Status, 0) << b.Err.toStdString();
    EXPECT_FALSE(b.Err.contains(QStringLiteral("Kan inte låsa"))) << b.Err.toStdString();
    // Between them, the two copies draw exactly 512340001 and 512340002.
    EXPECT_EQ(Serials(a.Lines + b.Lines), Range(512340001, 2));
}

} // namespace
