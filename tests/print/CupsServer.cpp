/*
 * Runs a throwaway cupsd for the print tests. SharedCupsServer builds one TCupsServer on its first
 * call, but only when Missing finds every required file, and points CUPS_SERVER at its socket; a
 * gtest environment deletes it after the last test. The constructor's Start lays out folders and
 * configuration in the temporary folder, launches cupsd in a private mount namespace, waits for
 * the socket and adds the cups-pdf queue through Lp. Take then polls the output folder and lpstat,
 * remembering in FTaken what it has already returned, and Log supplies the error log's tail for
 * messages.
 */
#include "CupsServer.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QString Cupsd = QStringLiteral("/usr/sbin/cupsd");
const QString Backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString Ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool WriteText(const QString& AFile, const QString& AText)
{
    QFile file(AFile);
    return file.open(QIODevice::WriteOnly) && file.write(AText.toUtf8()) >= 0;
}

TCupsServer* Shared = nullptr;

class TCupsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete Shared;
        Shared = nullptr;
    }
};

// Registered during static initialisation, so gtest, which owns the environment, runs TearDown
// after all tests, and the server's destructor stops cupsd.
const auto* const Environment = ::testing::AddGlobalTestEnvironment(new TCupsEnvironment);

} // namespace

TCupsServer* SharedCupsServer()
{
    // Built at most once. A server whose Start failed is still kept and returned, so callers must
    // check Failure; while something is missing, every call returns nullptr.
    if (!Shared && TCupsServer::Missing().isEmpty()) {
        Shared = new TCupsServer;
        // Set for this whole process, so the printing code under test, and not only Lp, reaches
        // the private scheduler.
        qputenv("CUPS_SERVER", Shared->Socket().toLocal8Bit());
    }
    return Shared;
}

QString TCupsServer::Missing()
{
    // Returns the first absent path, for example the backend path when only cupsd exists, or an
    // empty string when all four exist.
    for (const QString& file : {Cupsd, Backend, Ppd, QStringLiteral("/usr/bin/unshare")})
        if (!QFileInfo::exists(file))
            return file;
    return {};
}

TCupsServer::TCupsServer()
{
    // Start records its own reason on most failures; the error log tail covers the rest, such as
    // an invalid temporary folder.
    if (!Start() && FFailure.isEmpty())
        FFailure = QStringLiteral("cupsd did not start: ") + Log();
}

TCupsServer::~TCupsServer()
{
    // Stops cupsd with a terminate request first and kills it after ten seconds. The last wait
    // lets it exit before the members, FDir among them, are destroyed.
    if (FCupsd.state() != QProcess::NotRunning) {
        FCupsd.terminate();
        if (!FCupsd.waitForFinished(10000))
            FCupsd.kill();
        FCupsd.waitForFinished(5000);
    }
}

