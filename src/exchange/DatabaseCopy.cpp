/*
 * Copies a database in the older file layout, found in the "Data" folder under a given path, into
 * a staging folder inside the destination and then puts it in place. UpgradeDatabase checks the
 * old folder, reports any interrupted earlier staging, and then runs TDatabaseCopy::Build followed
 * by Commit. Build creates every table of DatabaseLayout empty, copies the settings files, fills
 * each table in kCopiedTables through CopyTable, and copies the templates. CopyTable reports
 * progress through the PrState, PrName, Progress and PrCount fields of TDM1 and its OnProgress
 * callback. Cancellation is a callback polled between rows and steps, and it throws
 * ECopyCancelled.
 */
#include "DatabaseCopy.h"

#include "CommonFuncs.h"
#include "DM.h"
#include "DbConnection.h"
#include "DbFiles.h"
#include "DbSchema.h"
#include "StagingDir.h"
#include "StdDialogs.h"
#include "XmlVerySimple.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// One copied table: UIName is the name shown in progress, Table is the table's name, and DocType
// other than lndtUnknown means each row names a document file whose receiver fills the Name field.
struct TCopiedTable {
    const char* UIName;
    const char* Table;
    const char* Folder; // "" for the data folder itself
    TLNotaDocType DocType;
};

// In the order the copy runs.
const TCopiedTable kCopiedTables[] = {
    {"Adresser", "Addresses", "", lndtUnknown},
    {"Gods grupper", "ItemGroups", "", lndtUnknown},
    {"Gods", "Items", "", lndtUnknown},
    {"Etiketter", "Labels", "", lndtUnknown},
    {"E-Post", "Mail", "", lndtUnknown},
    {"Mottagare", "Receivers", "", lndtUnknown},
    {"Avsändare", "Sender", "", lndtUnknown},
    {"Lastnota", "Doc", "Lastnota", lndtWaybill},
    {"Farligt gods", "Dangerous", "Lastnota", lndtUnknown},
    {"CMR", "Doc", "CMR", lndtCMR},
    {"Följesedel", "Doc", "Eget", lndtDeliveryNote},
};

// Copied to the root of the stage only when the old folder has them as regular files; missing ones
// are skipped without error.
const char* const kSettingsFiles[] = {"SysVar.ini",        "Lastnota.ini",      "CMR.ini",
                                      "CMR_Languages.xls", "CMRLanguages.xlsx", "UserDoc.ini"};

// The folders whose *.tpl templates are copied after all tables.
const char* const kDocFolders[] = {"Lastnota", "CMR", "Eget"};

// An empty name gives the base folder itself; any other name gives the entry that
// DbFiles::ResolveEntry finds for it in base.
QString folderIn(const QString& base, const QString& name)
{
    return name.isEmpty() ? DbFiles::Dir(base) : DbFiles::Dir(DbFiles::ResolveEntry(base, name));
}

// QFile::copy does not overwrite, so an existing target is removed first; either failure throws
// EDbError and stops the build.
void copyFile(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to) && !QFile::remove(to))
        throw EDbError(QStringLiteral("Cannot replace %1").arg(to));
    if (!QFile::copy(from, to))
        throw EDbError(QStringLiteral("Cannot copy %1 to %2").arg(from, to));
}

// Version-5 files say "utf-8" in their declaration (after the first byte);
// version-3 files of the Windows program are ANSI.
bool declaresUtf8(const QByteArray& bytes)
{
    // Only the first 256 bytes are searched, lowercased: a declaration with encoding="UTF-8"
    // matches, and so does a leading byte-order mark.
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.left(256).toLower().indexOf("utf-8", 1) > 0;
}

// The table's AUTOINCREMENT counter in the source, read-only; 0 when sqlite_sequence has no row
// for it, and errors from the connection reach the caller.
qint64 idCounter(const QString& file, const QString& table)
{
    TDbConnection connection(file, TDbConnection::TMode::ReadOnly);
    const QString stored = DbSchema::StoredTableName(connection, table);
    const QVariant seq = connection.Value(
        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {stored});
    return seq.isNull() ? 0 : seq.toLongLong();
}

