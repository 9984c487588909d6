#pragma once
// The saved documents of the document types at hand: every row of each
// type's index table, enriched from its document file, newest first. The
// saved-documents dialog and the command line list the same entries.

#include "LNotaTypes.h"
#include "SavedDocFile.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TDbTable;

// One document type: its folder (ending in "/") and its open index table.
struct TSavedDocsSource {
    TLNotaDocType Type = lndtUnknown;
    QString Path;
    TDbTable* Table = nullptr;
};

struct TSavedDocEntry {
    TLNotaDocType Type = lndtUnknown;
    TDbTable* Table = nullptr;
    int Id = -1;
    QString Number;
    QDateTime Date;
    TSavedDocFileState State = TSavedDocFileState::sdfMissing;
    TSavedDocReceiver Receiver;
    QString FileName; // the stored name, without folder
    QString FullPath; // folder + stored name
};

// Every entry of the sources (a source without a table gives none), sorted
// by date, newest first; entries of one date keep the table order.
std::vector<TSavedDocEntry> ReadSavedDocs(const std::vector<TSavedDocsSource>& ASources);

// "Frakt", "CMR" or "Följe".
QString SavedDocTypeName(TLNotaDocType AType);
// The receiver's name, or what is wrong with the file: "[Kan inte hitta
// filen]", "[Fel i filen]".
QString SavedDocReceiverText(const TSavedDocEntry& AEntry);
// The file a reader opens: the full path, or for a file that is missing or
// unreadable the stored name alone.
QString SavedDocFileText(const TSavedDocEntry& AEntry);
