// lnota import-zip IN.zip DIR: replaces the database of a data folder by the
// installation in a zip file, as the main window's command does.

#include "CliExchange.h"
#include "CliVerb.h"

#include "DM.h"
#include "ZipInstall.h"

#include <QDir>

namespace {

int importInstallation(const QStringList& args)
{
    if (args.size() != 2) {
        CliStatus(QStringLiteral("Usage: lnota import-zip IN.zip DIR"));
        return 2;
    }
    TCliMessages messages;
    TDM1 dm;
    if (!QDir().mkpath(args[1])) {
        CliStatus(QStringLiteral("cannot create the folder \"%1\"").arg(args[1]));
        return 1;
    }
    CliUseDataFolder(dm, args[1], false);
    TZipInstallOptions options;
    options.OnStatus = CliStatus;
    if (!ImportZipped(dm, args[0], options))
        return 1;
    CliStatus(QStringLiteral("Importen klar!"));
    return 0;
}

} // namespace

static CliVerb verb("import-zip", "IN.zip DIR",
                    "replace the database of a data folder by the installation in a zip file; "
                    "the folder is unchanged when the import fails",
                    importInstallation);
