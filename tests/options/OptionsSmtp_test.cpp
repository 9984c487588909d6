// "Testa SMTP" of the options dialog against a local SMTP server: the
// missing fields, a working log-in, a wrong password and a certificate
// nobody trusts, each with its message.

#include "MailTestSupport.h"
#include "OptionsTestSupport.h"
#include "StdDialogs.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// No server is started here, so each message must come from the field checks before any connection
// is tried.
TEST(OptionsSmtp, MissingFieldsAreNamedBeforeConnecting)
{
    struct Case {
        const char* Server;
        const char* Port;
        bool Auth;
        const char* Account;
        const char* Password;
        const char* Message;
    } cases[] = {
        {"", "25", false, "", "", "Server namn saknas"},
        {"localhost", "", false, "", "", "Port saknas"},
        {"localhost", "25", true, "", "x", "Konto saknas"},
        {"localhost", "25", true, "konto", "", "Lösenord saknas"},
    };
    // Each case gets a new folder, responder and dialog, so neither messages nor settings carry
    // over from one case to the next.
    for (const Case& c : cases) {
        const TOptionsFolder folder;
        TScriptedDialogResponder answers;
        TOpenOptions open;
        TfrmOptions& dialog = open.Dialog;
        dialog.edMailServer->setText(QString::fromUtf8(c.Server));
        dialog.edMailPort->setText(QString::fromUtf8(c.Port));
        dialog.cbMailAuth->setChecked(c.Auth);
        dialog.edMailAccount->setText(QString::fromUtf8(c.Account));
        dialog.edMailPassword->setText(QString::fromUtf8(c.Password));
        dialog.btnTestSmtp->click();
        // Exactly one message is shown, naming the single field left empty or missing in that
        // case.
        EXPECT_EQ(answers.Texts(), QStringList{QString::fromUtf8(c.Message)}) << c.Message;
    }
}

TEST(OptionsSmtp, ConnectionTestAgainstTheServer)
{
    // Security is the combo index used with each server mode: 2 with "starttls" and 1 with "tls".
    struct Case {
        const char* Name;
        const char* Mode;
        int Security;
        bool TrustTestCA;
        const char* Password;
        const char* Start;    // the message begins so
        const char* Contains; // and holds this
    } cases[] = {
        {"success", "starttls", 2, true, "rätt-lösen", "Anslutning är Ok", ""},
        {"wrong password", "starttls", 2, true, "fel-lösen", "Fel: ", "godtog inte inloggningen"},
        {"untrusted certificate", "tls", 1, false, "rätt-lösen", "Fel: ", "inte är betrott"},
    };
    for (const Case& c : cases) {
        // The server accepts only this account and password, using PLAIN, in the mode of the case.
        TTestSmtpServer server({QLatin1String(c.Mode), QStringLiteral("konto"), QStringLiteral("rätt-lösen"),
                                QStringLiteral("PLAIN")});
        const TOptionsFolder folder;
        // The test CA is trusted only through the CAFile key. The untrusted-certificate case
        // leaves it out, so the TLS check fails.
        if (c.TrustTestCA)
            folder.Write("SysVar.ini", "[Mail]\nCAFile=" + TestCerts().CA.toUtf8() + "\n");
        TScriptedDialogResponder answers;
        TOpenOptions open;
        TfrmOptions& dialog = open.Dialog;
        dialog.edMailServer->setText(QStringLiteral("localhost"));
        dialog.cbMailSecurity->setCurrentIndex(c.Security);
        dialog.edMailPort->setText(QString::number(server.Port()));
        dialog.cbMailAuth->setChecked(true);
        dialog.edMailAccount->setText(QStringLiteral("konto"));
        dialog.edMailPassword->setText(QString::fromUtf8(c.Password));
        dialog.btnTestSmtp->click();
        ASSERT_EQ(answers.Shown().size(), 1) << c.Name;
        const TScriptedDialogResponder::TShown& shown = answers.Shown().front();
        // A case with text in Contains expects an error dialog. An empty Contains expects an info
        // dialog.
        EXPECT_EQ(shown.kind, *c.Contains ? TDialogKind::Error : TDialogKind::Info) << c.Name;
        EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(c.Start))) << c.Name << ": " << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(QString::fromUtf8(c.Contains))) << c.Name << ": " << shown.text.toStdString();
        // Whatever the outcome, the test leaves the dialog enabled and lblTestSmtp hidden.
        EXPECT_TRUE(dialog.isEnabled()) << c.Name;
        EXPECT_TRUE(dialog.lblTestSmtp->isHidden()) << c.Name;
        // Nothing was sent and no setting changed.
        EXPECT_TRUE(server.Messages().isEmpty()) << c.Name;
        // The account typed in the dialog never reaches SysVar.ini, so testing does not save any
        // settings.
        EXPECT_FALSE(folder.Bytes("SysVar.ini").contains("konto")) << c.Name;
    }
}

// ClosedPort gives a port with no listener, so the test must fail at connecting rather than at
// log-in.
TEST(OptionsSmtp, NoServerListeningGivesTheConnectError)
{
    const TOptionsFolder folder;
    TScriptedDialogResponder answers;
    TOpenOptions open;
    open.Dialog.edMailServer->setText(QStringLiteral("127.0.0.1"));
    open.Dialog.edMailPort->setText(QString::number(ClosedPort()));
    open.Dialog.btnTestSmtp->click();
    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().startsWith(QStringLiteral("Fel: Kunde inte ansluta")))
        << answers.Texts().front().toStdString();
}

} // namespace
