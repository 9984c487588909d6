/*
 * Runs the Python and shell helper scripts the mail tests rely on and collects their results.
 * make_test_ca.sh builds the test CA once, TTestSmtpServer runs smtp_server.py as a child process
 * that saves into its own temporary directory, and ReadReceived runs read_message.py over one
 * saved message. The constructor blocks until the server prints a "PORT n" line on stdout, or
 * until a read waits ten seconds with nothing. Messages are found by probing 1.eml, 2.eml and so
 * on. ReadReceived also reads the attachment files and the .env file beside the message, each
 * empty when it cannot be opened.
 */
#include "MailTestSupport.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Every .py helper here runs through this interpreter path; make_test_ca.sh runs under /bin/sh
// instead.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Joins the compile-time source directory with a helper's file name under tests/mail.
QString Script(const char* AName) { return QStringLiteral(LNOTA_SOURCE_DIR "/tests/mail/") + QLatin1String(AName); }

QByteArray ReadAll(const QString& AFileName)
{
    QFile file(AFileName);
    // Gives an empty array when the file cannot be opened, so missing output reads as empty data.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

const TTestCerts& TestCerts()
{
    // Static, so the CA files outlive each test and are removed only at program exit.
    static QTemporaryDir dir;
    // The lambda runs only on the first call; later calls return the same paths.
    static const TTestCerts certs = [] {
        const int status = QProcess::execute(QStringLiteral("/bin/sh"), {Script("make_test_ca.sh"), dir.path()});
        // A failing script is recorded as a test failure, but the paths are returned anyway.
        EXPECT_EQ(status, 0) << "make_test_ca.sh";
        return TTestCerts{dir.filePath(QStringLiteral("ca.pem")), dir.filePath(QStringLiteral("server.pem")),
                          dir.filePath(QStringLiteral("server.key"))};
    }();
    return certs;
}

TTestSmtpServer::TTestSmtpServer(const TTestServerOptions& AOptions)
{
    QStringList args{Script("smtp_server.py"), QStringLiteral("--mode"), AOptions.Mode, QStringLiteral("--dir"),
                     FDir.path()};
    // Only the two TLS modes get the certificate and key; plain and silent servers run without
    // them.
    if (AOptions.Mode == QLatin1String("tls") || AOptions.Mode == QLatin1String("starttls"))
        args << QStringLiteral("--cert") << TestCerts().Cert << QStringLiteral("--key") << TestCerts().Key;
    // An empty user leaves AUTH off, and the password is passed only together with a user.
    if (!AOptions.User.isEmpty())
        args << QStringLiteral("--user") << AOptions.User << QStringLiteral("--password") << AOptions.Password;
    if (!AOptions.Mech.isEmpty())
        args << QStringLiteral("--mech") << AOptions.Mech;
    // The child's stderr goes straight to the test's own stderr, so only stdout is read for the
    // port line.
    FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess.start(kPython, args);
    // The server prints its port once it listens.
    while (FPort == 0 && (FProcess.canReadLine() || FProcess.waitForReadyRead(10000))) {
        if (!FProcess.canReadLine())
            continue; // the line comes in pieces
        const QByteArray line = FProcess.readLine().trimmed();
        // Other lines are skipped. For "PORT 2525", mid(5) gives "2525". A line that does not
        // parse gives 0, so the loop goes on.
        if (line.startsWith("PORT "))
            FPort = line.mid(5).toInt();
    }
    EXPECT_GT(FPort, 0) << "the test SMTP server did not start: " << FProcess.errorString().toStdString()
                        << " " << args.join(u' ').toStdString();
}

TTestSmtpServer::~TTestSmtpServer()
{
    // FDir is destroyed after this body, so the saved messages disappear together with the server.
    FProcess.kill();
    FProcess.waitForFinished(5000);
}

QStringList TTestSmtpServer::Messages() const
{
    QStringList files;
    const QDir dir(FDir.path());
    // Stops at the first missing number, so the list runs 1.eml, 2.eml and on up to the first gap.
    for (int n = 1; QFileInfo::exists(dir.filePath(QStringLiteral("%1.eml").arg(n))); ++n)
        files << dir.filePath(QStringLiteral("%1.eml").arg(n));
    return files;
}

TReceivedMail ReadReceived(const QString& AEmlFile)
{
    TReceivedMail mail;
    // Attachments go into a sibling directory, for example 1.eml.parts next to 1.eml.
    const QString out = AEmlFile + QStringLiteral(".parts");
    QDir().mkpath(out);
    QProcess reader;
    reader.start(kPython, {Script("read_message.py"), AEmlFile, out});
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    // Output that does not parse gives an empty object, so count is 0 and no attachments are read.
    mail.Json = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    const int count = int(mail.Json.value(QLatin1String("attachments")).toArray().size());
    for (int i = 0; i < count; ++i) {
        // The i-th JSON attachment is read from <out>/<i>.bin; a missing file still adds its path,
        // with empty bytes.
        mail.AttachmentFiles.push_back(QStringLiteral("%1/%2.bin").arg(out).arg(i));
        mail.Attachments.push_back(ReadAll(mail.AttachmentFiles.back()));
    }
    // chopped(4) drops ".eml", so 1.eml is paired with 1.env.
    QString envelope = QString::fromUtf8(ReadAll(AEmlFile.chopped(4) + QStringLiteral(".env")));
    mail.Envelope = envelope.split(u'\n', Qt::SkipEmptyParts);
    return mail;
}

int ClosedPort()
{
    // Binding port 0 lets the kernel pick a free loopback port. getsockname reads the port back,
    // and after close nothing listens on it.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    // sin_port is in network byte order.
    return ntohs(address.sin_port);
}

QString QpdfCheck(const QString& AFileName)
{
    QProcess qpdf;
    // Merged channels, so the returned verdict includes what qpdf writes to stderr.
    qpdf.setProcessChannelMode(QProcess::MergedChannels);
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), AFileName});
    qpdf.waitForFinished(30000);
    // Exit code 0 gives the empty string that callers treat as a pass; any other exit returns
    // qpdf's whole output.
    return qpdf.exitCode() == 0 ? QString() : QString::fromUtf8(qpdf.readAll());
}
