#pragma once
// A private CUPS server for the print tests: cupsd with its configuration,
// spool, logs and output in a temporary folder, listening on a socket there,
// with one cups-pdf queue whose jobs arrive as PDF files in Output(). The
// server's configuration folder is mounted over the system's one in a mount
// namespace of its own, since cups-pdf reads its settings only from there;
// the system's CUPS is never touched. Needs root, as cupsd in CI runs.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TCupsServer;

// The server of the test program, started on first use with CUPS_SERVER
// pointing at it (the spooler's client library keeps the server it first
// talked to, so there is one per program) and stopped after the last test;
// nullptr when CUPS is not installed.
TCupsServer* SharedCupsServer();

class TCupsServer {
public:
    static constexpr const char* Queue = "lnota-pdf";

    TCupsServer();
    ~TCupsServer();
    TCupsServer(const TCupsServer&) = delete;
    TCupsServer& operator=(const TCupsServer&) = delete;

    // Why the server cannot run here (empty: it runs).
    const QString& Failure() const { return FFailure; }
    // The value for CUPS_SERVER.
    QString Socket() const { return FDir.filePath(QStringLiteral("cups.sock")); }
    // Waits until AFiles PDF files have arrived since the last Take and no
    // job is pending; returns them oldest first (empty after the timeout).
    QList<QByteArray> Take(int AFiles, int ATimeoutMs = 60000);
    // The scheduler's error log, for failure messages.
    QString Log() const;

    // Whether cupsd and the cups-pdf backend are installed.
    static QString Missing();

private:
    bool Start();
    bool Lp(const QStringList& AArgs, QString* AOut = nullptr) const;

    QTemporaryDir FDir;
    QProcess FCupsd;
    QString FFailure;
    QStringList FTaken;
};
