/*
 * Finds the recorded install folder. On Windows it tries the native registry view, then the 32-bit
 * one, and takes the first non-empty value. Elsewhere it reads a settings file whose path a
 * function-local static holds and SetMachineIniPath replaces.
 */
#include "InstallRegistry.h"

#include "IniFile.h"

#include <QSettings>

namespace {

QString& MachineIni()
{
    // Made on first use and shared by every caller, so a path set through SetMachineIniPath holds
    // for all later reads.
    static QString path = QStringLiteral("/etc/QuorvelData/Lastnota.ini");
    return path;
}

} // namespace

QString MachineIniPath()
{
    return MachineIni();
}

void SetMachineIniPath(const QString& fileName)
{
    MachineIni() = fileName;
}

QString ReadInstallPath()
{
#ifdef Q_OS_WIN
    // Earlier versions were 32-bit programs, whose installer wrote to the
    // 32-bit view of the registry.
    const QString key = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\QuorvelData\\Lastnota");
    for (QSettings::Format view : {QSettings::NativeFormat, QSettings::Registry32Format}) {
        const QString path = QSettings(key, view).value(QStringLiteral("InstallPath")).toString();
        if (!path.isEmpty())
            return path;
    }
    return QString();
#else
    // An absent file or key gives the empty default.
    return TIniFile(MachineIni()).ReadString(QStringLiteral("Lastnota"), QStringLiteral("InstallPath"),
                                             QString());
#endif
}
