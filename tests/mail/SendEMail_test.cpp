// The e-mail dialog over a real database: the delivery note's page written
// with three different receivers stands for a document of three pages,
// sent to the local test server and read back with Python's email package.

#include "Addresses.h"
#include "DocMail.h"
#include "LNotaDocDeliveryNote.h"
#include "MailLog.h"
#include "MailLogWindow.h"
#include "MailTestSupport.h"
#include "QvFMXListView.h"
#include "QvSVGImage.h"
#include "RegisterTestSupport.h"
#include "SecretStore.h"
#include "SendEMail.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Passed to every Setup and Execute; the expected subject "Följesedel 1001" is these two joined by
// a space.
const QString kDocName = QStringLiteral("Följesedel");
const QString kNumber = QStringLiteral("1001");

// gtest builds a new fixture for each test, so each test gets its own SMTP server, settings
// pointing at it, and three PDF pages rendered from one delivery note.
class SendEMailTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // Points the code under test at this test's data folder; TearDown clears it again.
        ProgDataPath = DataDir();
        TIniFile ini(IniFile());
        ini.BeginUpdate();
        ini.Write(SysVarKeys::SenderName, QStringLiteral("Quorvel Frakt AB"));
        ini.Write(SysVarKeys::MailSenderAddress, QStringLiteral("frakt@quorvel.se"));
        ini.Write(SysVarKeys::MailSendServer, QStringLiteral("localhost"));
        // server is a member and is built before SetUp runs, so its port is already known here.
        ini.Write(SysVarKeys::MailSMTPPort, QString::number(server.Port()));
        ini.EndUpdate();

        surface = std::make_unique<TQvSVGImage>();
        // The note draws onto surface, which must outlive it. The note itself is a local that is
        // destroyed when SetUp returns, after all three pages are saved.
        auto note = std::make_unique<TLNotaDocDeliveryNote>(surface.get());
        note->Show();
        // The receiver field is changed before each save so the three PDFs differ, which lets the
        // sending test tell which pages were attached.
        auto* receiver = surface->findChild<QLineEdit*>(QStringLiteral("edMotAdr1"));
        ASSERT_NE(receiver, nullptr);
        for (const char* name : {"Mottagare på sida ett", "Mottagare på sida två", "Mottagare på sida tre"}) {
            receiver->setText(QString::fromUtf8(name));
            auto page = std::make_unique<QBuffer>();
            // Each page gets its own buffer, kept in pages, so its bytes can later be compared
            // with the received attachments.
            page->open(QIODevice::ReadWrite);
            note->SaveToStreamPDF(*page, 0);
            pages.push_back(std::move(page));
        }
    }
    void TearDown() override
    {
        // surface is released before the base teardown; pages and server go with the fixture.
        surface.reset();
        ProgDataPath.clear();
        RegisterTest::TearDown();
    }

    QString IniFile() const { return DataDir() + SysVarFiles::SysVar; }
    // Raw pointers in page order, valid only while the fixture still holds the buffers.
    std::vector<QIODevice*> Streams() const
    {
        std::vector<QIODevice*> streams;
        for (const auto& page : pages)
            streams.push_back(page.get());
        return streams;
    }
    // One label per buffer, in the same order as Streams().
    const QStringList pageNames{QStringLiteral("Sida 1"), QStringLiteral("Sida 2"), QStringLiteral("Sida 3")};
    bool Execute(TfrmSendEMail& AForm)
    {
        // Runs the dialog modally; tests queue what happens inside it with modal.Then before
        // calling this.
        return AForm.Execute(pageNames, Streams(), kDocName, kNumber, IniFile());
    }

    TTestSmtpServer server;
    std::unique_ptr<TQvSVGImage> surface;
    std::vector<std::unique_ptr<QBuffer>> pages;
};

