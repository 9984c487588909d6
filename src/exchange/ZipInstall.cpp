/*
 * Packs a data folder's tables, saved documents and top-level settings files into a zip, and
 * unpacks such a zip back into the data folder. Export closes the tables, adds each subfolder's
 * table and document files and then the data folder's own files, and writes the archive in Close.
 * Import checks the archive's required index entries and its Unsafe verdict, unpacks it into a
 * staging folder inside the data folder, and then builds and commits a database copy from it. Both
 * report through the options' callbacks and share a local cancelled flag with the helpers, so
 * their catch blocks can tell a user's stop from a failure.
 */
#include "ZipInstall.h"

#include "DM.h"
#include "DatabaseCopy.h"
#include "DbFiles.h"
#include "StagingDir.h"
#include "StdDialogs.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The index tables an installation archive must hold, below its prefix.
const char* const kIndexEntries[] = {"lastnota/doc.dat", "cmr/doc.dat", "eget/doc.dat"};

// Adds every plain file of dir that matches any of the patterns, in name order, as prefix + file
// name. Subfolders are not searched, and no match adds nothing.
void addListed(TZipWriter& zip, const QString& dir, const QString& prefix, const QStringList& patterns)
{
    const QDir folder(dir);
    for (const QString& name : folder.entryList(patterns, QDir::Files, QDir::Name))
        zip.AddFile(prefix + name, folder.filePath(name));
}

// The table files of one folder: the table file must exist, its index and
// memo files are kept only by engines that have them.
void addTable(TZipWriter& zip, const QString& dir, const QString& prefix, const QString& table,
              const QStringList& optionalSuffixes)
{
    // A missing table file throws, which ends the whole export.
    const QString file = DbFiles::TableFile(dir, table);
    if (!QFileInfo(file).isFile())
        throw EZipError(QStringLiteral("The table file %1 is missing").arg(file));
    // The entry is always named table + ".dat", whatever name TableFile resolved; "doc" under
    // "Data/CMR/" becomes "Data/CMR/doc.dat".
    zip.AddFile(prefix + table + QStringLiteral(".dat"), file);
    for (const QString& suffix : optionalSuffixes) {
        // Optional files are added only when ResolveEntry finds a regular file, so an absent .idx
        // or .blb is skipped without error.
        const QString extra = DbFiles::ResolveEntry(dir, table + suffix);
        if (QFileInfo(extra).isFile())
            zip.AddFile(prefix + table + suffix, extra);
    }
}

QString subfolder(const QString& base, const QString& name)
{
    // The folder as ResolveEntry finds it under base, passed through DbFiles::Dir the same way the
    // data path is.
    return DbFiles::Dir(DbFiles::ResolveEntry(base, name));
}

void status(const TZipInstallOptions& AOptions, const QString& AText)
{
    // Every listener is optional; an unset one is simply not called.
    if (AOptions.OnStatus)
        AOptions.OnStatus(AText);
}

// The progress of a step for the options' listeners; false when the user
// wants to stop, which is remembered in ACancelled.
bool progress(const TZipInstallOptions& AOptions, double AShare, bool& ACancelled)
{
    if (AOptions.OnProgress)
        AOptions.OnProgress(AShare);
    // Sticky: once set, ACancelled stays true, and the short-circuit stops asking Cancelled after
    // that. The writer and the extractor read the return value as "keep going".
    ACancelled = ACancelled || (AOptions.Cancelled && AOptions.Cancelled());
    return !ACancelled;
}

} // namespace

bool ExportZipped(TDM1& ADM, const QString& AZipFile, const TZipInstallOptions& AOptions)
{
    // Remembered so the tables are reopened only if they were open, on both the success and the
    // failure paths.
    const bool wasOpen = ADM.IsOpen();
    ADM.OpenTables(false);
    const QString data = DbFiles::Dir(ADM.DataPath);
    bool cancelled = false;
    try {
        status(AOptions, QStringLiteral("Packar %1").arg(AZipFile));
        // Entries are only registered until Close writes them. No progress or cancel check happens
        // while files are being added.
        TZipWriter zip(AZipFile);
        const QStringList documents{QStringLiteral("*.xml"), QStringLiteral("*.tpl")};
        // Example: "CMR" gives the prefix "Data/CMR/", the entry "Data/CMR/doc.dat", an optional
        // "Data/CMR/doc.idx" and that folder's .xml and .tpl files. Only Lastnota also gets the
        // dangerous table.
        for (const char* name : {"CMR", "Eget", "Lastnota"}) {
            const QString folder = QString::fromLatin1(name);
            const QString dir = subfolder(data, folder);
            const QString prefix = QStringLiteral("Data/") + folder + '/';
            addTable(zip, dir, prefix, QStringLiteral("doc"), {QStringLiteral(".idx")});
            addListed(zip, dir, prefix, documents);
            if (folder == QLatin1String("Lastnota"))
                addTable(zip, dir, prefix, QStringLiteral("dangerous"),
                         {QStringLiteral(".idx"), QStringLiteral(".blb")});
        }
        // Only these patterns from the data folder itself; the subfolders were handled above.
        addListed(zip, data, QStringLiteral("Data/"),
                  {QStringLiteral("*.dat"), QStringLiteral("*.idx"), QStringLiteral("*.ini"),
                   QStringLiteral("*.xlsx")});
        status(AOptions, QStringLiteral("Skriver %1").arg(AZipFile));
        // Set just before Close, so the bar tracks only the writing. The lambda holds references,
        // so the cancelled flag it sets is the one the catch below reads.
        zip.OnProgress = [&AOptions, &cancelled](double share) { return progress(AOptions, share, cancelled); };
        zip.Close();
    } catch (const std::exception& e) {
        // cancelled is true only if a progress call saw the user's stop; the exception is then
        // reported as a cancel, not an error.
        if (cancelled)
            InfoDialog(QStringLiteral("Sparandet avbröts; ingen Zip-fil skrevs."));
        else
            ErrorDialog(QStringLiteral("Kunde inte spara installationen: %1").arg(QString::fromUtf8(e.what())));
        if (wasOpen)
            ADM.OpenTables(true);
        return false;
    }
    if (wasOpen)
        ADM.OpenTables(true);
    return true;
}

