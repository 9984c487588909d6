#pragma once
// The search of the database-path dialog: folders that hold a table file
// "Receivers.dat", below a drive root or any folder.

#include <QStringList>

#include <functional>

namespace DataDirSearch {

// The roots offered for a search: C:\ to Z:\ where drive letters exist,
// otherwise the file-system roots of this system.
QStringList Roots();

// Every folder below `root` (itself included) holding "Receivers.dat"
// (letter case ignored), each given as ShortenDataDir makes it. Symbolic
// links and the kernel's virtual folders are not followed.
QStringList Find(const QString& root);

// The part of a folder ahead of its first "data" segment (case ignored;
// only when that segment does not begin the path), with a trailing "/".
QString ShortenDataDir(const QString& dir);

} // namespace DataDirSearch
