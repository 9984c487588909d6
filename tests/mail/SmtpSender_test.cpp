// Sending to a real SMTP server: what arrives, read back with Python's
// email package, over plain, STARTTLS and implicit TLS connections with
// and without log-in, and every way the sending can fail.

#include "MailTestSupport.h"
#include "SmtpSender.h"

#include <QElapsedTimer>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Every sending test uses this message, with non-ASCII name, subject and text. The explicit length
// 20 keeps the first attachment from stopping at the embedded NUL after 17 bytes, and it also
// takes in the literal's terminating NUL.
TMailMessage Message()
{
    TMailMessage message;
    message.From = QStringLiteral("kontor@firma.se");
    message.ToName = QStringLiteral("Åsa Öberg-Ängström, Frakt");
    message.ToAddress = QStringLiteral("asa@example.se");
    message.Subject = QStringLiteral("Följesedel 1001 – gods till Åre, Växjö och Östersund");
    message.Text = QStringLiteral("Följesedel 1001 från Åkeri AB\nRad två: åäö ÅÄÖ");
    message.Attachments = {{QStringLiteral("Följesedel_1.pdf"), QByteArray("%PDF-1.2 page one\x00\xff", 20)},
                           {QStringLiteral("Följesedel_3.pdf"), QByteArray("%PDF-1.2 page three")}};
    return message;
}

// The failure test treats these timeouts as seconds; they are short so that failures come quickly.
// The test CA is trusted unless a case clears CAFile.
TSmtpSettings Settings(int APort, TSmtpSecurity ASecurity = TSmtpSecurity::None)
{
    TSmtpSettings settings;
    settings.Host = QStringLiteral("localhost");
    settings.Port = APort;
    settings.Security = ASecurity;
    settings.CAFile = TestCerts().CA;
    settings.ConnectTimeout = 3;
    settings.ResponseTimeout = 3;
    return settings;
}

// Everything one Send produced: the result, every status from OnStatus in order, and the elapsed
// time.
struct TSent {
    TSmtpResult Result;
    std::vector<TSmtpStatus> Statuses;
    qint64 Millis = 0;
};

TSent SendWith(const TSmtpSettings& ASettings, const TMailMessage& AMessage = Message())
{
    TSent sent;
    TSmtpSender sender;
    // The statuses are collected by reference into sent, which outlives sender in this function.
    sender.OnStatus = [&sent](TSmtpStatus AStatus) { sent.Statuses.push_back(AStatus); };
    QElapsedTimer clock;
    clock.start();
    // Send blocks until it has finished, so the elapsed time covers the whole attempt.
    sent.Result = sender.Send(ASettings, AMessage);
    sent.Millis = clock.elapsed();
    return sent;
}

struct TGoodCase {
    const char* Name;
    const char* Mode;
    TSmtpSecurity Security;
    const char* Mech; // "" : no log-in
};

class SmtpSenderDelivers : public ::testing::TestWithParam<TGoodCase> {};

