// lnota import-receivers FILE.xlsx DIR: adds the receivers of a workbook's
// first worksheet to a data folder, as the receiver window's import does.

#include "CliExchange.h"
#include "CliVerb.h"

#include "DM.h"
#include "ReceiverImport.h"

#include <QFileInfo>

namespace {

// Opens the data folder's tables before reading the workbook, so a bad DIR fails without touching
// FILE.xlsx.
int importReceivers(const QStringList& args)
{
    if (args.size() != 2) {
        CliStatus(QStringLiteral("Usage: lnota import-receivers FILE.xlsx DIR"));
        return 2;
    }
    TCliMessages messages;
    TDM1 dm;
    if (!QFileInfo(args[1]).isDir() || !CliUseDataFolder(dm, args[1], true)) {
        CliStatus(QStringLiteral("cannot open the tables of \"%1\"").arg(args[1]));
        return 1;
    }
    try {
        CliStatus(QStringLiteral("Läser %1").arg(args[0]));
        // All rows are read before any is stored. The count shown is what StoreReceivers returns.
        const QList<TReceiverRow> rows = ReadReceiverRows(args[0]);
        CliStatus(QStringLiteral("Importerat %1 mottagare").arg(StoreReceivers(dm.tblReceivers, rows)));
    } catch (const std::exception& e) {
        CliStatus(QStringLiteral("Inga mottagare importerades: %1").arg(QString::fromUtf8(e.what())));
        return 1;
    }
    return 0;
}

} // namespace

static CliVerb verb("import-receivers", "FILE.xlsx DIR",
                    "add the receivers of a workbook's first worksheet (row 1 on, columns A-K) to a data "
                    "folder; all or none are stored",
                    importReceivers);
