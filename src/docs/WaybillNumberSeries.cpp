#include "WaybillNumberSeries.h"

#include "IniFileLock.h"
#include "LNotaError.h"
#include "LangText.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"
#include "WaybillNumberLock.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QThread>

#include <utility>

static_assert(TWaybillNumberSeries::DeadlineMs >= 3 * TIniFileLock::DefaultStaleAfter.count() / 2,
              "the number lock's deadline must leave time to take over a stale settings lock");

namespace {

constexpr qint64 DefaultFirst = 100000000;

// The keys hold nine and more digits, and a sum with them must not wrap.
qint64 ReadInt64(const TIniFile& AIni, const TIniKey<int>& AKey, qint64 ADefault) {
    bool ok = false;
    const qint64 value =
        AIni.ReadString(AKey.Section, AKey.Ident, QString()).trimmed().toLongLong(&ok);
    return ok ? value : ADefault;
}

// The last line of AText, with AText cut before it. Line ends of Windows
// and of Unix alike; a byte-order mark before the first line is no part of it.
QByteArray TakeLastLine(QByteArray& AText) {
    qsizetype end = AText.size();
    if (end > 0 && AText[end - 1] == '\n')
        --end;
    if (end > 0 && AText[end - 1] == '\r')
        --end;
    const qsizetype start = end == 0 ? 0 : AText.lastIndexOf('\n', end - 1) + 1;
    QByteArray line = AText.mid(start, end - start);
    AText.truncate(start);
    if (start == 0 && line.startsWith("\xEF\xBB\xBF"))
        line.remove(0, 3);
    return line;
}

QString CannotWrite(const QString& APath) {
    return LangText(QStringLiteral("Kan inte skriva till %1"),
                    QStringLiteral("Unable to write to %1"))
        .arg(QDir::toNativeSeparators(APath));
}

} // namespace

QString CalcCheckDigit(qint64 Val) {
    const QString digits = QString::number(Val);
    if (Val < 0 || digits.size() != 9)
        return {};
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        int product = digits[i].digitValue() * (i % 2 == 0 ? 2 : 1);
        if (product >= 10)
            product -= 9; // the sum of its two digits
        sum += product;
    }
    return QString::number((10 - sum % 10) % 10);
}

qint64 RandomSeriesStart(QRandomGenerator& ARandom) {
    // Series of the carriers begin with 0 or 8; a series of our own must not
    // run into theirs.
    qint64 lead = 0;
    do
        lead = ARandom.bounded(10);
    while (lead == 0 || lead == 8);
    return lead * 100000000 + qint64(ARandom.bounded(10000)) * 10000;
}

TWaybillNumberSeries::TWaybillNumberSeries(QString AProgDataPath)
    : FProgDataPath(std::move(AProgDataPath)) {}

qint64 TWaybillNumberSeries::Elapsed() const {
    return OnElapsed ? OnElapsed() : G_Clock.elapsed();
}

void TWaybillNumberSeries::Sleep(int AMs) const {
    if (OnSleep)
        OnSleep(AMs);
    else
        QThread::msleep(AMs);
}

QString TWaybillNumberSeries::CachePath() const {
    return FProgDataPath + QLatin1String(CacheFileName);
}

bool TWaybillNumberSeries::TakeLock(TWaybillNumberLock& ALock) {
    // The time counts from the last change of holder: a lock that passes
    // from one program to the next is busy, not stuck. Breaking it would let
    // two programs draw the same number.
    qint64 deadline = Elapsed() + DeadlineMs;
    QByteArray seen;
    while (!ALock.TryTake()) {
        QByteArray content;
        if (!TWaybillNumberLock::Peek(FProgDataPath, content))
            continue; // released just now
        if (content != seen) {
            seen = content;
            deadline = Elapsed() + DeadlineMs;
        }
        if (Elapsed() >= deadline) {
            if (!ErrorDialog(LangText(QStringLiteral("Kan inte låsa lastnotanummer, Fortsätta?"),
                                      QStringLiteral("Can not lock serial number. Continue?")),
                             QMessageBox::Yes | QMessageBox::No))
                return false;
            // Only the lock that was found stuck: whoever took it while the
            // question was open keeps theirs.
            TWaybillNumberLock::Break(FProgDataPath, seen);
            deadline = Elapsed() + DeadlineMs;
            continue;
        }
        Sleep(PollMs);
    }
    return true;
}

QString TWaybillNumberSeries::GetCurrNumber() {
    const QString check = CalcCheckDigit(FCurrDocNumber);
    if (check.isEmpty()) {
        ErrorDialog(LangText(QStringLiteral("Lastnotasnummret är ogiltigt"),
                             QStringLiteral("Serial number is invalid")));
        return {};
    }
    return QString::number(FCurrDocNumber) + check;
}

void TWaybillNumberSeries::ReadOrgNumber() {
    FOrgNumber =
        TIniFile(FProgDataPath + SysVarFiles::Lastnota).Read(SysVarKeys::OrganisationsnummerNummer);
}

