/*
 * Holds the program's global folder paths, a start-up clock and the mail settings, and fills them
 * from two INI files. ReadSysvar first reads the data folder from the local file in
 * ProgSysVarPath, so that path must be set before it runs. It then opens the shared settings file
 * in that data folder and copies the mail values and the current language from it.
 */
#include "SysVar.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "SysVarKeys.h"

#include <QStandardPaths>

QString ProgSysVarPath;
QString ProgDataPath;
QString ProgDocPath;

// The lambda starts the clock while this file's globals are initialised, so elapsed time counts
// from program start and not from the first use.
QElapsedTimer G_Clock = [] {
    QElapsedTimer clock;
    clock.start();
    return clock;
}();

QString SYSVAR_Mail_SenderName;
QString SYSVAR_Mail_SenderAddress;
QString SYSVAR_Mail_SendServer;
int SYSVAR_Mail_SendPort = 25;
int SYSVAR_Mail_SendSecurity = 0;
bool SYSVAR_Mail_SendAuth = false;
QString SYSVAR_Mail_SendAccount;
QString SYSVAR_Mail_SendPassword;
QString SYSVAR_Mail_ReceiveServer;
int SYSVAR_Mail_ReceivePort = 110;
QString SYSVAR_Mail_ReceiveAccount;
QString SYSVAR_Mail_ReceivePassword;
bool SYSVAR_Mail_ReceiveGetAll = false;

namespace {

// The port and security keys are stored as text; text that is no number
// reads as the fallback.
int ReadNumberText(const TIniFile& ini, const TIniKey<const char*>& key, int fallback)
{
    return StrToIntDef(ini.Read(key), fallback);
}

} // namespace

QString SysVarPathFor(const QString& documentsFolder)
{
    return ITPD(documentsFolder) + QStringLiteral("Quorvel/Lastnota5/Data/");
}

QString DefaultSysVarPath()
{
    return SysVarPathFor(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

void ReadSysvar()
{
    const TIniFile local(ProgSysVarPath + SysVarFiles::Local);
    QString dataPath = local.Read(SysVarKeys::DatabasePath);
    if (dataPath.isEmpty()) // an empty entry must not make the drive root the data folder
        dataPath = ProgSysVarPath;
    ProgDataPath = ITPD(dataPath);
    // ProgDocPath has no key of its own; it follows the data folder on every call.
    ProgDocPath = ProgDataPath;

    // This file is opened in the data folder just found, so a Database/Path entry in the local
    // file redirects every setting below.
    const TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    using namespace SysVarKeys;
    SYSVAR_Mail_SenderName = sysVar.Read(MailSenderName);
    SYSVAR_Mail_SenderAddress = sysVar.Read(MailSenderAddress);
    SYSVAR_Mail_SendServer = sysVar.Read(MailSendServer);
    // For example, SMTP_Port "587" gives 587, while "abc" gives the fallback 25. The security
    // key's default text "Normal" reads as 0 the same way.
    SYSVAR_Mail_SendPort = ReadNumberText(sysVar, MailSMTPPort, 25);
    SYSVAR_Mail_SendAuth = sysVar.Read(MailSendAuth);
    SYSVAR_Mail_SendAccount = sysVar.Read(MailSendAccount);
    SYSVAR_Mail_SendPassword = sysVar.Read(MailSendPassword);
    SYSVAR_Mail_SendSecurity = ReadNumberText(sysVar, MailSendSecurity, 0);
    SYSVAR_Mail_ReceiveServer = sysVar.Read(MailReceiveServer);
    SYSVAR_Mail_ReceivePort = ReadNumberText(sysVar, MailPOP3Port, 110);
    SYSVAR_Mail_ReceiveAccount = sysVar.Read(MailReceiveAccount);
    SYSVAR_Mail_ReceivePassword = sysVar.Read(MailReceivePassword);
    SYSVAR_Mail_ReceiveGetAll = sysVar.Read(MailReceiveGetAll);

    // -1 is the key's default, so a missing entry selects qflSVE just as an explicit 1 does.
    switch (sysVar.Read(InternationalLanguage)) {
    case -1:
    case 1:
        G_CurrLang = qflSVE;
        break;
    case 0:
        G_CurrLang = qflENG;
        break;
    default: // an unknown index keeps the language in use
        break;
    }
}
