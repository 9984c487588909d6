#pragma once
// Replaces a set of table files as one step: every new table is built beside
// the file it replaces, and only when all are built are they put in place.
// Each file replaced is kept beside it as "<file>.backup-<time>", and when a
// step fails, whatever was put in place is taken back out again.

#include "DbTypes.h"

#include <QDateTime>
#include <QString>

#include <vector>

class TTableSwap {
public:
    TTableSwap();
    // Removes the built files that were not put in place.
    ~TTableSwap();
    TTableSwap(const TTableSwap&) = delete;
    TTableSwap& operator=(const TTableSwap&) = delete;

    // Builds the empty table of `schema` beside its file in the folder `dir`.
    void Build(const QString& dir, const TTableSchema& schema);
    // Puts every built table in place; throws EDbError when that fails, once
    // the files replaced so far are back.
    void Commit();

private:
    struct TEntry {
        QString Target;
        QString Built;
        QString Kept;
        bool Placed = false;
    };
    // True when every file replaced is back in its place.
    bool putBack();

    std::vector<TEntry> FEntries;
    QDateTime FStarted;
};