TEST_F(SendEMailTest, OpensWithTheDocumentsTextsTheRememberedPagesAndTheLogNewestFirst)
{
    // "0:1;1:0;" marks page 0 checked and page 1 unchecked, and says nothing of page 2.
    TIniFile(IniFile()).WriteString(QStringLiteral("EMail"), QStringLiteral("IncludePages"),
                                    QStringLiteral("0:1;1:0;"));
    // The rows are written in this order, so the list must show the second one first.
    WriteMailLog(dm.tblMail, QStringLiteral("äldre@example.se"), QStringLiteral("Först"), QStringLiteral("1"));
    WriteMailLog(dm.tblMail, QStringLiteral("nyare@example.se"), QStringLiteral("Sedan"), QStringLiteral("2"));

    TfrmSendEMail form;
    // Setup is called instead of Execute, so the fields can be checked without a modal step.
    form.Setup(pageNames, Streams(), kDocName, kNumber, IniFile());
    EXPECT_EQ(form.edFrom->text(), QStringLiteral("frakt@quorvel.se"));
    EXPECT_EQ(form.edSubject->text(), QStringLiteral("Följesedel 1001"));
    EXPECT_EQ(form.memMessage->toPlainText(), QStringLiteral("Följesedel 1001 från Quorvel Frakt AB"));
    ASSERT_EQ(form.clbPages->count(), 3);
    // A page the stored choice does not mention is checked.
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Checked};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form.clbPages->item(i)->text(), pageNames[i]);
        EXPECT_EQ(form.clbPages->item(i)->checkState(), expected[i]) << i;
    }
    ASSERT_EQ(form.lvSent->topLevelItemCount(), 2);
    // Row 0 is identified as the newer entry by its address in column 1, and row 1 as the older by
    // its subject in column 2.
    EXPECT_EQ(form.lvSent->topLevelItem(0)->text(1), QStringLiteral("nyare@example.se"));
    EXPECT_EQ(form.lvSent->topLevelItem(1)->text(2), QStringLiteral("Först"));
}

TEST_F(SendEMailTest, TheOfficesTemplateInTheDataFolderIsTheMessage)
{
    // Each case overwrites this file before a new form reads it.
    const QString file = DataDir() + DocMailTemplateFile;
    const QString standard = QStringLiteral("Följesedel 1001 från Quorvel Frakt AB");
    struct Case { QByteArray bytes; QString message; };
    // Each case pairs the raw bytes written to the file with the message the form must show. CRLF
    // line ends come out as LF only, and a file holding only whitespace falls back to the standard
    // text.
    const Case cases[] = {
        {"\xEF\xBB\xBFHej!\r\n\r\nBifogat finns v\xC3\xA5r f\xC3\xB6ljesedel.\r\n",
         QStringLiteral("Hej!\n\nBifogat finns vår följesedel.\n")},
        {"H\xE4lsningar fr\xE5n \xD6rebro", QStringLiteral("Hälsningar från Örebro")}, // Windows-1252
        {" \r\n\t", standard}, // nothing written in it
    };
    for (const Case& c : cases) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        TfrmSendEMail form;
        form.Setup(pageNames, Streams(), kDocName, kNumber, IniFile());
        EXPECT_EQ(form.memMessage->toPlainText(), c.message) << c.bytes.toStdString();
        // The subject does not come from the template, so it stays the same in every case.
        EXPECT_EQ(form.edSubject->text(), QStringLiteral("Följesedel 1001"));
    }
}

