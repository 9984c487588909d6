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

#include <QMap>

class TDM1;

// A data folder as the program makes it, with every kind of content an
// installation carries: registers (AReceivers receivers), dangerous-goods
// texts, saved waybills, CMR notes and delivery notes with their files,
// templates, settings files and the CMR language table.
void FillDataFolder(const QString& ADir, int AReceivers = 3);

// What a data folder holds, to compare two: each table file as its sqlite3
// dump, every other file as its bytes, by path relative to the folder. The
// working folders of an interrupted copy are left out.
QMap<QString, QByteArray> Snapshot(const QString& ADir);

// Opens the data module on the folder, as the program would at start-up.
bool OpensAsDatabase(const QString& ADir);

// The text of a saved version-5 waybill with this receiver.
QByteArray WaybillFile(const QString& AName, const QString& ACity);
