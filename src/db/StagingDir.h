#pragma once
// A hidden folder ".lnota-copy-XXXXXX" inside a data folder, in which a copy
// builds the files that are to replace the folder's own, so that they are
// put in place by renames on one file system.
//
// A marker file in it names the process that made it (process id, start time
// and computer), so a folder left behind by a killed process is known to be
// ours and removed at the next open; a folder without the marker is never
// touched. Before the first file is put in place, the whole list of renames
// is written into a journal in the folder, and the journal is removed only
// when every rename is done: a process killed between the two leaves the
// journal, and the next open puts every replaced file back from it, so the
// data folder never stays with old and new files mixed.

#include "DbTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

// Thrown by a commit that failed and could not put back every file it had
// replaced: the data folder holds old and new files until the next open.
class EStagingNotRestored : public EDbError {
public:
    using EDbError::EDbError;
};

class TStagingDir {
public:
    // Creates the folder inside AParent (EDbError when it cannot).
    explicit TStagingDir(const QString& AParent);
    // Removes whatever is left in the folder.
    ~TStagingDir();
    TStagingDir(const TStagingDir&) = delete;
    TStagingDir& operator=(const TStagingDir&) = delete;

    // The folder, with a trailing "/".
    const QString& Path() const { return FPath; }

    // Puts every file built below Path() in place of the file at the same
    // path in the parent folder (matched without regard to letter case),
    // creating missing subfolders. A file replaced is kept beside as
    // "<file>.backup-<time>". When a rename fails, the files already placed
    // are taken back out and EDbError is thrown (EStagingNotRestored when
    // not all of them could be). AProgress hears of every file put in place.
    void Commit(const std::function<void(int ADone, int ATotal)>& AProgress = {});

private:
    QString FParent;
    QString FPath;
};

// What RecoverStaging did.
struct TStagingRecovery {
    // Interrupted copies whose replaced files were all put back.
    int RolledBack = 0;
    // Files that could not be put back (their replacements stay in place, the
    // original beside as "*.backup-<time>"); the folder of that copy and its
    // journal are kept, so the next open tries again.
    QStringList NotRestored;
    // Folders of ours left without a journal and removed.
    int Removed = 0;
};

// Clears up after copies of ours in ADataDir whose process is gone: puts
// back the files an interrupted commit had replaced, then removes the
// folder. Folders of a running process are left alone; so are folders of
// another computer until their marker (or journal) has stayed unchanged for
// a day (ten minutes for a journal, since renames take seconds).
TStagingRecovery RecoverStaging(const QString& ADataDir);
