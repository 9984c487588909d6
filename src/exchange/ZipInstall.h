#pragma once
// A whole installation (tables, saved documents, templates, settings files
// and the CMR language table) as one zip file, to move it to another
// computer or keep a copy, and back again.

#include <QString>

#include <functional>

class TDM1;

struct TZipInstallOptions {
    // An archive that unpacks to more than this is refused as a whole.
    qint64 MaxBytes = qint64(8) << 30;
    // Answers true when the user wants to stop; asked after every file and row.
    std::function<bool()> Cancelled;
    // The share (0..1) done of the step being run: writing the archive, or
    // unpacking it (a table copy reports through the data module).
    std::function<void(double)> OnProgress;
    // What is being done, for a status line or standard error.
    std::function<void(const QString&)> OnStatus;
};

// Writes the data folder of ADM into AZipFile, which appears complete or
// not at all. The tables are closed meanwhile and opened again after.
// Failures are shown in an error dialog; true when written.
bool ExportZipped(TDM1& ADM, const QString& AZipFile, const TZipInstallOptions& AOptions = {});

// Replaces the database of ADM's data folder by the one in AZipFile. The
// archive is checked as a whole first (the index tables it must hold, no
// entry that would land outside the folder, no links, a sane size) and a
// refused one changes nothing; the new database is built beside the current
// one and swapped in only when complete, so any failure or cancel leaves
// the current data as they were. Messages are shown in dialogs; true when
// the import ran.
bool ImportZipped(TDM1& ADM, const QString& AZipFile, const TZipInstallOptions& AOptions = {});
