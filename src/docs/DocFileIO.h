#pragma once
// Where the documents write: names that stay inside a document folder, and
// files that appear complete or not at all.

#include <QString>

#include <functional>

class QIODevice;

// Whether AName can name a file directly inside a folder: not empty, no
// "/", "\", ":", "..", no control characters, and not only dots and blanks.
bool IsPlainFileName(const QString& AName);

// The name of AFileName below AFolder when it lies directly in it and is a
// plain file name; empty otherwise.
QString FileNameInFolder(const QString& AFolder, const QString& AFileName);

// Writes AFileName through AWrite into a file beside it that replaces it
// only when AWrite returned and everything reached the disk. On any failure
// (AWrite throws, the disk is full, the folder is not writable) the earlier
// file stays as it was and the failure propagates; a write failure is
// thrown as ELNotaError.
void WriteFileAtomically(const QString& AFileName, const std::function<void(QIODevice&)>& AWrite);
