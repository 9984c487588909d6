#include "WaybillNumberLock.h"

#include "LNotaError.h"
#include "LangText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

namespace {

QString LockPath(const QString& AProgDataPath) {
    return AProgDataPath + QLatin1String(TWaybillNumberLock::FileName);
}

bool RemoveIfHolding(const QString& APath, const QByteArray& AContent) {
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return !file.exists();
    if (file.readAll() != AContent)
        return true;
    file.close();
    return file.remove() || !file.exists();
}

} // namespace

TWaybillNumberLock::TWaybillNumberLock(const QString& AProgDataPath)
    : FPath(LockPath(AProgDataPath)) {}

TWaybillNumberLock::~TWaybillNumberLock() {
    Release();
}

bool TWaybillNumberLock::TryTake() {
    if (FHeld)
        return true;
    // A file that is gone by the time we look was released in between; the
    // next attempt may find the folder free. A folder we cannot write to
    // fails the same way every time.
    for (int attempt = 0; attempt < 16; ++attempt) {
        QFile file(FPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            FHeld = true;
            const QByteArray token =
                QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
                QSysInfo::machineHostName().toUtf8() + ' ' +
                QByteArray::number(QRandomGenerator::system()->generate64(), 16);
            // Without its token the file still locks; it then reads as empty.
            FToken = file.write(token) == token.size() && file.flush() ? token : QByteArray();
            file.close();
            return true;
        }
        if (file.exists())
            return false;
    }
    throw ELNotaError(LangText(QStringLiteral("Kan inte skapa låsningsfilen %1"),
                               QStringLiteral("Unable to create the lock file %1"))
                          .arg(QDir::toNativeSeparators(FPath)));
}

bool TWaybillNumberLock::Release() {
    if (!FHeld)
        return true;
    FHeld = false;
    // A lock that another program broke and took since is theirs now.
    return RemoveIfHolding(FPath, FToken);
}

bool TWaybillNumberLock::Peek(const QString& AProgDataPath, QByteArray& AContent) {
    AContent.clear();
    QFile file(LockPath(AProgDataPath));
    if (!file.open(QIODevice::ReadOnly))
        return file.exists();
    AContent = file.readAll();
    return true;
}

bool TWaybillNumberLock::Break(const QString& AProgDataPath, const QByteArray& AContent) {
    return RemoveIfHolding(LockPath(AProgDataPath), AContent);
}
