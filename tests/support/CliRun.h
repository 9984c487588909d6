#pragma once
// Runs the command-line companion built with the tests (LNOTA_CLI, set per
// test program) and keeps its exit status and what it wrote.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TRun {
    int Status = -1; // -1: it crashed or did not finish in time
    QString Out;
    QString Err;
};

inline TRun RunLnota(const QStringList& AArgs,
                     const QProcessEnvironment& AEnv = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(AEnv);
    process.start(QStringLiteral(LNOTA_CLI), AArgs);
    TRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}
