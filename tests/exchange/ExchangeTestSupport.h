#pragma once
// Shared by the exchange tests: outside tools run on what the program wrote.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TToolRun {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs APROGRAM with AArgs and waits for it (ten minutes at most).
TToolRun RunTool(const QString& AProgram, const QStringList& AArgs, const QByteArray& AInput = {});

void WriteBytes(const QString& AFileName, const QByteArray& ABytes);
