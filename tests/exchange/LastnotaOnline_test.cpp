// The online transfer against a local HTTPS stand-in for the service, with
// a certificate authority of the test's own: login answers, every data set,
// a failing set among good ones, a silent server, an untrusted certificate.

#include "LastnotaOnline.h"

#include "DM.h"
#include "DbTestSupport.h"
#include "ExchangeTestSupport.h"
#include "OnlineClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("Åsa");
const QString kPassword = QStringLiteral("päss\"1");

// A certificate authority and a server certificate for 127.0.0.1 signed by
// it, and a second authority the client is not told of.
struct TCertificates {
    // Scratch folder for every key, request and certificate. It lives as long as the static
    // instance in certificates(), so the files stay for the whole test run.
    TScratchDir dir;
    QString Path(const char* AName) const { return dir.Path() + AName; }
    TCertificates()
    {
        const QString script = QStringLiteral(
            "set -e; cd '%1'\n"
            "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=TestCA -keyout ca.key -out ca.pem -days 2\n"
            "openssl req -newkey rsa:2048 -nodes -subj /CN=localhost -keyout srv.key -out srv.csr\n"
            "printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\\n' > ext.cnf\n"
            "openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2 "
            "-extfile ext.cnf\n"
            "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=OtherCA -keyout other.key -out other.pem -days 2\n")
                                   .arg(dir.Path());
        const TToolRun run = RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
};

const TCertificates& certificates()
{
    // A function-local static, so the openssl script runs once per process, on first use, however
    // many tests ask for a path.
    static const TCertificates made;
    return made;
}

class LastnotaOnlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FillDataFolder(dir.Path(), 3);
        dm.DataPath = dir.Path();
        dm.OpenTables(true);
        ASSERT_TRUE(dm.IsOpen());
        // Points the global DM1 at this fixture's dm. TearDown sets it back to null before dm is
        // destroyed.
        DM1 = &dm;
    }
    void TearDown() override
    {
        DM1 = nullptr;
        // Only kills a server that is still running. LoginAnswersGiveTheirStatus already kills
        // each server it starts.
        if (server.state() != QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
        }
    }

    // Starts the stand-in with these answers (path -> {status, body} or {hang}).
    void Serve(const QJsonObject& AAnswers)
    {
        const QJsonObject scenario{{"auth", QString::fromLatin1(BasicAuthorization(kUser, kPassword))},
                                   {"answers", AAnswers}};
        WriteBytes(dir.Path() + "scenario.json", QJsonDocument(scenario).toJson());
        server.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(LNOTA_TEST_DATA_DIR "/online_server.py"), certificates().Path("srv.pem"),
                      certificates().Path("srv.key"), dir.Path() + "scenario.json", dir.Path() + "log.jsonl",
                      dir.Path() + "port"});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(dir.Path() + "port") && waited.elapsed() < 20000)
            QThread::msleep(20);
        QFile port(dir.Path() + "port");
        ASSERT_TRUE(port.open(QIODevice::ReadOnly)) << server.readAllStandardError().toStdString();
        url = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port.readAll());
    }

    // What the stand-in saw, one object per request.
    QList<QJsonObject> Seen() const
    {
        QList<QJsonObject> seen;
        // Every server started in one test writes to the same log path, so the list covers all of
        // them; the login test reads five entries from five servers. A missing log gives an empty
        // list.
        QFile log(dir.Path() + "log.jsonl");
        if (log.open(QIODevice::ReadOnly))
            for (const QByteArray& line : log.readAll().split('\n'))
                if (!line.isEmpty())
                    seen << QJsonDocument::fromJson(line).object();
        return seen;
    }

    // A form aimed at the stand-in and logged in, as far as the answers let it.
    std::unique_ptr<TLastnotaOnlineForm> Form(const QString& AUser = QStringLiteral("  Åsa "))
    {
        auto form = std::make_unique<TLastnotaOnlineForm>();
        form->ServiceUrl = url;
        form->CaFile = certificates().Path("ca.pem");
        form->edUser->setText(AUser);
        form->edPassword->setText(kPassword);
        // The tests read the status right after this call, which relies on Connect returning only
        // once an answer or a failure has arrived.
        form->Connect();
        return form;
    }

    static QJsonObject Answer(int AStatus, const char* ABody)
    {
        return {{"status", AStatus}, {"body", QString::fromUtf8(ABody)}};
    }

    // Errors are told apart from success by the status label's style sheet containing "red".
    bool Red(const TLastnotaOnlineForm& AForm) const { return AForm.lblStatus->styleSheet().contains("red"); }

    TScratchDir dir;
    TDM1 dm;
    QProcess server;
    QString url;
};

} // namespace

