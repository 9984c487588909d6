#pragma once
// The search of the database-path dialog: folders that hold a table file
// "Receivers.dat", below a drive root or any folder.

#include <QStringList>

namespace DataDirSearch {

// The roots offered for a search: C:\ to Z:\ where drive letters exist,
// otherwise the file-system roots of this system.
QStringList Roots();

// Every folder below `root` (itself included) holding "Receivers.dat"
// (letter case ignored), with a trailing "/": the folder itself, so that a
// folder taken from the list is the one the tables open from. Symbolic
// links and the kernel's virtual folders are not followed.
QStringList Find(const QString& root);

} // namespace DataDirSearch
