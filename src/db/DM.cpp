/*
 * Owns the data folder path, the Database object and the eleven table objects, and controls when
 * they open and close. OpenTables normalizes DataPath and recovers interrupted copies. It then
 * keeps asking OnAskPath until Receivers.dat exists and OpenAll succeeds. OpenAll opens the seven
 * main tables in Database's directory and the four document tables in the subfolders Lastnota, CMR
 * and Eget. RepairDatabase closes everything, repairs each table and reopens only what was open
 * before. FIsOpen becomes true only after a complete OpenAll, and CloseAll clears it.
 */
#include "DM.h"

#include "DbFiles.h"
#include "TableSwap.h"

#include <QDir>

TDM1* DM1 = nullptr;

namespace {

struct TDefaultLabel {
    const char* Name;
    double Width, Height, PaperWidth, PaperHeight, ColDist, RowDist, XOffs, YOffs;
    int ColCount, RowCount;
};

// Label sheets a new installation starts with, in centimetres.
const TDefaultLabel kDefaultLabels[] = {
    {"130x100x2", 13.0, 10.0, 21.0, 29.7, 1.0, 1.5, 1.0, 1.0, 1, 2},
    {"En etikett per ark", 16.0, 10.0, 16.4, 10.4, 1.0, 1.0, 0.1, 0.1, 1, 1},
    {"66x34x24", 6.6, 3.4, 21.0, 29.7, 0.0, 0.0, 0.4, 0.65, 3, 8},
    {"STE x 2", 10.0, 15.2, 21.0, 29.7, 0.05, 1.0, 0.32, 1.0, 2, 1},
    {"STE_A4", 9.5, 28.0, 21.0, 29.7, 0.5, 1.0, 0.0, 0.0, 2, 1},
};

// The three document subfolders that VerifyDatabase creates; OpenAll and RepairDatabase use the
// same names as literals.
const char* const kSubfolders[] = {"Lastnota", "CMR", "Eget"};

// Path of the subfolder `name` under base as DbFiles resolves it, in the folder form that
// DbFiles::Dir gives.
QString subfolder(const QString& base, const QString& name)
{
    return DbFiles::Dir(DbFiles::ResolveEntry(base, name));
}

// QDir::mkpath also makes missing parent folders and succeeds when the folder already exists, so
// only a real failure throws.
void makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw EDbError(QStringLiteral("Cannot create the folder %1").arg(path));
}

} // namespace

TDM1::TDM1()
{
    // Only the seven main tables are bound to Database; the four document tables get their own
    // directories in OpenAll and RepairDatabase.
    for (TDbTable* table : {&tblReceivers, &tblItems, &tblLabels, &tblItemGroups, &tblMail,
                            &tblAddresses, &tblSenders})
        table->SetDatabase(&Database);
    // The default handler asks nobody and answers "", so OpenTables leaves the tables closed until
    // a caller sets a real handler.
    OnAskPath = [](bool) { return QString(); };
}

TDM1::~TDM1()
{
    CloseAll();
    // If another instance has since become the global one, that pointer is left alone.
    if (DM1 == this)
        DM1 = nullptr;
}

std::vector<TDbTable*> TDM1::Tables()
{
    // The seven tables bound to Database come first, then the four document tables; RepairDatabase
    // walks this order, so RepairMessages holds one line per table in it.
    return {&tblReceivers, &tblItems,  &tblLabels,   &tblItemGroups, &tblMail,        &tblAddresses,
            &tblSenders,   &tblWaybill, &tblWaybillDan, &tblCMR,     &tblDeliveryNote};
}

bool TDM1::CreateDatabase(const QString& APath)
{
    // The folder may hold much more than the tables (documents, settings,
    // whatever the user keeps there), so only the table files are replaced,
    // each kept as a backup. All are built first and swapped in together, so
    // a failure leaves the old tables as they were.
    const QString path = DbFiles::Dir(APath);
    TTableSwap swap;
    for (const TTableFolder& group : DatabaseLayout()) {
        // A group with no folder name belongs in the data folder itself; every other group goes
        // into its resolved subfolder.
        const QString dir = group.Folder.isEmpty() ? path : subfolder(path, group.Folder);
        makeFolder(dir);
        for (const QString& table : group.Tables)
            swap.Build(dir, TableSchema(table));
    }
    swap.Commit();
    return true;
}

bool TDM1::VerifyDatabase(const QString& APath)
{
    const QString path = DbFiles::Dir(APath);
    makeFolder(path);
    // Every table group is completed, not only when its marker table is
    // missing: the creation functions add just the tables that are absent.
    CreateTablesData(path);
    for (const char* name : kSubfolders)
        makeFolder(subfolder(path, name));
    CreateTablesWaybill(subfolder(path, "Lastnota"));
    CreateTablesCMR(subfolder(path, "CMR"));
    CreateTablesDeliveryNote(subfolder(path, "Eget"));
    return true;
}

