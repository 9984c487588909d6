#pragma once
// One e-mail with PDF attachments sent over SMTP with libcurl: plain, TLS
// from the start (smtps) or STARTTLS, with or without log-in. Certificates
// and host names are always verified (the system's trust store plus an
// optional CA file), TLS 1.2 is the lowest version, and a server that stops
// answering ends the sending after the time-outs. Send blocks; it may run on
// any thread, and Cancel stops it from another.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

enum class TSmtpSecurity { None = 0, Implicit = 1, StartTls = 2 };

struct TSmtpSettings {
    QString Host;
    int Port = 25;
    TSmtpSecurity Security = TSmtpSecurity::None;
    bool Auth = false;
    QString Account;
    QString Password;
    QString CAFile; // trusted besides the system's store; empty: none
    // Seconds until the server must have greeted us, and until it must
    // answer each later command.
    int ConnectTimeout = 15;
    int ResponseTimeout = 60;
};

struct TMailAttachment {
    QString FileName;
    QByteArray Data; // a PDF file
};

struct TMailMessage {
    QString From; // the sender's address, no display name
    QString ToName;
    QString ToAddress;
    QString Subject;
    QString Text;
    std::vector<TMailAttachment> Attachments;
};

// The steps a sending goes through, in order; Aborted ends a cancelled one.
enum class TSmtpStatus { Resolving, Connecting, Connected, Sending, Disconnecting, Disconnected, Ready, Aborted };

// The status text the send dialog shows (Swedish only, as the program's
// status line always was).
QString SmtpStatusText(TSmtpStatus AStatus);

struct TSmtpResult {
    bool Ok = false;
    bool Cancelled = false;
    QString Error; // for the user; never holds the password
};

// Why the message cannot go out as it is (a header field with a line
// break), or "" when it can.
QString MailMessageFault(const TMailMessage& AMessage);

class TSmtpSender {
public:
    // Called on the sending thread at each step.
    std::function<void(TSmtpStatus)> OnStatus;

    TSmtpResult Send(const TSmtpSettings& ASettings, const TMailMessage& AMessage);
    // Connects and logs in as Send would, then says goodbye: whether the
    // settings work, with the reason when not.
    TSmtpResult Test(const TSmtpSettings& ASettings);
    // Ends a running Send as soon as it looks again (a fraction of a second).
    void Cancel() { FCancel = true; }

private:
    void Report(TSmtpStatus AStatus);
    // One connection with the settings; AConfigure adds what it is for.
    TSmtpResult Run(const TSmtpSettings& ASettings, const std::function<void(void*)>& AConfigure);

    std::atomic<bool> FCancel = false;
    int FLastStatus = -1;
};