TEST_F(SendEMailTest, SendsTheCheckedPagesLogsAndRemembersThem)
{
    // Every page has a stored choice and page 1 is unchecked, so pages 0 and 2 are sent.
    TIniFile(IniFile()).WriteString(QStringLiteral("EMail"), QStringLiteral("IncludePages"),
                                    QStringLiteral("0:1;1:0;2:1;"));
    TfrmSendEMail form;
    // The received mail must split this into a name and an address, while the log keeps it exactly
    // as typed.
    const QString typedTo = QStringLiteral("\"Åsa Öberg\" <asa@example.se>");
    const QString subject = QStringLiteral("Följesedel 1001 – gods till Åre");
    modal.Then([&](QDialog&) {
        form.edTo->setText(typedTo);
        form.edSubject->setText(subject);
        form.memMessage->setPlainText(QStringLiteral("Hej!\nHär kommer följesedeln."));
        // The click happens inside the modal dialog and sends from there.
        form.btnOk->click();
    });
    ASSERT_TRUE(Execute(form)) << dialogs.Texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Klar"));

    ASSERT_EQ(server.Messages().size(), 1);
    const TReceivedMail mail = ReadReceived(server.Messages()[0]);
    EXPECT_EQ(mail.Json[QLatin1String("from")].toString(), QStringLiteral("frakt@quorvel.se"));
    EXPECT_EQ(mail.Json[QLatin1String("toName")].toString(), QStringLiteral("Åsa Öberg"));
    EXPECT_EQ(mail.Json[QLatin1String("toAddress")].toString(), QStringLiteral("asa@example.se"));
    EXPECT_EQ(mail.Json[QLatin1String("subject")].toString(), subject);
    EXPECT_EQ(mail.Json[QLatin1String("text")].toString(), QStringLiteral("Hej!\nHär kommer följesedeln."));
    const QJsonArray attachments = mail.Json[QLatin1String("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 2);
    // Indices of the checked pages. Attachment names count from 1, so the files end in _1 and _3.
    const int sentPages[] = {0, 2};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(attachments[i][QLatin1String("name")].toString(),
                  QStringLiteral("Följesedel_%1.pdf").arg(sentPages[i] + 1));
        // Compared with the page buffers, so each attachment is that page's bytes unchanged.
        EXPECT_EQ(mail.Attachments[size_t(i)], pages[size_t(sentPages[i])]->data()) << "the page's own PDF";
        // qpdf checks the attachment as decoded from the received message.
        EXPECT_EQ(QpdfCheck(mail.AttachmentFiles[size_t(i)]), QString());
    }

    const std::vector<TMailLogRow> log = ReadMailLog(dm.tblMail);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Status, 1);
    EXPECT_EQ(log[0].To, typedTo);
    EXPECT_EQ(log[0].Subject, subject);
    EXPECT_EQ(log[0].Number, kNumber);
    EXPECT_LE(log[0].Date.secsTo(QDateTime::currentDateTime()), 60);
    // The choice is saved again after the send, and here it equals what was stored before.
    EXPECT_EQ(TIniFile(IniFile()).ReadString(QStringLiteral("EMail"), QStringLiteral("IncludePages"), {}),
              QStringLiteral("0:1;1:0;2:1;"));
}

TEST_F(SendEMailTest, AFailedSendingSaysWhyKeepsTheDialogAndLogsNothing)
{
    // A port with no listener, so the connection fails.
    TIniFile(IniFile()).Write(SysVarKeys::MailSMTPPort, QString::number(ClosedPort()));
    TfrmSendEMail form;
    modal.Then([&](QDialog&) {
        form.edTo->setText(QStringLiteral("asa@example.se"));
        form.memMessage->setPlainText(QStringLiteral("Mitt meddelande"));
        form.btnOk->click();
    });
    EXPECT_FALSE(Execute(form));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].kind, TDialogKind::Error);
    // A carriage return joins the fixed first line to the sender's reason.
    EXPECT_TRUE(dialogs.Shown()[0].text.startsWith(QStringLiteral("FEL. Kunde ej skicka e-post.\rKunde inte ansluta")))
        << dialogs.Shown()[0].text.toStdString();
    // The form keeps the typed text after the failure.
    EXPECT_EQ(form.memMessage->toPlainText(), QStringLiteral("Mitt meddelande"));
    EXPECT_TRUE(form.lblStatus->text().isEmpty());
    EXPECT_TRUE(ReadMailLog(dm.tblMail).empty());
    // The page choice is saved only after a successful send, so it is still absent here.
    EXPECT_FALSE(TIniFile(IniFile()).ValueExists(QStringLiteral("EMail"), QStringLiteral("IncludePages")));
}