// The next Id a new row gets stays what it was in the source, so a row added
// after the copy never takes the Id of one deleted before it.
void carryIdCounter(const QString& sourceFile, const QString& destFile, const QString& table)
{
    qint64 seq = 0;
    try {
        seq = idCounter(sourceFile, table);
    } catch (const EDbError&) {
        return; // a source without counters: the copied Ids set it
    }
    // A zero counter adds nothing: the copied rows already set the destination's own.
    if (seq <= 0)
        return;
    TDbConnection target(destFile, TDbConnection::TMode::ReadWrite);
    const QString stored = DbSchema::StoredTableName(target, table);
    // The UPDATE only raises an existing counter; for example, a source at 57 and a destination at
    // 40 after the copy leave 57. The INSERT covers a table with no row yet.
    target.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                {seq, stored});
    target.Exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT ?, ? WHERE NOT "
                               "EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?)"),
                {stored, seq, stored});
}

} // namespace

// The receiver as "first/second", each part trimmed, e.g. "Acme AB/Lund" for a waybill; nullopt
// for lndtUnknown, for bytes that do not parse, and for a form version that is neither 3.00 nor
// 5.00. Without the first node the result starts with "/"; without the second there is no "/".
std::optional<QString> DocReceiverSummary(const QByteArray& AFile, TLNotaDocType AType)
{
    QString first, second;
    switch (AType) {
    case lndtWaybill: first = QStringLiteral("edMotAdr1"), second = QStringLiteral("edMotOrt"); break;
    case lndtCMR: first = QStringLiteral("ConsigneeAddr1"), second = QStringLiteral("ConsigneeAddr3"); break;
    case lndtDeliveryNote: first = QStringLiteral("edMotAdr1"), second = QStringLiteral("edMotAdr2"); break;
    case lndtUnknown: return std::nullopt;
    }
    TXmlVerySimple xml;
    if (!declaresUtf8(AFile))
        xml.SetEncoding(QStringLiteral("ANSI"));
    try {
        xml.LoadFromBytes(AFile);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    QString page;
    const TXmlNode* form3 = xml.FindChild(QStringLiteral("RECORDS/METADATA/FORMDATA"));
    const TXmlNode* form5 = xml.FindChild(QStringLiteral("metadata/formdata"));
    // Version 3 uses upper-case element paths under RECORDS, and version 5 uses lower-case ones.
    if (form3 && form3->GetAttr(QStringLiteral("VERSION")) == QLatin1String("3.00"))
        page = QStringLiteral("RECORDS/PAGE1/");
    else if (form5 && form5->GetAttr(QStringLiteral("version")) == QLatin1String("5.00"))
        page = QStringLiteral("page1/");
    else
        return std::nullopt;
    const TXmlNode* a = xml.FindChild(page + first);
    const TXmlNode* b = xml.FindChild(page + second);
    QString summary = a ? a->Text.trimmed() : QString();
    if (b)
        summary += '/' + b->Text.trimmed();
    return summary;
}

// Copies the rows of one table and returns how many were inserted; it returns 0 with no progress
// reported when the source has no table file. Fields are matched by name and kind, and destination
// fields without a match keep their defaults. All inserts run in one transaction: any exception,
// cancelling included, rolls it back, closes both tables and is thrown on.
int CopyTable(TDM1& ADM, const QString& ASource, const QString& ADest, const QString& ATable,
              const QString& AUIName, TLNotaDocType ADocType, const std::function<bool()>& ACancelled)
{
    const QString source = DbFiles::Dir(ASource);
    const QString dest = DbFiles::Dir(ADest);
    // The engine keeps no index file; the table file alone is the table.
    if (!DbFiles::EntryExists(source, ATable.toLower() + QStringLiteral(".dat")))
        return 0;
    auto notify = [&ADM] {
        if (ADM.OnProgress)
            ADM.OnProgress(&ADM);
    };
    ADM.PrState = qdpBegin;
    ADM.PrName = AUIName;
    ADM.Progress = 0;
    notify();
    ADM.PrState = qdpProgress;

    TDbTable from;
    from.SetDirectory(source);
    from.SetTableName(ATable);
    from.RepairTable(true);
    TDbTable to(TableSchema(ATable));
    to.SetDirectory(dest);
    from.Open();
    to.Open();
    // The fields of the same name and kind, paired once for all rows.
    std::vector<std::pair<TDbField*, const TDbField*>> mapped;
    for (const auto& field : to.Fields()) {
        const TDbField* match = from.FindField(field->FieldName());
        if (match && match->FieldKind() == field->FieldKind())
            mapped.emplace_back(field.get(), match);
    }
    int inserted = 0;
    try {
        to.StartTransaction();
        const int count = from.RecordCount();
        int recNo = 0;
        for (from.First(); !from.Eof(); from.Next()) {
            ++recNo;
            // Present but empty, so rows of ordinary tables are taken and their Name is left as
            // copied.
            std::optional<QString> summary = QString();
            bool take = true;
            if (ADocType != lndtUnknown) {
                const QString fileName = from.FieldByName(QStringLiteral("Filename"))->AsString();
                // A name from the table must not reach outside the folders.
                const QString plain = QFileInfo(fileName).fileName();
                QFile file(source + plain);
                // A stored name with any folder part is refused. The document file is copied
                // before its XML is read, so a file that does not parse stays in the destination
                // while its row is left out.
                take = !plain.isEmpty() && plain == fileName && file.open(QIODevice::ReadOnly);
                if (take) {
                    const QByteArray bytes = file.readAll();
                    copyFile(source + plain, dest + plain);
                    summary = DocReceiverSummary(bytes, ADocType);
                    take = summary.has_value();
                }
            }
            if (take) {
                to.Insert();
                if (!summary->isEmpty())
                    to.FieldByName(QStringLiteral("Name"))->SetAsString(*summary);
                for (const auto& [field, match] : mapped)
                    field->SetAsVariant(match->AsVariant());
                to.Append();
                ++inserted;
            }
            // With 500 rows the callback runs at every tenth row; with 100 or fewer rows it runs
            // at each one.
            if (count > 0) {
                ADM.Progress = double(recNo) / double(count);
                if (count <= 100 || recNo % 10 == 0)
                    notify();
            }
            if (ACancelled && ACancelled())
                throw ECopyCancelled();
        }
        to.Commit();
    } catch (...) {
        to.Cancel();
        from.Close();
        to.Close();
        throw;
    }
    from.Close();
    to.Close();
    // After both tables are closed, so the counter is set in the committed file.
    carryIdCounter(DbFiles::TableFile(source, ATable), DbFiles::TableFile(dest, ATable), ATable);
    ADM.PrCount = inserted;
    ADM.PrState = qdpEnd;
    notify();
    return inserted;
}

void CopyTemplates(const QString& ASource, const QString& ADest)
{
    const QDir source(ASource);
    for (const QString& name : source.entryList({QStringLiteral("*.tpl")}, QDir::Files))
        copyFile(source.filePath(name), DbFiles::Dir(ADest) + name);
}

// ---- the whole database -------------------------------------------------

TDatabaseCopy::TDatabaseCopy(TDM1& ADM, const QString& AOldData, const QString& ADest)
    : FDM(ADM), FOld(DbFiles::Dir(AOldData)), FDest(DbFiles::Dir(ADest))
{
}

TDatabaseCopy::~TDatabaseCopy() = default;

// Throws ECopyCancelled when the callback is set and returns true.
void TDatabaseCopy::checkCancel() const
{
    if (Cancelled && Cancelled())
        throw ECopyCancelled();
}

// Everything goes into the stage; nothing in the destination changes until Commit.
void TDatabaseCopy::Build()
{
    if (!QDir().mkpath(FDest))
        throw EDbError(QStringLiteral("Cannot create the folder %1").arg(FDest));
    // Inside the destination, so every file is put in place by a rename on
    // the same file system. The dot keeps it out of listings and exports.
    FStage = std::make_unique<TStagingDir>(FDest);
    const QString stage = FStage->Path();
    // Every table of the layout exists afterwards, including tables that no entry of kCopiedTables
    // fills.
    for (const TTableFolder& group : DatabaseLayout()) {
        const QString dir = stage + (group.Folder.isEmpty() ? QString() : group.Folder + '/');
        if (!QDir().mkpath(dir))
            throw EDbError(QStringLiteral("Cannot create the folder %1").arg(dir));
        for (const QString& table : group.Tables)
            CreateTableIfMissing(dir, TableSchema(table));
    }
    for (const char* name : kSettingsFiles) {
        const QString from = DbFiles::ResolveEntry(FOld, QString::fromLatin1(name));
        if (QFileInfo(from).isFile())
            copyFile(from, stage + QString::fromLatin1(name));
    }
    // Each table is cancellable inside CopyTable, and the copy is checked again between tables.
    for (const TCopiedTable& table : kCopiedTables) {
        const QString folder = QString::fromUtf8(table.Folder);
        CopyTable(FDM, folderIn(FOld, folder), stage + (folder.isEmpty() ? QString() : folder + '/'),
                  QString::fromLatin1(table.Table), QString::fromUtf8(table.UIName), table.DocType,
                  Cancelled);
        checkCancel();
    }
    for (const char* folder : kDocFolders) {
        const QString from = folderIn(FOld, QString::fromLatin1(folder));
        if (QFileInfo(from).isDir())
            CopyTemplates(from, stage + QString::fromLatin1(folder));
        checkCancel();
    }
}

// Requires a finished Build and throws otherwise; the staged files are committed between
// OpenTables(false) and OpenTables(true) on the data module.
void TDatabaseCopy::Commit()
{
    if (!FStage)
        throw EDbError(QStringLiteral("Nothing was built"));
    FDM.OpenTables(false);
    FStage->Commit();
    FDM.OpenTables(true);
}

// A rollback gives an information dialog; files that could not be restored are named in an error
// dialog.
void ReportStagingRecovery(const TStagingRecovery& ARecovery)
{
    if (ARecovery.RolledBack > 0)
        InfoDialog(QStringLiteral("En import som avbröts har tagits tillbaka; databasen är som den var före importen."));
    if (!ARecovery.NotRestored.isEmpty())
        ErrorDialog(QStringLiteral("En import som avbröts kunde inte tas tillbaka helt. Dessa filer kunde inte "
                                   "återställas: %1. Filerna de ersatte finns kvar bredvid som *.backup-<tid>; "
                                   "stäng alla program som använder databasen, så görs ett nytt försök vid "
                                   "nästa start.")
                        .arg(ARecovery.NotRestored.join(QStringLiteral(", "))));
}

// False after an error dialog when the old Data folder, its Lastnota folder or the waybill table
// is missing. Errors during building or committing are thrown. With AUseTempDir the result goes to
// "Uppdatering/" under DataPath instead of DataPath itself.
bool UpgradeDatabase(TDM1& ADM, const QString& APath, bool AUseTempDir,
                     const std::function<bool()>& ACancelled)
{
    const QString old = ITPD(APath) + QStringLiteral("Data/");
    if (!QFileInfo(old).isDir()) {
        ErrorDialog(QStringLiteral("Kan inte hitta underkatalogen \"Data\""));
        return false;
    }
    const QString lastnota = folderIn(old, QStringLiteral("Lastnota"));
    if (!QFileInfo(lastnota).isDir()) {
        ErrorDialog(QStringLiteral("Kan inte hitta underkatalogen \"Data\\Lastnota\""));
        return false;
    }
    // Checked before anything is built: the current database stays as it is.
    if (!DbFiles::EntryExists(lastnota, QStringLiteral("doc.dat"))) {
        ErrorDialog(QStringLiteral("Kan inte hitta tabell för lastnotor"));
        return false;
    }
    const QString dest = AUseTempDir ? ADM.DataPath + QStringLiteral("Uppdatering/") : ADM.DataPath;
    // A staging left by an interrupted run is dealt with before a new one is made in the same
    // destination.
    ReportStagingRecovery(RecoverStaging(dest));
    TDatabaseCopy copy(ADM, old, dest);
    copy.Cancelled = ACancelled;
    copy.Build();
    copy.Commit();
    return true;
}
