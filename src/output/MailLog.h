#pragma once
// The mail log: one row of the mail table per e-mail sent.

#include <QDateTime>
#include <QString>

#include <vector>

class TDbTable;

struct TMailLogRow {
    int Status = 0; // 1: sent
    QDateTime Date;
    QString To;
    QString Subject;
    QString Number;
};

// Logs a sent e-mail: status 1, now, the recipient as typed, the subject and
// the document number.
void WriteMailLog(TDbTable& ATable, const QString& ATo, const QString& ASubject, const QString& ANumber);

// Every row, the newest first.
std::vector<TMailLogRow> ReadMailLog(TDbTable& ATable);
