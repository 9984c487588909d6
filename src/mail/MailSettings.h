#pragma once
// The outgoing-mail settings of a data folder's "SysVar.ini", with the SMTP
// password from the user's secret store.

#include "SmtpSender.h"

class TIniFile;
class TSecretStore;

// Everything but the password; a port or security that is no number reads
// as 25 and plain.
TSmtpSettings ReadSmtpSettings(const TIniFile& AIni);

// The key of the SMTP password in the secret store: one per account and
// server, so data folders of one user with other servers keep theirs.
QString MailSecretKey(const TSmtpSettings& ASettings);

struct TMailPassword {
    bool Ok = false;
    QString Password;
    QString Error; // when not Ok: why there is no password
    QString Note;  // when Ok: something the user should still know
};

// The SMTP password. One still in the settings file (earlier versions kept
// it there) is moved into the store and blanked in the file, only once the
// store has confirmed that it holds it; if the store cannot take it, the
// file keeps it and Note says so. Otherwise the store gives it.
TMailPassword LoadMailPassword(TIniFile& AIni, const TSmtpSettings& ASettings, TSecretStore& AStore);
