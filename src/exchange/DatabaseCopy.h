#pragma once
// The copy of a whole database (the tables, their saved documents, the
// templates and the settings files) from another data folder into the
// current one: the folder of an earlier installation or an unpacked
// installation archive. Everything is built in a folder of its own inside
// the destination and swapped in only when it is complete, so a failure or a
// cancel leaves the current database and documents exactly as they were.

#include "LNotaTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class TStagingDir;
class TDM1;
struct TStagingRecovery;

// Thrown when the user cancels a copy.
class ECopyCancelled : public std::runtime_error {
public:
    ECopyCancelled() : std::runtime_error("Cancelled") {}
};

// The receiver summary of a saved document: its receiver's first and second
// line as "first/second" (the second only when present), taken from a
// version-3 or version-5 file; nothing when the file is neither.
std::optional<QString> DocReceiverSummary(const QByteArray& AFile, TLNotaDocType AType);

// Copies the rows of table ATable from the folder ASource into the existing
// table of that name in ADest, field by field by name, keeping the Ids and
// the Id counter. A document table also copies each row's document file and
// takes its summary; a row whose file is missing is left out, and so is the
// row of a file of another version (the file is still copied). Reports
// through ADM's progress. Returns the rows added; 0 without notice when the
// source has no such table. ACancelled is asked after every row.
int CopyTable(TDM1& ADM, const QString& ASource, const QString& ADest, const QString& ATable,
              const QString& AUIName, TLNotaDocType ADocType,
              const std::function<bool()>& ACancelled = {});

// Copies every "*.tpl" directly in ASource into ADest, replacing.
void CopyTemplates(const QString& ASource, const QString& ADest);

class TDatabaseCopy {
public:
    // AOldData: the source data folder; ADest: the data folder it replaces.
    TDatabaseCopy(TDM1& ADM, const QString& AOldData, const QString& ADest);
    // Removes whatever was built and not swapped in.
    ~TDatabaseCopy();
    TDatabaseCopy(const TDatabaseCopy&) = delete;
    TDatabaseCopy& operator=(const TDatabaseCopy&) = delete;

    // Answers true when the user wants to stop; asked after every row and file.
    std::function<bool()> Cancelled;

    // Builds the new database with every table, document, template and
    // settings file. Throws on failure or cancel; nothing current changes.
    void Build();
    // Closes the tables, puts every built file in place (a file it replaces is
    // kept beside as "<file>.backup-<time>") and opens the tables again.
    // When a step fails, what was put in place is taken back out (EDbError).
    void Commit();

private:
    void checkCancel() const;
    TDM1& FDM;
    QString FOld;
    QString FDest;
    std::unique_ptr<TStagingDir> FStage;
};

// Tells the user what the clearing up after an interrupted copy did: a
// message when one was taken back, an error naming the files that could not
// be put back; nothing when only leftover folders were removed.
void ReportStagingRecovery(const TStagingRecovery& ARecovery);

// The copy of an earlier installation in APath (whose data lie in its folder
// "Data") into the data folder. Missing folders or a missing waybill table
// are reported in an error dialog and change nothing. With AUseTempDir the
// copy goes to the data folder's subfolder "Uppdatering" instead.
bool UpgradeDatabase(TDM1& ADM, const QString& APath, bool AUseTempDir,
                     const std::function<bool()>& ACancelled = {});