TEST_P(SmtpSenderDelivers, MessageArrivesAsWritten)
{
    const TGoodCase& c = GetParam();
    // An empty Mech means no log-in: the server then gets no user and requires no AUTH.
    const bool auth = *c.Mech != 0;
    // The braces fill Mode, User, Password and Mech, in that order.
    TTestSmtpServer server({QLatin1String(c.Mode), auth ? QStringLiteral("konto") : QString(),
                            QStringLiteral("rätt-lösen"), QLatin1String(c.Mech)});
    TSmtpSettings settings = Settings(server.Port(), c.Security);
    settings.Auth = auth;
    settings.Account = QStringLiteral("konto");
    settings.Password = QStringLiteral("rätt-lösen");

    const TSent sent = SendWith(settings);
    ASSERT_TRUE(sent.Result.Ok) << sent.Result.Error.toStdString();
    EXPECT_EQ(sent.Statuses.front(), TSmtpStatus::Resolving);
    EXPECT_EQ(sent.Statuses.back(), TSmtpStatus::Ready);
    EXPECT_NE(std::find(sent.Statuses.begin(), sent.Statuses.end(), TSmtpStatus::Sending), sent.Statuses.end());

    ASSERT_EQ(server.Messages().size(), 1);
    const TReceivedMail mail = ReadReceived(server.Messages()[0]);
    const TMailMessage expected = Message();
    // The envelope holds MAIL FROM first, then the single recipient.
    EXPECT_EQ(mail.Envelope, (QStringList{expected.From, expected.ToAddress}));
    EXPECT_EQ(mail.Json[QLatin1String("from")].toString(), expected.From);
    EXPECT_EQ(mail.Json[QLatin1String("toName")].toString(), expected.ToName);
    EXPECT_EQ(mail.Json[QLatin1String("toAddress")].toString(), expected.ToAddress);
    EXPECT_EQ(mail.Json[QLatin1String("subject")].toString(), expected.Subject);
    EXPECT_EQ(mail.Json[QLatin1String("text")].toString().toStdString(), expected.Text.toStdString());
    // The text part must be declared as utf-8.
    EXPECT_EQ(mail.Json[QLatin1String("charset")].toString(), QLatin1String("utf-8"));
    const QJsonArray attachments = mail.Json[QLatin1String("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(attachments[i][QLatin1String("name")].toString(), expected.Attachments[size_t(i)].FileName);
        EXPECT_EQ(attachments[i][QLatin1String("type")].toString(), QLatin1String("application/pdf"));
        EXPECT_EQ(mail.Attachments[size_t(i)], expected.Attachments[size_t(i)].Data);
    }
}

// Each case pairs a server mode with the client's security setting; the Name field becomes the
// test name.
INSTANTIATE_TEST_SUITE_P(
    Connections, SmtpSenderDelivers,
    ::testing::Values(TGoodCase{"Plain", "plain", TSmtpSecurity::None, ""},
                      TGoodCase{"PlainLogin", "plain", TSmtpSecurity::None, "PLAIN"},
                      TGoodCase{"StartTlsPlain", "starttls", TSmtpSecurity::StartTls, "PLAIN"},
                      TGoodCase{"StartTlsLogin", "starttls", TSmtpSecurity::StartTls, "LOGIN"},
                      TGoodCase{"ImplicitTls", "tls", TSmtpSecurity::Implicit, ""},
                      TGoodCase{"ImplicitTlsLogin", "tls", TSmtpSecurity::Implicit, "LOGIN"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

struct TBadCase {
    const char* Name;
    const char* Mode;
    TSmtpSecurity Security;
    std::function<void(TSmtpSettings&)> Change;
    const char* Expected; // part of the error text
};

class SmtpSenderFails : public ::testing::TestWithParam<TBadCase> {};

TEST_P(SmtpSenderFails, WithAUsefulTextWithinTheTimeOut)
{
    const TBadCase& c = GetParam();
    // Every fault starts from a server that requires this account; no mechanism is forced, because
    // Mech is empty.
    TTestSmtpServer server({QLatin1String(c.Mode), QStringLiteral("konto"), QStringLiteral("rätt-lösen"), {}});
    TSmtpSettings settings = Settings(server.Port(), c.Security);
    settings.Auth = true;
    settings.Account = QStringLiteral("konto");
    settings.Password = QStringLiteral("rätt-lösen");
    // Change then breaks one setting.
    c.Change(settings);

    const TSent sent = SendWith(settings);
    EXPECT_FALSE(sent.Result.Ok);
    EXPECT_FALSE(sent.Result.Cancelled);
    EXPECT_TRUE(sent.Result.Error.contains(QString::fromUtf8(c.Expected))) << sent.Result.Error.toStdString();
    // The error text must never contain the password.
    EXPECT_FALSE(sent.Result.Error.contains(settings.Password));
    // With ConnectTimeout 3, the bound is 6000 ms.
    EXPECT_LT(sent.Millis, (settings.ConnectTimeout + 3) * 1000);
    EXPECT_TRUE(server.Messages().isEmpty());
}

// CertificateOfAnotherName connects by IP although the certificate is for "localhost" only.
// NoStartTlsOffered asks a plain server for STARTTLS.
INSTANTIATE_TEST_SUITE_P(
    Faults, SmtpSenderFails,
    ::testing::Values(
        TBadCase{"WrongPassword", "starttls", TSmtpSecurity::StartTls,
                 [](TSmtpSettings& s) { s.Password = QStringLiteral("fel-lösen"); }, "godtog inte inloggningen"},
        TBadCase{"ClosedPort", "plain", TSmtpSecurity::None, [](TSmtpSettings& s) { s.Port = ClosedPort(); },
                 "Kunde inte ansluta"},
        TBadCase{"SilentServer", "silent", TSmtpSecurity::None, [](TSmtpSettings&) {}, "svarade inte i tid"},
        TBadCase{"UntrustedCertificate", "tls", TSmtpSecurity::Implicit,
                 [](TSmtpSettings& s) { s.CAFile.clear(); }, "certifikat som inte är betrott"},
        TBadCase{"UntrustedCertificateStartTls", "starttls", TSmtpSecurity::StartTls,
                 [](TSmtpSettings& s) { s.CAFile.clear(); }, "certifikat som inte är betrott"},
        TBadCase{"CertificateOfAnotherName", "tls", TSmtpSecurity::Implicit,
                 [](TSmtpSettings& s) { s.Host = QStringLiteral("127.0.0.1"); }, "certifikat som inte är betrott"},
        TBadCase{"NoStartTlsOffered", "plain", TSmtpSecurity::StartTls, [](TSmtpSettings&) {}, "STARTTLS"},
        TBadCase{"MissingCAFile", "tls", TSmtpSecurity::Implicit,
                 [](TSmtpSettings& s) { s.CAFile = QStringLiteral("/nonexistent/ca.pem"); }, "kan inte läsas"}),
    [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST(SmtpSender, FieldThatCouldEndItsHeaderOrCommandIsRefusedBeforeConnecting)
{
    TTestSmtpServer server;
    // Most injections add a line break to one field. The last two stay on one line but close the
    // angle-bracketed address early and add an SMTP parameter.
    const std::vector<std::function<void(TMailMessage&)>> injections = {
        [](TMailMessage& m) { m.Subject += QStringLiteral("\r\nBcc: extra@example.se"); },
        [](TMailMessage& m) { m.ToName += QStringLiteral("\nBcc: extra@example.se"); },
        [](TMailMessage& m) { m.ToAddress += QStringLiteral(">\r\nRCPT TO:<extra@example.se"); },
        [](TMailMessage& m) { m.From += QStringLiteral("\r\nRCPT TO:<extra@example.se>"); },
        [](TMailMessage& m) { m.Attachments[0].FileName += QStringLiteral("\r\nX: y"); },
        [](TMailMessage& m) { m.ToAddress += QStringLiteral("> NOTIFY=NEVER"); },
        [](TMailMessage& m) { m.From = QStringLiteral("a@b.se> SIZE=1"); },
    };
    for (const auto& inject : injections) {
        // Each round starts from a new message, so only one field is broken at a time.
        TMailMessage message = Message();
        inject(message);
        const TSent sent = SendWith(Settings(server.Port()), message);
        EXPECT_FALSE(sent.Result.Ok);
        EXPECT_FALSE(sent.Result.Error.isEmpty());
        // No status at all means Send refused the message before resolving the host.
        EXPECT_TRUE(sent.Statuses.empty()) << "no connection is made";
    }
    EXPECT_TRUE(server.Messages().isEmpty());
}

TEST(SmtpSender, CancelEndsAWaitAtOnce)
{
    TTestServerOptions options;
    options.Mode = QStringLiteral("silent");
    TTestSmtpServer server(options);
    TSmtpSettings settings = Settings(server.Port());
    // The long timeouts mean only Cancel can end the wait within the 5000 ms bound.
    settings.ConnectTimeout = 60;
    settings.ResponseTimeout = 60;
    TSmtpSender sender;
    std::vector<TSmtpStatus> statuses;
    sender.OnStatus = [&statuses](TSmtpStatus AStatus) { statuses.push_back(AStatus); };
    // Cancel is called from another thread after 300 ms, while Send waits on the silent server.
    std::thread canceller([&sender] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sender.Cancel();
    });
    QElapsedTimer clock;
    clock.start();
    const TSmtpResult result = sender.Send(settings, Message());
    // The thread is joined before the checks, so Cancel has returned by then.
    canceller.join();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(result.Cancelled);
    ASSERT_FALSE(statuses.empty());
    // The last status reported must be Aborted.
    EXPECT_EQ(statuses.back(), TSmtpStatus::Aborted);
}

} // namespace
