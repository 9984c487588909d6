// lnota export DIR OUT.zip: the whole installation of a data folder as one
// zip file, as the main window's command writes it.

#include "CliExchange.h"
#include "CliVerb.h"

#include "DM.h"
#include "ZipInstall.h"

#include <QFileInfo>

namespace {

int exportInstallation(const QStringList& args)
{
    if (args.size() != 2) {
        CliStatus(QStringLiteral("Usage: lnota export DIR OUT.zip"));
        return 2;
    }
    TCliMessages messages;
    TDM1 dm;
    if (!QFileInfo(args[0]).isDir() || !CliUseDataFolder(dm, args[0], true)) {
        CliStatus(QStringLiteral("cannot open the tables of \"%1\"").arg(args[0]));
        return 1;
    }
    TZipInstallOptions options;
    options.OnStatus = CliStatus;
    return ExportZipped(dm, args[1], options) ? 0 : 1;
}

} // namespace

static CliVerb verb("export", "DIR OUT.zip",
                    "write the tables, documents, templates and settings of a data folder into a zip file",
                    exportInstallation);