bool ImportZipped(TDM1& ADM, const QString& AZipFile, const TZipInstallOptions& AOptions)
{
    // A missing file is refused before the tables or the data folder are touched.
    if (!QFileInfo(AZipFile).isFile()) {
        ErrorDialog(QStringLiteral("Kan inte öppna Zip-filen."));
        return false;
    }
    const bool wasOpen = ADM.IsOpen();
    bool cancelled = false;
    try {
        // The data folder must exist, because the staging folder is made inside it.
        QDir().mkpath(ADM.DataPath);
        // A staging folder left by an earlier run is dealt with, and reported, before a new one is
        // made.
        ReportStagingRecovery(RecoverStaging(ADM.DataPath));
        TZipReader zip(AZipFile);
        // Archives holding "data/items.dat" keep everything under "data/", and others keep it at
        // the root. With the prefix, the first required entry is "data/lastnota/doc.dat".
        const QString prefix = zip.Contains(QStringLiteral("data/items.dat")) ? QStringLiteral("data/") : QString();
        for (const char* entry : kIndexEntries)
            if (!zip.Contains(prefix + QString::fromLatin1(entry))) {
                ErrorDialog(QStringLiteral("Zip-filen inehåller inte en Lastnota installation."));
                return false;
            }
        // Unsafe returns a reason, empty when the archive passes within MaxBytes. At this and the
        // earlier returns the tables have not been closed, so nothing needs reopening.
        const QString unsafe = zip.Unsafe(AOptions.MaxBytes);
        if (!unsafe.isEmpty()) {
            ErrorDialog(QStringLiteral("Zip-filen importeras inte: %1.").arg(unsafe));
            return false;
        }
        // Unpacked inside the data folder, in a folder of ours that the next
        // open removes should this process be killed.
        const TStagingDir work(ADM.DataPath);
        status(AOptions, QStringLiteral("Packar upp %1").arg(AZipFile));
        const QString target = prefix.isEmpty() ? work.Path() + QStringLiteral("Data/") : work.Path();
        QDir().mkpath(target);
        // The same sticky progress lambda as the export; a false answer stops the extraction.
        zip.ExtractAll(target, [&AOptions, &cancelled](double share) { return progress(AOptions, share, cancelled); });
        const QString old = DbFiles::Dir(DbFiles::ResolveEntry(work.Path(), QStringLiteral("Data")));

        TDatabaseCopy copy(ADM, old, ADM.DataPath);
        // Mirrors progress() without reporting a share, so a stop during the copy also sets the
        // flag the catch reads.
        copy.Cancelled = [&AOptions, &cancelled] {
            cancelled = cancelled || (AOptions.Cancelled && AOptions.Cancelled());
            return cancelled;
        };
        // Build runs before the status text and Commit, so a failure while building throws before
        // Commit is ever called.
        copy.Build();
        status(AOptions, QStringLiteral("Byter in den nya databasen"));
        copy.Commit();
    } catch (const EStagingNotRestored& e) {
        ErrorDialog(QStringLiteral("Importen avbröts och kunde inte tas tillbaka helt; ett nytt försök görs "
                                   "när databasen öppnas nästa gång: %1")
                        .arg(e.Message()));
        return false;
    } catch (const std::exception& e) {
        if (cancelled)
            InfoDialog(QStringLiteral("Importen avbröts; databasen är oförändrad."));
        else
            ErrorDialog(QStringLiteral("Importen avbröts; databasen är oförändrad: %1")
                            .arg(QString::fromUtf8(e.what())));
        // Reopened only when the tables were open before and are closed now; the copy may have
        // left them either way.
        if (wasOpen && !ADM.IsOpen())
            ADM.OpenTables(true);
        return false;
    }
    return true;
}
