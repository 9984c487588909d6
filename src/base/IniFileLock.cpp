#include "IniFileLock.h"

#include "LNotaError.h"
#include "LangText.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>

TIniFileLock::TIniFileLock(const QString& iniFileName, std::chrono::milliseconds staleAfter,
                           std::chrono::milliseconds giveUpAfter)
    : FLockFileName(LockFileName(iniFileName))
    , FLock(FLockFileName)
{
    // No age by file time (see the header); Qt still takes over the lock of
    // a process on this computer that is gone.
    FLock.setStaleLockTime(0);
    QElapsedTimer waiting;
    waiting.start();
    QElapsedTimer unchanged;
    unchanged.start();
    QByteArray seen;
    bool named = true;
    while (!FLock.tryLock(0)) {
        if (FLock.error() != QLockFile::LockFailedError)
            throw ELNotaError(LangText(QStringLiteral("Kan inte skriva till %1"),
                                       QStringLiteral("Unable to write to %1"))
                                  .arg(QDir::toNativeSeparators(iniFileName)));
        const QByteArray now = Observe(named);
        const std::chrono::milliseconds limit = named ? staleAfter : std::min(staleAfter, EmptyStaleAfter);
        if (now != seen) {
            seen = now;
            unchanged.restart();
        } else if (!seen.isEmpty() && unchanged.elapsed() >= limit.count()) {
            TakeOverStale(seen);
            unchanged.restart();
            continue;
        }
        if (waiting.elapsed() >= giveUpAfter.count())
            throw ELNotaError(LangText(QStringLiteral("Kan inte låsa %1"), QStringLiteral("Unable to lock %1"))
                                  .arg(QDir::toNativeSeparators(FLockFileName)));
        // Unequal pauses keep waiting programs from retrying in step.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 25));
    }
}

QString TIniFileLock::LockFileName(const QString& iniFileName)
{
    return iniFileName + QStringLiteral(".lck");
}

// What tells one holding of the lock from the next: the holder's process,
// program and computer that the file names, and the time the file was made.
QByteArray TIniFileLock::Observe(bool& AHolderNamed) const
{
    AHolderNamed = true;
    QFile file(FLockFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 made = QFileInfo(file).lastModified().toMSecsSinceEpoch();
    const QByteArray holder = file.readAll();
    AHolderNamed = !holder.trimmed().isEmpty();
    return holder + '\n' + QByteArray::number(made);
}

void TIniFileLock::TakeOverStale(const QByteArray& seen)
{
    // The guard Qt takes for the same purpose: of several programs that find
    // the lock stale at once only one removes it, and only while it is still
    // the one found stale, never the fresh lock of the next holder.
    QLockFile guard(FLockFileName + QStringLiteral(".rmlock"));
    bool named = true;
    if (guard.tryLock(0) && Observe(named) == seen)
        FLock.removeStaleLockFile();
}
