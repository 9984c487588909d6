#pragma once
// Shared by the mail tests: a real SMTP server (tests/mail/smtp_server.py on
// Debian's aiosmtpd) on a free local port, a test CA with a certificate for
// "localhost", and the messages the server saved, parsed by Python's email
// package (read_message.py).

#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

struct TTestCerts {
    QString CA;   // the test CA, trusted only where a test names it
    QString Cert; // the server's, for "localhost" only
    QString Key;
};
// Made once per test program.
const TTestCerts& TestCerts();

struct TTestServerOptions {
    QString Mode = QStringLiteral("plain"); // plain, starttls, tls, silent
    QString User;                           // AUTH required when set
    QString Password;
    QString Mech; // PLAIN or LOGIN: the only one offered
};

class TTestSmtpServer {
public:
    explicit TTestSmtpServer(const TTestServerOptions& AOptions = {});
    ~TTestSmtpServer();
    TTestSmtpServer(const TTestSmtpServer&) = delete;
    TTestSmtpServer& operator=(const TTestSmtpServer&) = delete;

    int Port() const { return FPort; }
    // The saved messages (.eml files), in the order received.
    QStringList Messages() const;

private:
    QTemporaryDir FDir;
    QProcess FProcess;
    int FPort = 0;
};

struct TReceivedMail {
    QJsonObject Json; // from, toName, toAddress, subject, text, charset, attachments [{name, type}]
    QStringList Envelope; // MAIL FROM, then the recipients
    std::vector<QByteArray> Attachments;
    std::vector<QString> AttachmentFiles; // the same bytes as files
};
TReceivedMail ReadReceived(const QString& AEmlFile);

// A local port nobody listens on.
int ClosedPort();

// qpdf --check's verdict on a file; "" when it is a valid PDF.
QString QpdfCheck(const QString& AFileName);
