// The waybill number series: the check digit against a textbook Luhn check,
// drawings from the cache and the series with their messages, the lock file
// and what happens when it stays taken, and the making of a new series. The
// lock's clock is a fake one here, so a wait of seconds takes none.

#include "IniFile.h"
#include "LNotaError.h"
#include "LangText.h"
#include "StdDialogs.h"
#include "WaybillNumberLock.h"
#include "WaybillNumberSeries.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Answers every message through a function, which may look at the files
// while the dialog would be open.
class TProbeResponder : public TDialogResponder {
  public:
    // Installs itself as the dialog responder and keeps the one it replaced, which the destructor
    // puts back. Probes must therefore end in the reverse order they were made, as scoped locals
    // do.
    explicit TProbeResponder(std::function<QMessageBox::StandardButton(const QString&)> AAnswer)
        : FAnswer(std::move(AAnswer)), FPrevious(SetDialogResponder(this)) {}
    ~TProbeResponder() override { SetDialogResponder(FPrevious); }
    QMessageBox::StandardButton Message(TDialogKind, const QString& text,
                                        QMessageBox::StandardButtons) override {
        // Every message goes to the function whatever its kind or buttons. The function runs while
        // the code under test waits for the answer, so it sees the lock and cache files exactly as
        // they are at that moment.
        return FAnswer(text);
    }
    // Input queries are answered as cancelled, and the text is not touched.
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }

  private:
    std::function<QMessageBox::StandardButton(const QString&)> FAnswer;
    TDialogResponder* FPrevious;
};

// These texts are compared exactly. They hold only because SetUp switches the language to Swedish
// for each test.
const QString kFirstWarning = QStringLiteral(
    "Första lastnotanummer är 100000000.\nKontrollera så att nummerserien är riktig");
const QString kExhausted = QStringLiteral("Nummren i nummerserien är slut. Var god ange en ny "
                                          "nummerserie\nNuvarande nummer är ej giltigt");
const QString kInvalid = QStringLiteral("Lastnotasnummret är ogiltigt");
const QString kCannotLock = QStringLiteral("Kan inte låsa lastnotanummer, Fortsätta?");

class WaybillNumberSeriesTest : public ::testing::Test {
  protected:
    // Each test starts in Swedish, so a test that switches to English, as
    // GetCurrNumberReportsANumberWithoutCheckDigit does, cannot leak into the next one.
    void SetUp() override { G_CurrLang = qflSVE; }

    // Ends in a slash because the series is given this folder and appends its own file names to
    // it.
    QString Path() const { return FDir.path() + QLatin1Char('/'); }
    QString File(const char* AName) const { return Path() + QLatin1String(AName); }
    QString LockFile() const { return File(TWaybillNumberLock::FileName); }
    QString CacheFile() const { return File(TWaybillNumberSeries::CacheFileName); }

