#pragma once
// Where table files live. Data folders are often copied from Windows, so a
// file or folder name is matched without regard to letter case.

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

} // namespace DbFiles
