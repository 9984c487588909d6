// The mail page: the SMTP server, the sender and the connection test. The
// password lives in the user's secret store, never in a settings file.
#include "Options.h"

#include "CommonFuncs.h"
#include "MailSettings.h"
#include "OptionsBuild.h"
#include "SecretStore.h"
#include "SmtpSender.h"
#include "StdDialogs.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <thread>

namespace {

// Indexed by the position in cbMailSecurity: item 0 is normal, item 1 is TLS, item 2 is STARTTLS.
const char* const DefaultPorts[] = {"25", "465", "587"};

} // namespace

QWidget* TfrmOptions::BuildMailPage()
{
    auto* page = new QWidget;
    auto* server = new QFormLayout;
    AddRow(server, "Server namn", "Server name", edMailServer = Bound(new TSysVarEdit(page), "Mail.SendServer"));
    // "25" is only the starting text. The bound field and SecurityChosen can both replace it.
    AddRow(server, "Port", "Port", edMailPort = Bound(new TSysVarEdit(QStringLiteral("25"), page), "Mail.SMTP_Port"));
    cbMailSecurity = Bound(new TSysVarComboBox(page), "Mail.SendSecurity");
    cbMailSecurity->addItems({Text("Normal", "Regular"), Text("Säker med TSL", "Secure with TSL"),
                              Text("Säker med STARTTLS (office 365, gmail)", "Secure with STARTTLS")});
    cbMailSecurity->setCurrentIndex(0);
    // activated fires only on a user's choice, not when the index is set in code, so loading a
    // stored security value does not overwrite a stored port.
    connect(cbMailSecurity, &QComboBox::activated, this, &TfrmOptions::SecurityChosen);
    AddRow(server, "Säkerhet", "Security", cbMailSecurity);
    cbMailAuth = Bound(new TSysVarCheckBox(Text("Servern kräver inloggning", "Authentication required"), page),
                       "Mail.SendAuth");
    server->addRow(cbMailAuth);
    AddRow(server, "Konto", "Account", edMailAccount = Bound(new TSysVarEdit(page), "Mail.SendAccount"));
    // Not bound: the text passes only through ReadMailPassword and WriteMailPassword.
    edMailPassword = Named(new QLineEdit(page), "edMailPassword");
    edMailPassword->setEchoMode(QLineEdit::Password);
    AddRow(server, "Lösenord", "Password", edMailPassword);

    auto* sender = new QGroupBox(Text("Uppgifter om avsändare", "Information about sender"), page);
    auto* senderForm = new QFormLayout(sender);
    AddRow(senderForm, "Namn", "Name", edMailSenderName = Bound(new TSysVarEdit(page), "Mail.SenderName"));
    AddRow(senderForm, "E-post", "E-mail",
           edMailSenderAddress = Bound(new TSysVarEdit(page), "Mail.SenderAddress"));

    btnTestSmtp = Named(new QPushButton(Text("Testa SMTP", "Test SMTP"), page), "btnTestSmtp");
    connect(btnTestSmtp, &QPushButton::clicked, this, &TfrmOptions::TestSmtpClick);
    // TestSmtpClick shows this label while a test runs and hides it afterwards.
    lblTestSmtp = Named(new QLabel(Text("Ansluter...", "Connecting..."), page), "lblTestSmtp");
    auto* test = new QHBoxLayout;
    test->addWidget(btnTestSmtp);
    test->addWidget(lblTestSmtp);
    test->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(server);
    layout->addWidget(sender);
    layout->addLayout(test);
    layout->addStretch();
    return page;
}

void TfrmOptions::SecurityChosen(int AIndex)
{
    // An index outside the table, such as -1 for no selection, leaves the port as typed. Choosing
    // item 2, for example, sets 587.
    if (AIndex >= 0 && AIndex < int(std::size(DefaultPorts)))
        edMailPort->setText(QLatin1String(DefaultPorts[AIndex]));
}

// Builds the store key from the host and account as typed right now. Only these two fields are
// set, so MailSecretKey sees nothing else.
QString TfrmOptions::SmtpKeyNow() const
{
    TSmtpSettings settings;
    settings.Host = edMailServer->text();
    settings.Account = edMailAccount->text();
    return MailSecretKey(settings);
}

