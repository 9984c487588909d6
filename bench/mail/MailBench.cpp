// One document's four PDF pages (the delivery note's page four times) sent
// through the e-mail dialog to the local test server: the time from pressing
// OK to "Klar", the sending alone, and Python's smtplib sending the same four
// files to the same server in the same run. Medians of 20 rounds.

#include "CreateTables.h"
#include "DM.h"
#include "LNotaDocDeliveryNote.h"
#include "QvSVGImage.h"
#include "RegisterModal.h"
#include "SendEMail.h"
#include "SmtpSender.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRounds = 20;
constexpr int kPages = 4;

// Takes a copy, so sorting leaves the caller's vector untouched. For an even count it returns the
// upper middle value, e.g. index 10 of 20, and it needs at least one value.
double Median(std::vector<double> AValues)
{
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

// Prefixes a relative path with the compile-time source directory to reach the helper scripts.
QString Source(const char* APath) { return QStringLiteral(LNOTA_SOURCE_DIR "/") + QLatin1String(APath); }

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir data, received;
    // Program data goes into a temporary folder that is removed when data goes out of scope. The
    // trailing slash is needed because paths are formed by appending file names.
    ProgDataPath = data.path() + u'/';
    TDM1 dm;
    dm.VerifyDatabase(ProgDataPath);
    dm.DataPath = ProgDataPath;
    // A path question gets an empty answer instead of waiting for user input.
    dm.OnAskPath = [](bool) { return QString(); };
    dm.OpenTables(true);
    // Sets the global data module pointer for code that reads DM1. It is cleared before main
    // returns, while dm is still alive.
    DM1 = &dm;

    QProcess server;
    server.start(QStringLiteral("/usr/bin/python3"), {Source("tests/mail/smtp_server.py"), QStringLiteral("--dir"),
                                                      received.path()});
    int port = 0;
    // Reads the server's output line by line until a "PORT n" line appears. Each wait gives up
    // after 10 s, so a silent server ends the loop with port still 0.
    while (port == 0 && (server.canReadLine() || server.waitForReadyRead(10000)))
        if (server.canReadLine()) {
            const QByteArray line = server.readLine().trimmed();
            if (line.startsWith("PORT "))
                port = line.mid(5).toInt();
        }
    if (port == 0) {
        std::fprintf(stderr, "the test SMTP server did not start\n");
        return 1;
    }
    const QString ini = ProgDataPath + SysVarFiles::SysVar;
    // Each Write uses a new TIniFile on the same file; the dialog is given this path through
    // Execute.
    TIniFile(ini).Write(SysVarKeys::MailSendServer, QStringLiteral("127.0.0.1"));
    TIniFile(ini).Write(SysVarKeys::MailSMTPPort, QString::number(port));
    TIniFile(ini).Write(SysVarKeys::MailSenderAddress, QStringLiteral("frakt@quorvel.se"));

    std::vector<std::unique_ptr<QBuffer>> pages;
    std::vector<QIODevice*> streams;
    QStringList names, files;
    {
        // The surface and the note live only in this block, while the PDF bytes outlive them in
        // the QBuffers.
        TQvSVGImage surface;
        TLNotaDocDeliveryNote note(&surface);
        note.Show();
        for (int i = 0; i < kPages; ++i) {
            auto page = std::make_unique<QBuffer>();
            page->open(QIODevice::ReadWrite);
            // The same page is rendered kPages times, so all the attachments have the same
            // content. Each is also written to a file for the Python run.
            note.SaveToStreamPDF(*page, 0);
            files << received.filePath(QStringLiteral("page%1.pdf").arg(i + 1));
            QFile file(files.back());
            file.open(QIODevice::WriteOnly);
            file.write(page->data());
            names << QStringLiteral("Sida %1").arg(i + 1);
            // The raw pointer is taken before the move. Moving the unique_ptr does not move the
            // buffer, so streams stays valid for as long as pages holds them.
            streams.push_back(page.get());
            pages.push_back(std::move(page));
        }
    }

    // The dialog runs without being shown: each round presses OK once.
    std::vector<double> dialogMs;
    // Stands in for showing the dialog. It fills the recipient, presses OK and times the click
    // until it returns; the status is checked for "Klar" afterwards.
    SetModalRunner([&dialogMs](QDialog& ADialog) {
        auto& form = static_cast<TfrmSendEMail&>(ADialog);
        form.edTo->setText(QStringLiteral("Åsa Öberg <asa@example.se>"));
        QElapsedTimer clock;
        clock.start();
        form.btnOk->click();
        dialogMs.push_back(clock.nsecsElapsed() / 1e6);
        if (form.lblStatus->text() != QLatin1String("Klar"))
            std::fprintf(stderr, "sending failed\n");
        // Returning the form's own result lets Execute go on as if the dialog had been closed by
        // the user.
        return form.result();
    });
    // A new dialog for each round, each given the same page names, streams and ini path.
    for (int round = 0; round < kRounds; ++round)
        TfrmSendEMail().Execute(names, streams, QStringLiteral("Följesedel"), QStringLiteral("1001"), ini);

    TSmtpSettings settings;
    settings.Host = QStringLiteral("127.0.0.1");
    settings.Port = port;
    TMailMessage message;
    message.From = QStringLiteral("frakt@quorvel.se");
    message.ToName = QStringLiteral("Åsa Öberg");
    message.ToAddress = QStringLiteral("asa@example.se");
    message.Subject = QStringLiteral("Följesedel 1001");
    message.Text = QStringLiteral("Följesedel 1001 från Quorvel Frakt AB");
    for (int i = 0; i < kPages; ++i)
        message.Attachments.push_back({QStringLiteral("Följesedel_%1.pdf").arg(i + 1), pages[size_t(i)]->data()});
    std::vector<double> senderMs;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        if (!TSmtpSender().Send(settings, message).Ok)
            std::fprintf(stderr, "sending failed\n");
        senderMs.push_back(clock.nsecsElapsed() / 1e6);
    }

    QProcess python;
    // The script is given the port, the round count and the page files. Its output is read as one
    // millisecond figure per line.
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{Source("bench/mail/smtplib_send.py"), QString::number(port), QString::number(kRounds)} +
                     files);
    // Waits at most 300 s; blank output lines are skipped below.
    python.waitForFinished(300000);
    std::vector<double> pythonMs;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            pythonMs.push_back(line.toDouble());
    // The server is stopped only once all three kinds of sending are done.
    server.kill();
    server.waitForFinished();
    // Only the Python list is checked, since Median needs at least one value and this is the one
    // that can come back empty.
    if (pythonMs.empty()) {
        std::fprintf(stderr, "smtplib did not run: %s\n", python.readAllStandardError().constData());
        return 1;
    }

    qint64 bytes = 0;
    for (const auto& page : pages)
        bytes += page->size();
    std::printf("one message, %d PDF pages, %lld bytes, to a local aiosmtpd; medians of %d rounds\n", kPages,
                static_cast<long long>(bytes), kRounds);
    std::printf("  dialog, OK to \"Klar\" (with log row):  %8.2f ms\n", Median(dialogMs));
    std::printf("  TSmtpSender::Send alone:              %8.2f ms\n", Median(senderMs));
    std::printf("  Python smtplib, same files:           %8.2f ms\n", Median(pythonMs));
    // A value above 1 means TSmtpSender took longer than smtplib.
    std::printf("  ratio sender / smtplib:               %8.2f\n", Median(senderMs) / Median(pythonMs));
    DM1 = nullptr;
    return 0;
}
