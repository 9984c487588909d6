// lnota mail send: a saved delivery note's page sent by the built program
// with the data folder's settings to the local test server, logged on
// success only, with the error text and a failing status otherwise.

#include "CliRun.h"
#include "MailLog.h"
#include "MailTestSupport.h"
#include "SavedDocFixtures.h"
#include "SysVarKeys.h"

#include <QJsonArray>
#include <QProcess>

namespace {

// Fixture for the mail verb: one saved delivery note, numbered F-3 and stored both as a file and
// as an index row, plus SysVar settings that send mail to the local test server.
class VerbMailSendTest : public SavedDocTest {
protected:
    void SetUp() override
    {
        SavedDocTest::SetUp();
        const QByteArray note = Version5File({{"edMotAdr1", "Åkesson Bygg AB"}, {"edMotOrt", "Luleå"}},
                                             QStringLiteral("deliveryNote"));
        // The content pointer makes AddDoc write the file as well as the index row, so the verb
        // can open the page from the path that NoteFile returns.
        AddDoc(lndtDeliveryNote, "F-3", QDateTime(QDate(2026, 3, 14), QTime(9, 30)), &note);
        TIniFile ini(DataDir() + SysVarFiles::SysVar);
        // BeginUpdate and EndUpdate group the four writes into one save of SysVar.ini.
        ini.BeginUpdate();
        ini.Write(SysVarKeys::SenderName, QStringLiteral("Quorvel Frakt AB"));
        ini.Write(SysVarKeys::MailSenderAddress, QStringLiteral("frakt@quorvel.se"));
        ini.Write(SysVarKeys::MailSendServer, QStringLiteral("localhost"));
        // The server member is built when the fixture is constructed, before SetUp runs, so its
        // port is already known here.
        ini.Write(SysVarKeys::MailSMTPPort, QString::number(server.Port()));
        ini.EndUpdate();
        DM1->OpenTables(false); // the verb opens the tables as another program would
    }

    std::vector<TMailLogRow> Log() const
    {
        // The tables are opened only long enough to read the mail log and are closed again, so a
        // later RunLnota finds them in the same closed state SetUp leaves.
        DM1->OpenTables(true);
        const std::vector<TMailLogRow> rows = ReadMailLog(DM1->tblMail);
        DM1->OpenTables(false);
        return rows;
    }

    QString NoteFile() const { return FilePath(lndtDeliveryNote, "F-3"); }
    TTestSmtpServer server;
};

TEST_F(VerbMailSendTest, SendsThePagesAndLogsTheMail)
{
    const QString to = QStringLiteral("Åsa Öberg <asa@example.se>");
    // Only page 1 is asked for, so exactly one PDF attachment is expected.
    const TRun run = RunLnota({"mail", "send", NoteFile(), "--to", to, "--pages", "1", "--data", DataDir()});
    ASSERT_EQ(run.Status, 0) << run.Err.toStdString();

    ASSERT_EQ(server.Messages().size(), 1);
    const TReceivedMail mail = ReadReceived(server.Messages()[0]);
    // The envelope holds the sender address from SysVar and only the bare recipient address,
    // without the display name given to --to.
    EXPECT_EQ(mail.Envelope, (QStringList{"frakt@quorvel.se", "asa@example.se"}));
    EXPECT_EQ(mail.Json[QLatin1String("toName")].toString(), QStringLiteral("Åsa Öberg"));
    // The subject is kept so it can be compared with the logged row below.
    const QString subject = mail.Json[QLatin1String("subject")].toString();
    EXPECT_TRUE(mail.Json[QLatin1String("text")].toString().endsWith(QStringLiteral(" från Quorvel Frakt AB")));
    const QJsonArray attachments = mail.Json[QLatin1String("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // The attachment name ends with the page number, here "_1.pdf" for page 1.
    EXPECT_TRUE(attachments[0][QLatin1String("name")].toString().endsWith(QLatin1String("_1.pdf")));
    // QpdfCheck returns an empty string when the attached file passes the check.
    EXPECT_EQ(QpdfCheck(mail.AttachmentFiles[0]), QString());

    const std::vector<TMailLogRow> log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Status, 1);
    // The log keeps the recipient exactly as given, display name included.
    EXPECT_EQ(log[0].To, to);
    EXPECT_EQ(log[0].Subject, subject);
}

TEST_F(VerbMailSendTest, FailsWithTheReasonAndLogsNothing)
{
    struct TCase {
        QStringList Args; // after the file
        std::function<void()> Prepare;
        int Status;
        const char* Err;
    };
    // Cases in order: a closed port gives the connect error, an empty server setting is refused, a
    // CR LF in --to is refused, page 2 of a one-page note is rejected, and a missing --to gives
    // usage with status 2.
    const TCase cases[] = {
        {{"--to", "asa@example.se"},
         [this] { TIniFile(DataDir() + SysVarFiles::SysVar).Write(SysVarKeys::MailSMTPPort, QString::number(ClosedPort())); },
         1, "FEL. Kunde ej skicka e-post. Kunde inte ansluta"},
        {{"--to", "asa@example.se"},
         [this] { TIniFile(DataDir() + SysVarFiles::SysVar).Write(SysVarKeys::MailSendServer, {}); }, 1,
         "no server for sending e-mail"},
        {{"--to", "asa@example.se\r\nBcc: extra@example.se"}, [] {}, 1, "FEL. Kunde ej skicka e-post."},
        {{"--to", "asa@example.se", "--pages", "2"}, [] {}, 1, "--pages: \"2\" is no page"},
        {{}, [] {}, 2, "usage: lnota mail send"},
    };
    for (const TCase& c : cases) {
        // The port and server are reset before each case because an earlier Prepare may have
        // changed them. Without this, the closed port or the empty server would carry into the
        // next case.
        TIniFile(DataDir() + SysVarFiles::SysVar).Write(SysVarKeys::MailSMTPPort, QString::number(server.Port()));
        TIniFile(DataDir() + SysVarFiles::SysVar).Write(SysVarKeys::MailSendServer, QStringLiteral("localhost"));
        c.Prepare();
        const TRun run = RunLnota(QStringList{"mail", "send", NoteFile()} + c.Args + QStringList{"--data", DataDir()});
        EXPECT_EQ(run.Status, c.Status) << c.Err;
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Err))) << run.Err.toStdString();
    }
    // These checks run once, after all the cases, so no failing case reached the server or wrote a
    // log row.
    EXPECT_TRUE(server.Messages().isEmpty());
    EXPECT_TRUE(Log().empty());
}

} // namespace
