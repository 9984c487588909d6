// lnota doc list DATADIR: the saved documents of all three types as the
// saved-documents window lists them, newest first, one per line: type,
// number, date, receiver, file, tab-separated.

#include "CliSubVerb.h"
#include "CliText.h"

#include "CreateTables.h"
#include "DbFiles.h"
#include "DbTable.h"
#include "SavedDocList.h"

#include <QFileInfo>
#include <QTextStream>

#include <memory>

namespace {

struct TDocFolder {
    TLNotaDocType Type;
    const char* Name;
};
const TDocFolder kFolders[] = {
    {lndtWaybill, "Lastnota"}, {lndtCMR, "CMR"}, {lndtDeliveryNote, "Eget"}};

// The receiver's name, street and town in one cell, or what is wrong with the file.
QString ReceiverSummary(const TSavedDocEntry& AEntry)
{
    if (AEntry.State != TSavedDocFileState::sdfOk)
        return SavedDocReceiverText(AEntry);
    const TSavedDocReceiver& r = AEntry.Receiver;
    QStringList parts{r.Name, r.Address, QStringList{r.PostalCode, r.City}.join(' ').trimmed()};
    parts.removeAll(QString());
    return parts.join(QLatin1String(", "));
}

int List(const QStringList& args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: lnota doc list DATADIR\n";
        return 2;
    }
    const QString dataPath = DbFiles::Dir(args[0]);
    if (!QFileInfo(dataPath).isDir()) {
        err << "lnota doc list: the data folder \"" << args[0] << "\" does not exist\n";
        return 1;
    }
    // The same test the program makes before it opens a data folder.
    if (!DbFiles::EntryExists(dataPath, QStringLiteral("Receivers.dat"))) {
        err << "lnota doc list: \"" << args[0] << "\" is no Lastnota data folder (no receivers.dat)\n";
        return 1;
    }
    std::vector<std::unique_ptr<TDbTable>> tables;
    std::vector<TSavedDocsSource> sources;
    try {
        for (const TDocFolder& folder : kFolders) {
            const QString path = DbFiles::Dir(DbFiles::ResolveEntry(dataPath, QLatin1String(folder.Name)));
            auto table = std::make_unique<TDbTable>(TableSchema(QStringLiteral("doc")));
            table->SetDirectory(path);
            table->Open();
            sources.push_back({folder.Type, path, table.get()});
            tables.push_back(std::move(table));
        }
    } catch (const EDbError& e) {
        err << "lnota doc list: the data folder \"" << args[0] << "\" is damaged: " << e.Message() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    for (const TSavedDocEntry& entry : ReadSavedDocs(sources)) {
        out << SavedDocTypeName(entry.Type) << '\t' << CliEscaped(entry.Number) << '\t'
            << entry.Date.toString(Qt::ISODate) << '\t' << CliEscaped(ReceiverSummary(entry)) << '\t'
            << CliEscaped(SavedDocFileText(entry)) << '\n';
    }
    return 0;
}

const CliSubVerb verb("doc", "list", "DATADIR",
                      "print the saved documents, newest first: type, number, date, receiver, file "
                      "(tab-separated)",
                      List);

} // namespace