void TfrmOptions::ReadMailPassword()
{
    // A password an earlier version left in the file moves into the store
    // here, as it would on the first sending.
    TIniFile sysVar(ProgDataPath + SysVarFiles::SysVar);
    const TSmtpSettings settings = ReadSmtpSettings(sysVar);
    // Without an account there is no password to look for, and the store
    // is not woken (it may ask the user to unlock it).
    const bool lookUp = !settings.Account.isEmpty() || !sysVar.Read(SysVarKeys::MailSendPassword).isEmpty();
    const TMailPassword password = lookUp ? LoadMailPassword(sysVar, settings, Store()) : TMailPassword();
    // A load that does not report Ok leaves the edit empty.
    edMailPassword->setText(password.Ok ? password.Password : QString());
    // Both are remembered so WriteMailPassword can tell whether the password or the key it is
    // stored under has changed.
    FPasswordAtOpening = edMailPassword->text();
    FSecretKeyAtOpening = SmtpKeyNow();
}

void TfrmOptions::WriteMailPassword()
{
    const QString password = edMailPassword->text();
    // An empty edit never removes a stored password, and an unchanged password under an unchanged
    // key is not rewritten. Changing only the host or account, with the same password, writes the
    // password under the new key.
    if (password.isEmpty() || (password == FPasswordAtOpening && SmtpKeyNow() == FSecretKeyAtOpening))
        return;
    const TSecretResult stored = Store().Write(SmtpKeyNow(), password);
    // The failure is shown here, and the function returns normally either way.
    if (stored.State != TSecretResult::Ok)
        ErrorDialog(Text("Lösenordet kunde inte sparas i lösenordsförrådet och sparas inte: %1",
                         "The password could not be saved in the secret store and is not saved: %1")
                        .arg(stored.Error));
}

void TfrmOptions::TestSmtpClick()
{
    // Reports an empty or blank field, focuses it and returns true. Because || stops at the first
    // true, only one dialog appears.
    const auto missing = [](QLineEdit* AEdit, const char* ASve, const char* AEng) {
        if (!AEdit->text().trimmed().isEmpty())
            return false;
        ErrorDialog(Text(ASve, AEng));
        AEdit->setFocus();
        return true;
    };
    if (missing(edMailServer, "Server namn saknas", "Server name is missing") ||
        missing(edMailPort, "Port saknas", "Port is missing"))
        return;
    if (cbMailAuth->isChecked() && (missing(edMailAccount, "Konto saknas", "Account is missing") ||
                                    missing(edMailPassword, "Lösenord saknas", "Password is missing")))
        return;

    TSmtpSettings settings;
    settings.Host = edMailServer->text().trimmed();
    // A port that is not a number falls back to 25.
    settings.Port = StrToIntDef(edMailPort->text().trimmed(), 25);
    // A combo index of -1 (no selection) is clamped to 0 before the cast.
    settings.Security = static_cast<TSmtpSecurity>(std::max(0, cbMailSecurity->currentIndex()));
    settings.Auth = cbMailAuth->isChecked();
    settings.Account = edMailAccount->text();
    settings.Password = edMailPassword->text();
    // The CA file has no field on this page, so it is read from the SysVar file.
    settings.CAFile = TIniFile(ProgDataPath + SysVarFiles::SysVar).Read(SysVarKeys::MailCAFile);

    // The test runs beside the dialog's event loop, so "Ansluter..." is
    // painted and the window stays alive while the server is slow.
    lblTestSmtp->show();
    // Disabling the dialog blocks a second test and other input while the nested loop runs.
    setEnabled(false);
    TSmtpResult result;
    QEventLoop wait;
    // result and settings are captured by reference. The thread is joined before the function
    // continues, and result is read only after the join.
    std::thread connecting([&] {
        result = TSmtpSender().Test(settings);
        // Queued, so quit runs in the loop's own thread. If the test finishes before exec starts,
        // the posted call waits in the queue and still ends the loop.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });
    wait.exec();
    connecting.join();
    setEnabled(true);
    lblTestSmtp->hide();
    if (result.Ok)
        InfoDialog(Text("Anslutning är Ok", "Connection is Ok"));
    else if (result.Error.isEmpty())
        ErrorDialog(Text("Fel, kan inte ansluta.", "Error, can not connect."));
    else
        ErrorDialog(Text("Fel: ", "Error: ") + result.Error);
}