void TDM1::OpenTables(bool Open)
{
    if (!Open) {
        CloseAll();
        return;
    }
    // Cleared first, so that every give-up return below reports the tables as closed.
    FIsOpen = false;
    DataPath = DbFiles::Dir(DataPath);
    Recovered = RecoverStaging(DataPath);
    // Receivers.dat marks a data folder. If the user picks a folder without it, the loop asks
    // again; answering CreateMarker builds a new database in the current DataPath, and the check
    // then passes.
    while (!DbFiles::EntryExists(DataPath, QStringLiteral("Receivers.dat"))) {
        const QString answer = OnAskPath(true);
        if (answer.isEmpty())
            return;
        if (answer == CreateMarker)
            CreateDatabase(DataPath);
        else
            DataPath = DbFiles::Dir(answer);
        Database.Close();
    }
    for (;;) {
        // Only EDbError leads to closing everything and asking again; any other exception passes
        // to the caller.
        try {
            OpenAll();
            FIsOpen = true;
            return;
        } catch (const EDbError&) {
            CloseAll();
        }
        // Reached once Receivers.dat exists but some table failed to open; an empty answer leaves
        // everything closed.
        const QString answer = OnAskPath(true);
        if (answer.isEmpty())
            return;
        if (answer == CreateMarker)
            VerifyDatabase(DataPath); // completes what is missing, never wipes a folder with data
        else
            DataPath = DbFiles::Dir(answer);
    }
}

void TDM1::OpenAll()
{
    // Closing first lets SetDirectory run, since it throws while the database is connected.
    Database.Close();
    Database.SetDirectory(DataPath);
    Database.Open();
    tblReceivers.Open();
    tblItems.Open();
    tblItemGroups.Open();
    tblLabels.Open();
    // An empty labels table, as in a new database, gets the default sheets.
    if (tblLabels.RecordCount() == 0)
        InsertDefaultLabels();
    tblMail.Open();
    tblAddresses.Open();
    tblSenders.Open();
    // Both Lastnota tables share one folder, and each directory is set before its table opens.
    tblWaybill.SetDirectory(subfolder(DataPath, "Lastnota"));
    tblWaybillDan.SetDirectory(subfolder(DataPath, "Lastnota"));
    tblWaybill.Open();
    tblWaybillDan.Open();
    tblCMR.SetDirectory(subfolder(DataPath, "CMR"));
    tblCMR.Open();
    tblDeliveryNote.SetDirectory(subfolder(DataPath, "Eget"));
    tblDeliveryNote.Open();
}

void TDM1::CloseAll()
{
    Database.Close();
    // Disconnecting Database closes only the tables bound to it; this loop also reaches the
    // document tables.
    for (TDbTable* table : Tables())
        table->Close();
    FIsOpen = false;
}

void TDM1::InsertDefaultLabels()
{
    // Each sheet becomes one Insert/Post record. For example, "66x34x24" gives 3 columns of 6.6 cm
    // and 8 rows of 3.4 cm: 24 labels using 19.8 by 27.2 cm of a 21.0 by 29.7 cm sheet.
    for (const TDefaultLabel& label : kDefaultLabels) {
        tblLabels.Insert();
        tblLabelsName->SetAsString(QString::fromUtf8(label.Name));
        tblLabelsWidth->SetAsFloat(label.Width);
        tblLabelsHeight->SetAsFloat(label.Height);
        tblLabelsPaperWidth->SetAsFloat(label.PaperWidth);
        tblLabelsPaperHeight->SetAsFloat(label.PaperHeight);
        tblLabelsColDist->SetAsFloat(label.ColDist);
        tblLabelsRowDist->SetAsFloat(label.RowDist);
        tblLabelsXOffs->SetAsFloat(label.XOffs);
        tblLabelsYOffs->SetAsFloat(label.YOffs);
        tblLabelsColCount->SetAsInteger(label.ColCount);
        tblLabelsRowCount->SetAsInteger(label.RowCount);
        tblLabels.Post();
    }
    // Leaves the cursor on the first record, not on the last one posted.
    tblLabels.First();
}

bool TDM1::RepairDatabase()
{
    // Taken before CloseAll clears FIsOpen; it decides both where the directories come from and
    // whether to reopen.
    const bool wasOpen = FIsOpen;
    CloseAll();
    RepairMessages.clear();
    if (!wasOpen) {
        // Unopened subfolder tables still need their folders.
        tblWaybill.SetDirectory(subfolder(DataPath, "Lastnota"));
        tblWaybillDan.SetDirectory(subfolder(DataPath, "Lastnota"));
        tblCMR.SetDirectory(subfolder(DataPath, "CMR"));
        tblDeliveryNote.SetDirectory(subfolder(DataPath, "Eget"));
        // Allowed here because CloseAll has just disconnected Database.
        Database.SetDirectory(DataPath);
    }
    int faults = 0;
    // Every table is repaired even after an earlier one fails, so the messages cover all eleven
    // tables.
    for (TDbTable* table : Tables()) {
        const TDbRepairResult result = table->RepairTable(false);
        RepairMessages << result.Message;
        if (!result.Ok)
            ++faults;
    }
    // A database that was closed before stays closed; a failed reopen counts as one more fault and
    // adds its message.
    if (wasOpen) {
        try {
            OpenAll();
            FIsOpen = true;
        } catch (const EDbError& e) {
            CloseAll();
            RepairMessages << e.Message();
            ++faults;
        }
    }
    return faults == 0;
}