    static void Write(const QString& AFile, const QByteArray& AText) {
        QFile file(AFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AText);
    }
    static QByteArray Read(const QString& AFile) {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // With an empty default, a missing Nuvarande key compares as "".
    QString Current() const {
        return TIniFile(File("Lastnota.ini"))
            .ReadString(QStringLiteral("Nummerserie"), QStringLiteral("Nuvarande"), {});
    }

    // A series on the fake clock: every pause moves it on at once.
    TWaybillNumberSeries Series() {
        // The lambdas capture the fixture, so the returned series may only be used while the test
        // runs. OnElapsed reads FNow, and OnSleep adds the requested milliseconds to FNow before
        // calling OnPause. A test can therefore change the lock file between two polls, and a wait
        // of seconds takes no real time.
        TWaybillNumberSeries series(Path());
        series.OnElapsed = [this] { return FNow; };
        series.OnSleep = [this](int AMs) {
            FNow += AMs;
            if (OnPause)
                OnPause();
        };
        return series;
    }

    QTemporaryDir FDir;
    qint64 FNow = 0;
    std::function<void()> OnPause;
};

// The textbook form: from the right, every second digit doubled, and the
// whole number valid when the sum ends in 0.
bool LuhnValid(const QString& ANumber) {
    // Walks the digits from the right. For 5123400029 the digits are 9, 2→4, 0, 0, 0, 4→8, 3, 2→4,
    // 1, 5→1, which sum to 30, so the number is valid.
    int sum = 0;
    for (int i = 0; i < ANumber.size(); ++i) {
        int d = ANumber[ANumber.size() - 1 - i].digitValue();
        if (i % 2 == 1)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
    }
    return sum % 10 == 0;
}

// Only values of exactly nine digits get a check digit. Eight digits, ten digits, zero and any
// negative value give an empty string, including -12345678, whose text is nine characters long.
TEST(CalcCheckDigit, GivesTheLuhnDigitOfNineDigitsOnly) {
    const struct {
        qint64 value;
        const char* check;
    } cases[] = {
        {512340002, "9"},
        {100000000, "8"},
        {999999999, "9"},
        {512340010, "2"},
        {123456789, "7"},
        // not nine digits
        {12345678, ""},
        {1000000000, ""},
        {0, ""},
        {-1, ""},
        // nine characters with the sign, eight digits
        {-12345678, ""},
        {-123456789, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcCheckDigit(c.value), QLatin1String(c.check)) << c.value;

    // The fixed seed makes the 2000 values the same on every run. The upper bound of bounded() is
    // exclusive, so the values cover exactly the nine-digit range.
    QRandomGenerator random(20261214);
    for (int i = 0; i < 2000; ++i) {
        const qint64 value = random.bounded(100000000, 1000000000);
        const QString number = QString::number(value) + CalcCheckDigit(value);
        EXPECT_TRUE(LuhnValid(number)) << number.toStdString();
        // Every other last digit makes it invalid.
        const QChar wrong = QChar(u'0' + (number.back().digitValue() + 1) % 10);
        EXPECT_FALSE(LuhnValid(number.left(9) + wrong)) << number.toStdString();
    }
}

// In these cases a cache line is used only if it has nine digits, and lines are taken from the end
// of the file. The series allows Första+Antal as its last number: with Första 512340000 and Antal
// 10, 512340010 is valid and 512340011 is exhausted. Nuvarande moves on even when the result is
// exhausted or invalid. An exhausted series gives "9999999999", and a ten-digit number gives "".
TEST_F(WaybillNumberSeriesTest, DrawsFromTheCacheAndTheSeries) {
    const struct {
        const char* name;
        const char* ini;   // "Lastnota.ini"
        const char* cache; // nullptr: none
        const char* number;
        const char* current; // Nuvarande afterwards
        const char* cacheAfter;
        QStringList messages;
    } cases[] = {
        {"next of the series",
         "[Nummerserie]\nFörsta=512340000\nAntal=1000\nNuvarande=512340001\n",
         nullptr,
         "5123400029",
         "512340002",
         "<none>",
         {}},
        {"Nuvarande missing means Första",
         "[Nummerserie]\nFörsta=512340000\nAntal=1000\n",
         nullptr,
         "5123400011",
         "512340001",
         "<none>",
         {}},
        {"no series at all", "", nullptr, "1000000016", "100000001", "<none>", {kFirstWarning}},
        {"exhausted series, the first number unset",
         "[Nummerserie]\nFörsta=100000000\nAntal=10\nNuvarande=100000010\n",
         nullptr,
         "9999999999",
         "100000011",
         "<none>",
         {kFirstWarning, kExhausted}},
        {"last number of the series",
         "[Nummerserie]\nFörsta=512340000\nAntal=10\nNuvarande=512340009\n",
         nullptr,
         "5123400102",
         "512340010",
         "<none>",
         {}},
        {"one past the last",
         "[Nummerserie]\nFörsta=512340000\nAntal=10\nNuvarande=512340010\n",
         nullptr,
         "9999999999",
         "512340011",
         "<none>",
         {kExhausted}},
        {"Nuvarande reaching ten digits",
         "[Nummerserie]\nFörsta=999999000\nAntal=10000\nNuvarande=999999999\n",
         nullptr,
         "",
         "1000000000",
         "<none>",
         {kInvalid}},
        {"a Nuvarande beyond 32 bits grows on",
         "[Nummerserie]\nFörsta=512340000\nAntal=10\nNuvarande=4294967296\n",
         nullptr,
         "9999999999",
         "4294967297",
         "<none>",
         {kExhausted}},
        {"cache taken from its end, bad lines dropped",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n",
         "512340010\nabc\n0\n",
         "5123400102",
         "512340005",
         "",
         {}},
        {"cache of Windows keeps its other lines",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n",
         "512340030\r\n512340002\r\n-51234002\r\n5123400290\r\n",
         "5123400029",
         "512340005",
         "512340030\r\n",
         {}},
        {"cache without a usable number, then the series",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n",
         "x\n\n-512340002\n0",
         "5123400060",
         "512340006",
         "",
         {}},
        {"empty cache",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n",
         "",
         "5123400060",
         "512340006",
         "",
         {}},
        {"byte-order mark before the only line",
         "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n",
         "\xEF\xBB\xBF"
         "512340002",
         "5123400029",
         "512340005",
         "",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache is removed for every case, because the cases with nullptr must start without
        // one. The ini file is overwritten, so it needs no cleanup.
        QFile::remove(CacheFile());
        Write(File("Lastnota.ini"), c.ini);
        if (c.cache)
            Write(CacheFile(), c.cache);
        TScriptedDialogResponder dialogs;
        TWaybillNumberSeries series = Series();
        EXPECT_EQ(series.GetNewNumber(), QLatin1String(c.number));
        EXPECT_EQ(Current(), QLatin1String(c.current));
        EXPECT_EQ(Read(CacheFile()), QByteArray(c.cacheAfter));
        EXPECT_EQ(dialogs.Texts(), c.messages);
        // Exhausted() must be true exactly when the sentinel number came back.
        EXPECT_EQ(series.Exhausted(), QByteArray(c.number) == "9999999999");
        // Whatever the outcome, no drawing may leave its lock file behind.
        EXPECT_FALSE(QFile::exists(LockFile()));
    }
}

// The three cached numbers come out last line first and leave Nuvarande at 512340005. Only the two
// drawings after them move Nuvarande on, to 512340006 and then 512340007.
TEST_F(WaybillNumberSeriesTest, UsesEveryCachedNumberOnceThenTheSeries) {
    Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=512340000\nNuvarande=512340005\n"
                                "[Organisationsnummer]\nNummer=5560001234\n");
    Write(CacheFile(), "512340101\n512340102\n512340103\n");
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series = Series();
    QStringList serials;
    for (int i = 0; i < 5; ++i) {
        const QString number = series.GetNewNumber();
        // After each drawing, CurrDocNumber holds the nine-digit serial that was just returned,
        // whether it came from the cache or from the series.
        EXPECT_EQ(number,
                  QString::number(series.CurrDocNumber()) + CalcCheckDigit(series.CurrDocNumber()));
        serials << number.left(9);
        // The organisation number comes from [Organisationsnummer] Nummer in the same ini file,
        // and reading it must not disturb the drawing.
        EXPECT_EQ(series.OrgNumber(), QStringLiteral("5560001234"));
    }
    EXPECT_EQ(serials,
              QStringList({"512340103", "512340102", "512340101", "512340006", "512340007"}));
    EXPECT_EQ(Current(), QStringLiteral("512340007"));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// GetCurrNumber draws nothing; it only formats CurrDocNumber. A value outside nine digits gives ""
// and shows the invalid-number message in the language current at the call.
TEST_F(WaybillNumberSeriesTest, GetCurrNumberReportsANumberWithoutCheckDigit) {
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series = Series();
    series.SetCurrDocNumber(512340002);
    EXPECT_EQ(series.GetCurrNumber(), QStringLiteral("5123400029"));
    series.SetCurrDocNumber(1000000000);
    EXPECT_EQ(series.GetCurrNumber(), QString());
    EXPECT_EQ(dialogs.Texts(), QStringList{kInvalid});
    G_CurrLang = qflENG;
    EXPECT_EQ(series.GetCurrNumber(), QString());
    EXPECT_EQ(dialogs.Texts().last(), QStringLiteral("Serial number is invalid"));
}

// The lock file already exists and never changes. The series polls until the deadline, then asks
// once. Yes breaks the lock and draws a number; No returns "" and leaves both Nuvarande and the
// other program's lock alone.
TEST_F(WaybillNumberSeriesTest, AStuckLockIsBrokenOnlyWhenTheUserSaysSo) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // The clock is reset for each pass, because the fixture and its FNow are shared by both
        // passes.
        FNow = 0;
        Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=512340000\nNuvarande=512340001\n");
        Write(LockFile(), ""); // left by a program that died
        TScriptedDialogResponder dialogs;
        dialogs.AddAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        TWaybillNumberSeries series = Series();
        EXPECT_EQ(series.GetNewNumber(), yes ? QStringLiteral("5123400029") : QString());
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_EQ(dialogs.Shown()[0].text, kCannotLock);
        EXPECT_EQ(dialogs.Shown()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        // Asked after the deadline, at a poll.
        EXPECT_GE(FNow, TWaybillNumberSeries::DeadlineMs);
        // Together with the bounds on either side, these checks require the question at the first
        // poll that reaches the deadline: FNow is a whole number of polls, at least DeadlineMs and
        // less than one poll past it.
        EXPECT_EQ(FNow % TWaybillNumberSeries::PollMs, 0);
        EXPECT_LT(FNow, TWaybillNumberSeries::DeadlineMs + TWaybillNumberSeries::PollMs);
        // No leaves the lock of the other program where it is.
        EXPECT_EQ(QFile::exists(LockFile()), !yes);
        EXPECT_EQ(Current(), yes ? QStringLiteral("512340002") : QStringLiteral("512340001"));
        // Removes the lock kept after No, so the folder holds no lock once the test ends.
        QFile::remove(LockFile());
    }
}

// The lock is rewritten with new content at each of the first 39 pauses and removed at the 40th.
// No question may be shown, so a lock whose content keeps changing must not lead to a question the
// way the unchanged lock in AStuckLockIsBrokenOnlyWhenTheUserSaysSo does. The number is drawn once
// the file is gone.
TEST_F(WaybillNumberSeriesTest, ALockThatChangesHandsIsWaitedFor) {
    Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=512340000\nNuvarande=512340001\n");
    Write(LockFile(), "holder 0");
    int pauses = 0;
    // Other programs take turns for twelve seconds, each for one poll.
    OnPause = [&] {
        if (++pauses < 40)
            Write(LockFile(), "holder " + QByteArray::number(pauses));
        else
            QFile::remove(LockFile());
    };
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series = Series();
    EXPECT_EQ(series.GetNewNumber(), QStringLiteral("5123400029"));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(pauses, 40);
}

// While the question is open, the responder replaces the stuck lock with a new one. At the first
// pause after the answer, the test records whether a lock still exists, then removes it so the
// drawing can finish. The test expects that lock to exist, so Yes does not remove a lock that
// appeared while the question was open.
TEST_F(WaybillNumberSeriesTest, YesLeavesALockTakenWhileTheQuestionWasOpen) {
    Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=512340000\nNuvarande=512340001\n");
    Write(LockFile(), "stuck");
    bool answered = false;
    std::optional<bool> lockAfterAnswer;
    OnPause = [&] {
        if (answered && !lockAfterAnswer) {
            lockAfterAnswer = QFile::exists(LockFile());
            QFile::remove(LockFile());
        }
    };
    TProbeResponder dialogs([&](const QString& AText) {
        EXPECT_EQ(AText, kCannotLock);
        Write(LockFile(), "next holder"); // the stuck one went, another came
        answered = true;
        return QMessageBox::Yes;
    });
    TWaybillNumberSeries series = Series();
    EXPECT_EQ(series.GetNewNumber(), QStringLiteral("5123400029"));
    EXPECT_EQ(lockAfterAnswer, std::optional<bool>(true));
}

// Every message must come while no lock file exists, so the series has to give up its lock before
// it shows anything.
TEST_F(WaybillNumberSeriesTest, MessagesComeWithTheLockGiven) {
    Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=100000000\nAntal=10\nNuvarande=100000010\n");
    QStringList shown;
    TProbeResponder dialogs([&](const QString& AText) {
        EXPECT_FALSE(QFile::exists(LockFile())) << AText.toStdString();
        shown << AText;
        return QMessageBox::Ok;
    });
    EXPECT_EQ(Series().GetNewNumber(), QStringLiteral("9999999999"));
    EXPECT_EQ(shown, QStringList({kFirstWarning, kExhausted}));
}

// A folder named Lastnota.ini stands where the settings file should be. The drawing must throw and
// still remove its lock, without showing a message.
TEST_F(WaybillNumberSeriesTest, TheLockGoesWhenTheDrawingFails) {
    // A settings file that cannot be read: writing it would lose every key.
    ASSERT_TRUE(QDir(Path()).mkdir(QStringLiteral("Lastnota.ini")));
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series = Series();
    EXPECT_THROW(series.GetNewNumber(), ELNotaError);
    EXPECT_FALSE(QFile::exists(LockFile()));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// The folder does not exist, so the lock can never be created. OnSleep fails the test if it is
// ever called, which proves the error comes without any polling.
TEST_F(WaybillNumberSeriesTest, AFolderWithoutRoomForTheLockFailsAtOnce) {
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series(Path() + QStringLiteral("missing/"));
    series.OnElapsed = [] { return 0; };
    series.OnSleep = [](int) { FAIL() << "waited for a lock that can never be made"; };
    EXPECT_THROW(series.GetNewNumber(), ELNotaError);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// Yes breaks the lock, deletes the cache and returns true, leaving no lock behind. No returns
// false and leaves both files where they are.
TEST_F(WaybillNumberSeriesTest, DeleteNumberCacheWaitsForTheLock) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        Write(CacheFile(), "512340101\n");
        Write(LockFile(), "");
        TScriptedDialogResponder dialogs;
        dialogs.AddAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
        EXPECT_EQ(Series().DeleteNumberCache(), yes);
        EXPECT_EQ(dialogs.Texts(), QStringList{kCannotLock});
        EXPECT_EQ(QFile::exists(CacheFile()), !yes);
        EXPECT_EQ(QFile::exists(LockFile()), !yes);
        QFile::remove(LockFile());
    }
    TScriptedDialogResponder dialogs;
    // A missing cache counts as a success, and no question is asked, because the lock file was
    // removed at the end of the loop.
    EXPECT_TRUE(Series().DeleteNumberCache()); // no cache is no error
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// The new series starts at a multiple of 10000 with Antal 10000 and Nuvarande at first+1. It keeps
// the organisation number and deletes the cache, so the next drawing comes from the new series and
// gives first+2.
TEST_F(WaybillNumberSeriesTest, CreateNummerserieStartsARandomSeriesOfItsOwn) {
    Write(File("Lastnota.ini"), "[Nummerserie]\nFörsta=512340000\nAntal=1000\nNuvarande=512340500\n"
                                "[Organisationsnummer]\nNummer=5560001234\n");
    Write(CacheFile(), "512340101\n");
    TScriptedDialogResponder dialogs;
    TWaybillNumberSeries series = Series();
    ASSERT_TRUE(series.CreateNummerserie());
    const TIniFile ini(File("Lastnota.ini"));
    const qint64 first =
        ini.ReadString(QStringLiteral("Nummerserie"), QStringLiteral("Första"), {}).toLongLong();
    EXPECT_EQ(first % 10000, 0);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Nummerserie"), QStringLiteral("Antal"), {}),
              QStringLiteral("10000"));
    EXPECT_EQ(Current(), QString::number(first + 1));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Organisationsnummer"), QStringLiteral("Nummer"), {}),
              QStringLiteral("5560001234"));
    EXPECT_FALSE(QFile::exists(CacheFile()));
    EXPECT_EQ(series.GetNewNumber(), QString::number(first + 2) + CalcCheckDigit(first + 2));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_FALSE(QFile::exists(LockFile()));
}

// When the lock question is answered No, the result must be false and the ini file must stay byte
// for byte as it was.
TEST_F(WaybillNumberSeriesTest, CreateNummerserieWritesNothingWithoutTheLock) {
    const QByteArray ini = "[Nummerserie]\nFörsta=512340000\nAntal=1000\nNuvarande=512340500\n";
    Write(File("Lastnota.ini"), ini);
    Write(LockFile(), "");
    TScriptedDialogResponder dialogs;
    dialogs.AddAnswer(QMessageBox::No);
    EXPECT_FALSE(Series().CreateNummerserie());
    EXPECT_EQ(Read(File("Lastnota.ini")), ini);
}

// With 3000 seeds, every allowed leading digit is expected to appear, and every start must have
// nine digits and be a multiple of 10000.
TEST(RandomSeriesStart, NeverBeginsWithZeroOrEight) {
    QSet<qint64> leads;
    for (quint32 seed = 1; seed <= 3000; ++seed) {
        QRandomGenerator random(seed);
        const qint64 first = RandomSeriesStart(random);
        ASSERT_EQ(QString::number(first).size(), 9) << first;
        EXPECT_EQ(first % 10000, 0) << first;
        leads.insert(first / 100000000);
    }
    EXPECT_EQ(leads, QSet<qint64>({1, 2, 3, 4, 5, 6, 7, 9}));
}

} // namespace