TEST_F(SendEMailTest, MissingServerFieldOrBrokenFieldSendsNothing)
{
    struct TCase {
        const char* Name;
        std::function<void(TfrmSendEMail&)> Change;
        const char* Message;
        const char* Focus; // the field that gets the focus, if any
    };
    // The first case removes the server from the settings file; each of the others breaks one form
    // field. Every case expects exactly one message, matched by its start.
    const TCase cases[] = {
        {"no server", [this](TfrmSendEMail&) { TIniFile(IniFile()).Write(SysVarKeys::MailSendServer, {}); },
         "Server för utgående e-post ej angiven", nullptr},
        {"no sender", [](TfrmSendEMail& f) { f.edFrom->setText(QStringLiteral("  ")); }, "Uppgift saknas", "edFrom"},
        {"no recipient", [](TfrmSendEMail& f) { f.edTo->clear(); }, "Uppgift saknas", "edTo"},
        {"no subject", [](TfrmSendEMail& f) { f.edSubject->clear(); }, "Uppgift saknas", "edSubject"},
        {"line break in the subject",
         [](TfrmSendEMail& f) { f.edSubject->setText(QStringLiteral("Följesedel\r\nBcc: extra@example.se")); },
         "FEL. Kunde ej skicka e-post.\r\"Ämne\" får inte innehålla radbrytningar", nullptr},
    };
    for (const TCase& c : cases) {
        // Each round restores the server, so the first case's removal does not carry into the
        // later ones.
        TIniFile(IniFile()).Write(SysVarKeys::MailSendServer, QStringLiteral("localhost"));
        // A new responder for each case, so Shown() counts only this case's messages.
        TScriptedDialogResponder answers;
        TfrmSendEMail form;
        form.Setup(pageNames, Streams(), kDocName, kNumber, IniFile());
        form.edTo->setText(QStringLiteral("asa@example.se"));
        c.Change(form);
        // Shown and activated so that focusWidget() reports the field that got the focus.
        form.show();
        form.activateWindow();
        // OK is clicked without Execute, so the checks below run right after the validation.
        form.btnOk->click();
        ASSERT_EQ(answers.Shown().size(), 1) << c.Name;
        EXPECT_TRUE(answers.Shown()[0].text.startsWith(QString::fromUtf8(c.Message)))
            << c.Name << ": " << answers.Shown()[0].text.toStdString();
        // A case with a null Focus checks only the message.
        if (c.Focus) {
            const QWidget* focus = form.focusWidget();
            EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(c.Focus)) << c.Name;
        }
        EXPECT_TRUE(server.Messages().isEmpty()) << c.Name;
        EXPECT_TRUE(ReadMailLog(dm.tblMail).empty()) << c.Name;
    }
}

TEST_F(SendEMailTest, ToButtonTakesTheAddressBooksPick)
{
    // The row's ID is later matched against each list item's tag to find the added entry.
    const int eva = AddRow(dm.tblAddresses, {{"Name", "Eva Ek"}, {"EMail", "eva@ek.se"}});
    TfrmSendEMail form;
    form.Setup(pageNames, Streams(), kDocName, kNumber, IniFile());
    // The address book opens modally from btnTo; this step focuses the added row and then triggers
    // the select action.
    modal.Then([eva](QDialog& ADialog) {
        auto& book = static_cast<TfrmAddresses&>(ADialog);
        for (int i = 0; i < book.lvList->Rows().Count(); ++i)
            if (book.lvList->Rows().Item(i)->Tag() == eva)
                book.lvList->SetFocused(book.lvList->Rows().Item(i));
        book.acSelect->trigger();
    });
    form.btnTo->click();
    // The pick is written as the name followed by the address in angle brackets.
    EXPECT_EQ(form.edTo->text(), QStringLiteral("Eva Ek <eva@ek.se>"));

    modal.Then([](QDialog& ADialog) { ADialog.reject(); }); // closed without a pick
    form.btnTo->click();
    // A rejected address book leaves the field as it was.
    EXPECT_EQ(form.edTo->text(), QStringLiteral("Eva Ek <eva@ek.se>"));
}

