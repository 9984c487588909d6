#pragma once
// Where table files live. Data folders are often copied from Windows, so a
// file or folder name is matched without regard to letter case.

#include <QDateTime>
#include <QString>

namespace DbFiles {

// The directory with a trailing "/" (backslashes from settings written on
// Windows become "/").
QString Dir(const QString& path);

// The entry `name` inside `dir`, matched without regard to case; when none
// exists, the path it would have (so it can be created).
QString ResolveEntry(const QString& dir, const QString& name);
bool EntryExists(const QString& dir, const QString& name);

// The file of table `table` in `dir`: the table name in lower case + ".dat".
QString TableFile(const QString& dir, const QString& table);

// A name beside `path` for a file being built, unique to this process and call.
QString TemporarySibling(const QString& path, const QString& purpose);

// Moves a completely built file into place; false when `target` exists.
bool MoveIntoPlace(const QString& built, const QString& target);

// A free name beside `file` under which a file it replaced is kept:
// "<file>.<purpose>-yyyyMMdd-HHmmss", with "-2", "-3" ... added when taken.
QString KeptName(const QString& file, const QString& purpose, const QDateTime& when);

// Renames the table file `from` to `to` and its rollback journal with it;
// the file goes first and its journal right after, before anything else can
// take the old name: a journal beside a file it does not belong to would be
// played back into that file. False, with both where they were, on failure.
bool MoveWithJournal(const QString& from, const QString& to);

// Puts the completely built file `built` in place of `target`. A `target`
// that exists is first moved, with the rollback journal beside it, to `kept`.
// Every step is a rename: nothing is copied or deleted, and no other open
// of the table file can release the locks held on it. False when a step
// failed; every file is then where it was.
bool SwapIn(const QString& built, const QString& target, const QString& kept);

// Undoes a SwapIn: `target` goes back to `built`, `kept` back to `target`.
bool SwapBack(const QString& built, const QString& target, const QString& kept);

} // namespace DbFiles
