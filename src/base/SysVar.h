#pragma once
// The program's global settings: the per-user and data folders and the mail
// settings, filled at start-up by ReadSysvar from "LNotaLocal.ini" and
// "SysVar.ini" (keys in SysVarKeys.h).

#include "LNotaTypes.h"

#include <QElapsedTimer>
#include <QString>

// Per-user settings folder with "LNotaLocal.ini" and "crash.log"; the main
// window sets it to DefaultSysVarPath() before the first ReadSysvar.
extern QString ProgSysVarPath;
// Data folder (tables, shared settings, document folders), always ending in "/".
extern QString ProgDataPath;
// Templates and the CMR languages workbook; always equal to ProgDataPath.
extern QString ProgDocPath;

// Started when the program starts; the clock of lock time-outs.
extern QElapsedTimer G_Clock;

extern QString SYSVAR_Mail_SenderName;
extern QString SYSVAR_Mail_SenderAddress;
extern QString SYSVAR_Mail_SendServer;
extern int SYSVAR_Mail_SendPort;
extern int SYSVAR_Mail_SendSecurity; // 0 plain, 1 TLS, 2 STARTTLS
extern bool SYSVAR_Mail_SendAuth;
extern QString SYSVAR_Mail_SendAccount;
extern QString SYSVAR_Mail_SendPassword;
extern QString SYSVAR_Mail_ReceiveServer;
extern int SYSVAR_Mail_ReceivePort;
extern QString SYSVAR_Mail_ReceiveAccount;
extern QString SYSVAR_Mail_ReceivePassword;
extern bool SYSVAR_Mail_ReceiveGetAll;

// The per-user settings folder below a documents folder, ending in "/" ...
QString SysVarPathFor(const QString& documentsFolder);
// ... and below the user's documents folder.
QString DefaultSysVarPath();

// Reads the data folder from "LNotaLocal.ini" in ProgSysVarPath, then the mail
// settings and the language from "SysVar.ini" in it. Missing files and keys
// give the defaults; may run any number of times.
void ReadSysvar();
