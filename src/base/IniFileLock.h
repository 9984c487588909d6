#pragma once
// Serialises the writers of one settings file among programs, also on other
// workstations that share its folder: a lock file beside it ("SysVar.ini"
// has "SysVar.ini.lck"), made by exclusive creation and held while the
// settings file is read, changed and replaced, which takes milliseconds.
//
// A lock left behind by a program that died is taken over: at once when that
// program ran on this computer and its process is gone, otherwise once the
// very same lock file has stood unchanged for staleAfter by this program's
// own clock. File times on a share come from the server's clock, which need
// not agree with ours, so they are never compared with it. A lock file that
// names no holder was left by a program that died between making it and
// writing into it, which a live one does at once: it is taken over after
// EmptyStaleAfter. The file of a holder that still runs cannot be removed,
// as it keeps it open and locked.

#include <QLockFile>
#include <QString>

#include <chrono>

class TIniFileLock {
public:
    static constexpr std::chrono::milliseconds DefaultStaleAfter{10000};
    static constexpr std::chrono::milliseconds DefaultGiveUpAfter{30000};
    static constexpr std::chrono::milliseconds EmptyStaleAfter{1000};

    // Waits until the lock is ours. Throws ELNotaError when the lock file
    // cannot be made (a folder that is missing or not writable) or when others
    // still hold it after giveUpAfter. The destructor releases it.
    explicit TIniFileLock(const QString& iniFileName,
                          std::chrono::milliseconds staleAfter = DefaultStaleAfter,
                          std::chrono::milliseconds giveUpAfter = DefaultGiveUpAfter);
    TIniFileLock(const TIniFileLock&) = delete;
    TIniFileLock& operator=(const TIniFileLock&) = delete;

    static QString LockFileName(const QString& iniFileName);

private:
    // What tells one holding from the next; AHolderNamed tells whether the
    // file names its holder.
    QByteArray Observe(bool& AHolderNamed) const;
    void TakeOverStale(const QByteArray& seen);

    QString FLockFileName;
    QLockFile FLock;
};
