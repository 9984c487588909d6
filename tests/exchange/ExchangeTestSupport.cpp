#include "ExchangeTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

TToolRun RunTool(const QString& AProgram, const QStringList& AArgs, const QByteArray& AInput)
{
    QProcess process;
    process.start(AProgram, AArgs);
    process.write(AInput);
    process.closeWriteChannel();
    TToolRun run;
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = QStringLiteral("%1 did not finish: %2").arg(AProgram, process.errorString());
        return run;
    }
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void WriteBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << AFileName.toStdString();
    ASSERT_EQ(file.write(ABytes), ABytes.size());
}