TEST_F(SendEMailTest, LogWindowListsTheMailTableNewestFirst)
{
    WriteMailLog(dm.tblMail, QStringLiteral("äldre@example.se"), QStringLiteral("Först"), QStringLiteral("1"));
    WriteMailLog(dm.tblMail, QStringLiteral("Åsa <nyare@example.se>"), QStringLiteral("Sedan"), QStringLiteral("2"));
    TfrmMailLog window;
    // The checks run inside the modal step because the window's list can be read only while it is
    // open.
    modal.Then([&window](QDialog&) {
        ASSERT_EQ(window.lvMail->topLevelItemCount(), 2);
        // Column 1 is left out of the checks below.
        const QStringList newest{"Skickad", "", "Sedan", "Åsa <nyare@example.se>", "2"};
        for (int column : {0, 2, 3, 4})
            EXPECT_EQ(window.lvMail->topLevelItem(0)->text(column), newest[column]) << column;
        EXPECT_EQ(window.lvMail->topLevelItem(1)->text(2), QStringLiteral("Först"));
        EXPECT_FALSE(window.btnReceive->isEnabled()) << "receiving mail is not offered";
        window.btnClose->click();
    });
    window.Execute();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // Confirms that the queued step actually ran.
    EXPECT_TRUE(modal.AllStepsUsed());
}

TEST_F(SendEMailTest, CancelStopsAHangingSendingAndTheDialogStaysOpen)
{
    TTestServerOptions silent;
    silent.Mode = QStringLiteral("silent");
    // A second server that never answers; its port replaces the fixture server's in the settings.
    TTestSmtpServer hanging(silent);
    TIniFile(IniFile()).Write(SysVarKeys::MailSMTPPort, QString::number(hanging.Port()));
    TfrmSendEMail form;
    bool cancelled = false;
    modal.Then([&](QDialog&) {
        form.edTo->setText(QStringLiteral("asa@example.se"));
        // The window keeps handling events while the sending waits.
        QTimer::singleShot(500, &form, [&] {
            // While a send is running, OK is disabled.
            EXPECT_FALSE(form.btnOk->isEnabled());
            form.btnCancel->click();
            cancelled = true;
        });
        // This click starts the send that the timer cancels 500 ms later.
        form.btnOk->click();
    });
    EXPECT_FALSE(Execute(form));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(form.lblStatus->text(), QStringLiteral("Avbruten"));
    // OK is enabled again once the send has ended.
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_TRUE(ReadMailLog(dm.tblMail).empty());
}

// A secret store that cannot be reached.
class TNoStore : public TSecretStore {
public:
    // Reading and writing both fail, so a password can neither be fetched nor saved.
    TSecretResult Read(const QString&, QString&) override { return {TSecretResult::Failed, QStringLiteral("no bus")}; }
    TSecretResult Write(const QString&, const QString&) override
    {
        return {TSecretResult::Failed, QStringLiteral("no bus")};
    }
};

TEST_F(SendEMailTest, LogInWithoutAReachableSecretStoreIsExplainedAndSendsNothing)
{
    // Log-in is switched on with an account, so sending first needs the password from the store.
    TIniFile(IniFile()).Write(SysVarKeys::MailSendAuth, true);
    TIniFile(IniFile()).Write(SysVarKeys::MailSendAccount, QStringLiteral("konto"));
    TNoStore store;
    TfrmSendEMail form;
    // The form uses this injected store for the password.
    form.SecretStore = &store;
    modal.Then([&](QDialog&) {
        form.edTo->setText(QStringLiteral("asa@example.se"));
        form.btnOk->click();
    });
    EXPECT_FALSE(Execute(form));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_TRUE(dialogs.Shown()[0].text.startsWith(QStringLiteral("FEL. Kunde ej skicka e-post.\rInget lösenordsförråd")))
        << dialogs.Shown()[0].text.toStdString();
    EXPECT_TRUE(server.Messages().isEmpty());
    // No password was written to the settings file either.
    EXPECT_FALSE(TIniFile(IniFile()).ReadString(QStringLiteral("Mail"), QStringLiteral("SendPassword"), {}).size());
}

} // namespace