TEST(OnlineLoginJson, EscapesEverythingOutsidePrintableAscii)
{
    EXPECT_EQ(OnlineLoginJson(QStringLiteral("Åsa"), QStringLiteral("p\"\\\tä€")),
              QByteArray("{\"username\":\"\\u00c5sa\",\"password\":\"p\\\"\\\\\\u0009\\u00e4\\u20ac\"}"));
    EXPECT_EQ(BasicAuthorization(QStringLiteral("Åsa"), QStringLiteral("ö")), "Basic w4VzYTrDtg==");
}

TEST_F(LastnotaOnlineTest, LoginAnswersGiveTheirStatus)
{
    const struct {
        QJsonObject answer;
        const char* status;
        bool red;
    } cases[] = {
        {Answer(200, "{\"ok\": true, \"company\": \"Åkeri AB\"}"), "Ansluten (Åkeri AB).", false},
        {Answer(200, "{\"ok\": true, \"company\": null}"), "Ansluten.", false},
        {Answer(200, "{\"ok\": false, \"error\": \"Fel lösenord\"}"), "Fel lösenord", true},
        {Answer(500, "not json"), "Anslutningen misslyckades (HTTP 500).", true},
        {Answer(200, "{\"ok\": \"yes\"}"), "Kunde inte nå servern: ", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Removed so the wait in Serve waits for the new server's port, not the previous one.
        QFile::remove(dir.Path() + "port");
        Serve({{"/api/desktop/connect", c.answer}});
        const auto form = Form();
        EXPECT_TRUE(form->lblStatus->text().startsWith(QString::fromUtf8(c.status))) << form->lblStatus->text().toStdString();
        EXPECT_EQ(Red(*form), c.red);
        EXPECT_EQ(form->btnTransfer->isEnabled(), !c.red);
        EXPECT_TRUE(form->btnConnect->isEnabled());
        // Whatever the answer, the password must never appear in the status text.
        EXPECT_FALSE(form->lblStatus->text().contains(kPassword));
        server.kill();
        server.waitForFinished();
    }
    const QList<QJsonObject> seen = Seen();
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen[0]["raw"].toString(), QString::fromLatin1(OnlineLoginJson(kUser, kPassword)));
    EXPECT_EQ(seen[0]["login"].toObject()["username"].toString(), kUser);
    EXPECT_EQ(seen[0]["problems"].toArray().size(), 0);
}

TEST_F(LastnotaOnlineTest, ABlankUserOrPasswordSendsNothing)
{
    // No answers are configured. A blank or all-space user must fail before any request, which the
    // empty log at the end proves.
    Serve({});
    for (const char* user : {"   ", ""}) {
        const auto form = Form(QString::fromLatin1(user));
        EXPECT_EQ(form->lblStatus->text(), "Ange användarnamn och lösenord.");
        EXPECT_TRUE(Red(*form));
    }
    EXPECT_TRUE(Seen().isEmpty());
}

TEST_F(LastnotaOnlineTest, EverySetIsSentAndOneFailingSetStopsNoOther)
{
    const char* ok = "{\"ok\": true, \"imported\": 3, \"rows\": 3}";
    // Cargo gets HTTP 403 and farligtgods gets ok false. The sets after them must still be sent,
    // in the order the paths list checks.
    Serve({{"/api/desktop/connect", Answer(200, "{\"ok\": true}")},
           {"/api/desktop/import/recipients", Answer(200, ok)},
           {"/api/desktop/import/senders", Answer(200, "{\"ok\": true, \"imported\": 1, \"rows\": 1}")},
           {"/api/desktop/import/cargo", Answer(403, "{}")},
           {"/api/desktop/import/farligtgods", Answer(200, "{\"ok\": false, \"error\": \"Nej\"}")},
           {"/api/desktop/import/waybill", Answer(200, "{\"ok\": true, \"imported\": 10, \"rows\": 12, \"missingFile\": 2}")},
           {"/api/desktop/import/cmr", Answer(200, "{\"ok\": true, \"imported\": 1, \"rows\": 1, \"missingFile\": 0}")},
           {"/api/desktop/import/settings", Answer(200, "{\"ok\": true, \"saved\": 2}")}});
    const auto form = Form();
    ASSERT_TRUE(form->btnTransfer->isEnabled()) << form->lblStatus->text().toStdString();
    form->Transfer();
    // One CRLF-separated line per set. A failing set shows its HTTP status or the server's error
    // text. missingFile 2 adds "(2 utan fil)", while missingFile 0 adds nothing. The settings line
    // reports "saved".
    EXPECT_EQ(form->lblStatus->text(), QStringLiteral("Mottagare: 3 av 3 sparade\r\nGodsavsändare: 1 av 1 sparade\r\n"
                                                      "Gods: HTTP 403\r\nFarligt gods: Nej\r\n"
                                                      "Lastnotor: 10 av 12 sparade (2 utan fil)\r\nCMR: 1 av 1 sparade\r\n"
                                                      "Inställningar: 2 värden sparade"));
    // Red because two sets failed, yet every button is enabled again afterwards.
    EXPECT_TRUE(Red(*form));
    for (QPushButton* b : {form->btnConnect, form->btnTransfer, form->btnClose})
        EXPECT_TRUE(b->isEnabled());

    const QList<QJsonObject> seen = Seen();
    ASSERT_EQ(seen.size(), 8);
    QStringList paths;
    for (const QJsonObject& request : seen) {
        paths << request["path"].toString();
        EXPECT_EQ(request["problems"].toArray().size(), 0) << QJsonDocument(request).toJson().toStdString();
    }
    EXPECT_EQ(paths, QStringList({"/api/desktop/connect", "/api/desktop/import/recipients",
                                  "/api/desktop/import/senders", "/api/desktop/import/cargo",
                                  "/api/desktop/import/farligtgods", "/api/desktop/import/waybill",
                                  "/api/desktop/import/cmr", "/api/desktop/import/settings"}));
    EXPECT_EQ(seen[1]["rows"].toInt(), 3);
    // Table sets carry data and schema parts. The waybill set carries data plus the list of the
    // two XML files in the Lastnota folder.
    EXPECT_EQ(seen[1]["parts"].toArray(), QJsonArray({"data", "schema"}));
    EXPECT_EQ(seen[5]["parts"].toArray(), QJsonArray({"data", "files"}));
    EXPECT_EQ(seen[5]["files"].toArray(), QJsonArray({"Lastnota/370000001.xml", "Lastnota/370000002.xml"}));
    // The settings set sends the SysVar.ini text unchanged, CRLF line ends included.
    EXPECT_EQ(seen[7]["ini"].toString(), QStringLiteral("[Sender]\r\nName=Avsändaren AB\r\n[Doc]\r\nCopies=2\r\n"));
}

