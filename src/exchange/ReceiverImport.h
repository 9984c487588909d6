#pragma once
// Receivers from the first worksheet of a workbook: row 0 is a heading and
// never imported; every later row whose column A is not blank is one
// receiver, columns A to K in the order of kReceiverImportFields.

#include <QList>
#include <QString>
#include <QStringList>

class TDbTable;

// The receiver fields that columns A, B, C ... take, in order.
extern const QStringList kReceiverImportFields;

// The cell texts of one worksheet row, columns A to K, as the reader gives
// them (not trimmed).
using TReceiverRow = QStringList;

// Reads the rows to import from the workbook AFileName; throws on a file that
// cannot be read as a workbook.
QList<TReceiverRow> ReadReceiverRows(const QString& AFileName);

// Adds every row to the receivers table (open) as one change: either all are
// stored or, when one fails, none (the failure propagates). Each receiver
// is announced by telephone. Returns the number stored.
int StoreReceivers(TDbTable& AReceivers, const QList<TReceiverRow>& ARows);
