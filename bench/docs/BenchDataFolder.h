#pragma once
// A scratch data folder with the program's tables created and open, for the
// document benchmarks. It lies in LNOTA_BENCH_DIR, else on /dev/shm where the
// machine has it, so disk flushes do not blur the figures.

#include "DM.h"
#include "SysVar.h"

#include <QDir>
#include <QTemporaryDir>

struct TBenchDataFolder {
    explicit TBenchDataFolder(const QString& AName) : dir(Root() + '/' + AName + QStringLiteral("-XXXXXX"))
    {
        const QString path = Path();
        dm.VerifyDatabase(path);
        dm.DataPath = path;
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        DM1 = &dm;
        ProgDataPath = ProgDocPath = path;
    }
    QString Path() const { return dir.path() + '/'; }

    QTemporaryDir dir;
    TDM1 dm;

private:
    static QString Root()
    {
        const QString chosen = qEnvironmentVariable("LNOTA_BENCH_DIR");
        if (!chosen.isEmpty())
            return chosen;
        return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    }
};