TEST_F(LastnotaOnlineTest, AMissingFolderSendsAnEmptyArchiveAndNoSettingsFileIsNoFault)
{
    // With no CMR folder and no SysVar.ini, the cmr set is still sent with an empty file list. The
    // settings set is not sent at all, which gives 7 requests instead of 8 and a status that is
    // not red.
    QDir(dir.Path() + "CMR").removeRecursively();
    QFile::remove(dir.Path() + "SysVar.ini");
    const char* ok = "{\"ok\": true, \"imported\": 0, \"rows\": 0}";
    QJsonObject answers{{"/api/desktop/connect", Answer(200, "{\"ok\": true}")}};
    for (const char* path : {"recipients", "senders", "cargo", "farligtgods", "waybill", "cmr"})
        answers[QStringLiteral("/api/desktop/import/") + path] = Answer(200, ok);
    Serve(answers);
    const auto form = Form();
    form->Transfer();
    EXPECT_TRUE(form->lblStatus->text().endsWith("CMR: 0 av 0 sparade\r\nInställningar: ingen Sysvar.ini hittades"))
        << form->lblStatus->text().toStdString();
    EXPECT_FALSE(Red(*form));
    const QList<QJsonObject> seen = Seen();
    ASSERT_EQ(seen.size(), 7);
    EXPECT_EQ(seen[6]["files"].toArray(), QJsonArray());
}

TEST_F(LastnotaOnlineTest, AServerThatNeverAnswersTimesOut)
{
    Serve({{"/api/desktop/connect", QJsonObject{{"hang", true}}}});
    auto form = std::make_unique<TLastnotaOnlineForm>();
    form->ServiceUrl = url;
    form->CaFile = certificates().Path("ca.pem");
    form->LoginResponseMs = 1500;
    form->edUser->setText(kUser);
    form->edPassword->setText(kPassword);
    QElapsedTimer took;
    took.start();
    form->Connect();
    EXPECT_LT(took.elapsed(), 15000);
    EXPECT_TRUE(form->lblStatus->text().startsWith("Kunde inte nå servern: ")) << form->lblStatus->text().toStdString();
    EXPECT_FALSE(form->btnTransfer->isEnabled());
}

TEST_F(LastnotaOnlineTest, UntrustedOrPlainPeersGetNoCredentials)
{
    Serve({{"/api/desktop/connect", Answer(200, "{\"ok\": true}")}});
    const struct {
        QString url;
        QString ca;
    } cases[] = {
        {url, certificates().Path("other.pem")},                 // a certificate nobody vouches for
        {QStringLiteral("http://192.0.2.1:9"), QString()},       // plain http to another computer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        TLastnotaOnlineForm form;
        form.ServiceUrl = c.url;
        form.CaFile = c.ca;
        form.edUser->setText(kUser);
        form.edPassword->setText(kPassword);
        form.Connect();
        EXPECT_TRUE(form.lblStatus->text().startsWith("Kunde inte nå servern: ")) << form.lblStatus->text().toStdString();
        EXPECT_FALSE(form.btnTransfer->isEnabled());
    }
    EXPECT_TRUE(Seen().isEmpty());
}