bool TCupsServer::Start()
{
    if (!FDir.isValid())
        return false;
    const QString root = FDir.path();
    // Filters run as the scheduler's unprivileged user and must reach the
    // spool; the folder holds nothing but the server's own files.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    const QDir dir(root);
    for (const char* sub : {"etc/ppd", "spool/tmp", "cache", "state", "log", "out"})
        dir.mkpath(QLatin1String(sub));
    // 0x7777 grants read, write and execute to owner, user, group and others, so the unprivileged
    // filters and backend can write spool files and PDFs.
    const auto everyone = QFileDevice::Permissions(0x7777);
    QFile::setPermissions(dir.filePath(QStringLiteral("spool/tmp")), everyone);
    QFile::setPermissions(dir.filePath(QStringLiteral("out")), everyone);

    const QString etc = dir.filePath(QStringLiteral("etc"));
    // Every %1 is the temporary folder, so with root /tmp/x the error log becomes
    // /tmp/x/log/error_log; cupsd.conf instead gets the socket path to listen on.
    const bool written =
        WriteText(etc + QStringLiteral("/cupsd.conf"),
                  QStringLiteral("Listen %1\nLogLevel info\nWebInterface No\nBrowsing Off\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                      .arg(Socket())) &&
        WriteText(etc + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1/etc\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                                 "CacheDir %1/cache\nStateDir %1/state\nErrorLog %1/log/error_log\n"
                                 "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nFatalErrors none\n")
                      .arg(root)) &&
        WriteText(etc + QStringLiteral("/cups-pdf.conf"),
                  QStringLiteral("Out %1/out\nAnonDirName %1/out\nLog %1/log\nGrp root\n").arg(root));
    if (!written) {
        FFailure = QStringLiteral("cannot write the configuration in ") + root;
        return false;
    }
    FCupsd.setProcessChannelMode(QProcess::MergedChannels);
    // The script's trailing arguments become $0 (cupsd) and $1 (root). Inside its own namespace,
    // sh bind-mounts root/etc over /etc/cups and execs cupsd in the foreground with both
    // configuration files.
    FCupsd.start(QStringLiteral("/usr/bin/unshare"),
                 {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                  QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("mount --bind \"$1/etc\" /etc/cups && exec %1 -f -c \"$1/etc/cupsd.conf\" "
                                 "-s \"$1/etc/cups-files.conf\"")
                      .arg(Cupsd),
                  QStringLiteral("cupsd"), root});
    if (!FCupsd.waitForStarted(10000)) {
        FFailure = QStringLiteral("cannot start unshare: ") + FCupsd.errorString();
        return false;
    }
    // The socket appears once cupsd listens. Polling every 50 ms stops early if the process exits,
    // and otherwise after twenty seconds.
    const QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(Socket())) {
        if (FCupsd.state() == QProcess::NotRunning || deadline.hasExpired()) {
            FFailure = QStringLiteral("cupsd did not listen: ") + QString::fromUtf8(FCupsd.readAll()) + Log();
            return false;
        }
        QThread::msleep(50);
    }
    QString out;
    // The filter turning the program's PDF into the queue's PostScript keeps
    // the texts as texts only with the cairo renderer; with the others the
    // delivered PDF has glyphs without characters, which no text tool reads.
    if (!Lp({QStringLiteral("lpadmin"), QStringLiteral("-p"), QLatin1String(Queue), QStringLiteral("-E"),
             QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), Ppd,
             QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
            &out)) {
        FFailure = QStringLiteral("lpadmin failed: ") + out + Log();
        return false;
    }
    return true;
}

bool TCupsServer::Lp(const QStringList& AArgs, QString* AOut) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), Socket());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // AArgs must not be empty; its first entry is the tool name. The tool is tried in /usr/sbin,
    // then /usr/bin, and false returns without touching AOut when neither starts.
    process.start(QStringLiteral("/usr/sbin/") + AArgs[0], AArgs.mid(1));
    if (!process.waitForStarted(10000)) {
        process.start(QStringLiteral("/usr/bin/") + AArgs[0], AArgs.mid(1));
        if (!process.waitForStarted(10000))
            return false;
    }
    // Output is read even after the 30-second timeout; success needs a finished, normal exit with
    // code 0.
    const bool done = process.waitForFinished(30000);
    if (AOut)
        *AOut = QString::fromUtf8(process.readAll());
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QList<QByteArray> TCupsServer::Take(int AFiles, int ATimeoutMs)
{
    const QDir out(FDir.filePath(QStringLiteral("out")));
    const QDeadlineTimer deadline(ATimeoutMs);
    for (;;) {
        QStringList fresh;
        // QDir::Time sorts newest first, and Reversed turns this into oldest first; files returned
        // earlier are skipped.
        for (const QFileInfo& file : out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            if (!FTaken.contains(file.filePath()))
                fresh.append(file.filePath());
        QString pending;
        Lp({QStringLiteral("lpstat"), QStringLiteral("-o")}, &pending);
        // Files are accepted only once lpstat -o prints nothing, and then every fresh file is
        // returned. With AFiles 1 and two new PDFs, both come back; an unreadable one becomes an
        // empty array but is still marked taken.
        if (fresh.size() >= AFiles && pending.trimmed().isEmpty()) {
            QList<QByteArray> files;
            for (const QString& name : fresh) {
                QFile file(name);
                files.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
                FTaken.append(name);
            }
            return files;
        }
        // Returns an empty list after the deadline; until then it polls every 100 ms.
        if (deadline.hasExpired())
            return {};
        QThread::msleep(100);
    }
}

QString TCupsServer::Log() const
{
    QFile file(FDir.filePath(QStringLiteral("log/error_log")));
    // Only the last 4000 bytes, to keep failure messages short; empty while no log exists.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
}
