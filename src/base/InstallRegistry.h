#pragma once
// Where an earlier installation of the program lies, as its installer
// recorded it machine-wide. On Windows that is the registry string
// HKEY_LOCAL_MACHINE\Software\QuorvelData\Lastnota\InstallPath; elsewhere the
// key InstallPath in section [Lastnota] of the file /etc/QuorvelData/Lastnota.ini
// (see MachineIniPath). No key or no file means no earlier installation.

#include <QString>

// The install folder as recorded, or an empty string. Never throws.
QString ReadInstallPath();

// The file read outside Windows; tests and packagers may point it elsewhere.
QString MachineIniPath();
void SetMachineIniPath(const QString& fileName);
