/*
 * Reads the outgoing-mail settings from an ini file and finds the SMTP password, moving one still
 * kept in the file into a secret store. ReadSmtpSettings gives the settings without the password.
 * MailSecretKey derives the store key from those settings, so they must be read first.
 * LoadMailPassword then takes the password from the file or the store and reports in Error or Note
 * what the user should know.
 */
#include "MailSettings.h"

#include "CommonFuncs.h"
#include "LangText.h"
#include "SecretStore.h"
#include "SysVarKeys.h"

TSmtpSettings ReadSmtpSettings(const TIniFile& AIni)
{
    using namespace SysVarKeys;
    TSmtpSettings settings;
    settings.Host = AIni.Read(MailSendServer);
    settings.Port = StrToIntDef(AIni.Read(MailSMTPPort), 25);
    // Only 1 and 2 choose TLS. 0, any other number and text that is no number all mean no
    // encryption.
    switch (StrToIntDef(AIni.Read(MailSendSecurity), 0)) {
    case 1: settings.Security = TSmtpSecurity::Implicit; break;
    case 2: settings.Security = TSmtpSecurity::StartTls; break;
    default: settings.Security = TSmtpSecurity::None; break;
    }
    settings.Auth = AIni.Read(MailSendAuth);
    settings.Account = AIni.Read(MailSendAccount);
    settings.CAFile = AIni.Read(MailCAFile);
    return settings;
}

QString MailSecretKey(const TSmtpSettings& ASettings)
{
    // The key is "SMTP " followed by the account, an at sign and the host. Changing either one
    // gives another key, and the entry stored under the old key is no longer found.
    return QStringLiteral("SMTP %1@%2").arg(ASettings.Account, ASettings.Host);
}

TMailPassword LoadMailPassword(TIniFile& AIni, const TSmtpSettings& ASettings, TSecretStore& AStore)
{
    TMailPassword password;
    const QString key = MailSecretKey(ASettings);
    const QString inFile = AIni.Read(SysVarKeys::MailSendPassword);
    if (!inFile.isEmpty()) {
        // A password found in the file is used at once, whether or not the store takes it; moving
        // it to the store does not affect the result.
        password.Ok = true;
        password.Password = inFile;
        const TSecretResult stored = AStore.Write(key, inFile);
        QString check;
        // The file is blanked only when the write succeeded and reading the key back gives the
        // same text. A store that accepts a write but cannot return it leaves the file untouched.
        if (stored.State == TSecretResult::Ok && AStore.Read(key, check).State == TSecretResult::Ok &&
            check == inFile) {
            try {
                AIni.Write(SysVarKeys::MailSendPassword, QString());
            } catch (const ELNotaError& e) {
                password.Note = LangText(QStringLiteral("Lösenordet finns nu i lösenordsförrådet men kunde inte "
                                                        "tas bort ur SysVar.ini: %1"),
                                         QStringLiteral("The password is now in the secret store but could not "
                                                        "be removed from SysVar.ini: %1"))
                                    .arg(e.Message());
            }
        } else {
            // When the write reported success but the read-back failed or differed, stored.Error
            // is empty, and the note names the failed check instead.
            password.Note = LangText(QStringLiteral("Lösenordet ligger kvar i klartext i SysVar.ini: inget "
                                                    "lösenordsförråd tog emot det (%1)."),
                                     QStringLiteral("The password is still in clear in SysVar.ini: no secret "
                                                    "store took it (%1)."))
                                .arg(stored.Error.isEmpty() ? LangText(QStringLiteral("kontrollen misslyckades"),
                                                                       QStringLiteral("the check failed"))
                                                            : stored.Error);
        }
        return password;
    }
    // For NotFound and Failed, Ok stays false and Error says why.
    const TSecretResult read = AStore.Read(key, password.Password);
    switch (read.State) {
    case TSecretResult::Ok: password.Ok = true; break;
    case TSecretResult::NotFound:
        password.Error = LangText(QStringLiteral("Lösenordet för %1 finns inte i lösenordsförrådet."),
                                  QStringLiteral("The password of %1 is not in the secret store."))
                             .arg(ASettings.Account);
        break;
    case TSecretResult::Failed:
        password.Error = LangText(QStringLiteral("Inget lösenordsförråd kan nås, så lösenordet för utgående "
                                                 "e-post kan inte hämtas (%1)."),
                                  QStringLiteral("No secret store can be reached, so the password for "
                                                 "outgoing mail cannot be fetched (%1)."))
                             .arg(read.Error);
        break;
    }
    return password;
}