bool TWaybillNumberSeries::DrawFromCache() {
    QFile file(CachePath());
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly))
        throw ELNotaError(
            LangText(QStringLiteral("Kan inte läsa %1"), QStringLiteral("Unable to read %1"))
                .arg(QDir::toNativeSeparators(CachePath())));
    const QByteArray text = file.readAll();
    file.close();
    QByteArray rest = text;
    bool found = false;
    while (!found && !rest.isEmpty()) {
        const QByteArray line = TakeLastLine(rest);
        bool ok = false;
        const qint64 value = QString::fromLatin1(line).trimmed().toLongLong(&ok);
        FCurrDocNumber = ok ? value : 0;
        found = FCurrDocNumber > 0 && !CalcCheckDigit(FCurrDocNumber).isEmpty();
    }
    // The cache is shortened before its number is handed out: a number that
    // stayed in it would be drawn a second time.
    if (rest != text) {
        QSaveFile save(CachePath());
        if (!save.open(QIODevice::WriteOnly) || save.write(rest) != rest.size() || !save.commit())
            throw ELNotaError(CannotWrite(CachePath()));
    }
    if (found)
        ReadOrgNumber();
    return found;
}

TWaybillNumberSeries::TSeriesDraw TWaybillNumberSeries::DrawFromSeries() {
    TIniFile ini(FProgDataPath + SysVarFiles::Lastnota);
    const qint64 first = ReadInt64(ini, SysVarKeys::NummerserieForsta, DefaultFirst);
    const qint64 count =
        ReadInt64(ini, SysVarKeys::NummerserieAntal, SysVarKeys::NummerserieAntal.Default);
    const qint64 current = ReadInt64(ini, SysVarKeys::NummerserieNuvarande, first);
    FCurrDocNumber = current + 1;
    // Written before anything is checked, so the series only ever grows.
    ini.WriteString(QString::fromUtf8(SysVarKeys::NummerserieNuvarande.Section),
                    QString::fromUtf8(SysVarKeys::NummerserieNuvarande.Ident),
                    QString::number(FCurrDocNumber));
    FOrgNumber = ini.Read(SysVarKeys::OrganisationsnummerNummer);
    return {first == DefaultFirst, first + count < FCurrDocNumber};
}

QString TWaybillNumberSeries::GetNewNumber() {
    FExhausted = false;
    TWaybillNumberLock lock(FProgDataPath);
    if (!TakeLock(lock))
        return {};
    const bool fromCache = DrawFromCache();
    const TSeriesDraw draw = fromCache ? TSeriesDraw{false, false} : DrawFromSeries();
    // Messages wait until the lock is given back: others must not wait on a
    // dialog that nobody is looking at.
    const bool released = lock.Release();
    if (draw.FirstIsDefault)
        ErrorDialog(LangText(
            QStringLiteral(
                "Första lastnotanummer är 100000000.\nKontrollera så att nummerserien är riktig"),
            QStringLiteral("First serial number is 100000000.\nPlease check that the serial "
                           "numbers are valid.")));
    if (draw.Exhausted) {
        ErrorDialog(LangText(
            QStringLiteral("Nummren i nummerserien är slut. Var god ange en ny nummerserie\n"
                           "Nuvarande nummer är ej giltigt"),
            QStringLiteral("Out of serial numbers. Please enter new serial numbers\n"
                           "Current number is invalid")));
        FCurrDocNumber = ExhaustedNumber;
        FExhausted = true;
    }
    if (!released)
        ErrorDialog(LangText(QStringLiteral("[int] Kunde inte radera låsningsfil"),
                             QStringLiteral("[int] Could not delete lockfile")));
    return GetCurrNumber();
}

bool TWaybillNumberSeries::HasSeries() const {
    return TIniFile(FProgDataPath + SysVarFiles::Lastnota)
        .ValueExists(QString::fromUtf8(SysVarKeys::NummerserieForsta.Section),
                     QString::fromUtf8(SysVarKeys::NummerserieForsta.Ident));
}

bool TWaybillNumberSeries::RemoveCache() const {
    QFile cache(CachePath());
    return !cache.exists() || cache.remove();
}

bool TWaybillNumberSeries::DeleteCacheThen(const std::function<void()>& AThen) {
    TWaybillNumberLock lock(FProgDataPath);
    if (!TakeLock(lock))
        return false;
    const bool removed = RemoveCache();
    if (AThen)
        AThen();
    const bool released = lock.Release();
    if (!removed)
        ErrorDialog(LangText(QStringLiteral("[int] Kunde inte radera nummer cache."),
                             QStringLiteral("[int] Could not delete number cache.")));
    if (!released)
        ErrorDialog(LangText(QStringLiteral("[int] Kunde inte radera låsningsfil."),
                             QStringLiteral("Could not delete the lockfile")));
    return true;
}

bool TWaybillNumberSeries::DeleteNumberCache() {
    return DeleteCacheThen({});
}

bool TWaybillNumberSeries::CreateNummerserie() {
    // Seeded by the system: a seed from the program's clock would give
    // installations started alike the same series.
    const qint64 first = RandomSeriesStart(*QRandomGenerator::global());
    return WriteNummerserie(QString::number(first), QStringLiteral("10000"), QString::number(first + 1));
}

bool TWaybillNumberSeries::WriteNummerserie(const QString& AFirst, const QString& ACount, const QString& ACurrent) {
    return DeleteCacheThen([&] {
        TIniFile ini(FProgDataPath + SysVarFiles::Lastnota);
        const QString section = QString::fromUtf8(SysVarKeys::NummerserieForsta.Section);
        ini.BeginUpdate();
        ini.WriteString(section, QString::fromUtf8(SysVarKeys::NummerserieForsta.Ident), AFirst);
        ini.WriteString(section, QString::fromUtf8(SysVarKeys::NummerserieAntal.Ident), ACount);
        ini.WriteString(section, QString::fromUtf8(SysVarKeys::NummerserieNuvarande.Ident), ACurrent);
        ini.EndUpdate();
    });
}
