// Waybill numbers drawn per second, by one program and by eight programs
// drawing from one folder at once, on the disk (the system's temporary
// folder, or LNOTA_BENCH_DIR) and on tmpfs (/dev/shm). The peer in the same
// run is the plainest counter that is safe among programs: a QLockFile
// around reading a number, adding one and replacing the file atomically.
//
// The drawing programs are copies of this one ("--worker KIND DIR COUNT").
// Each reports ready once started and draws when told to, so the time
// measured is the drawing alone, not the start of the programs.

#include "StdDialogs.h"
#include "WaybillNumberSeries.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The plain peer: one lock, one read, one atomic write.
bool DrawCounter(const QString& ADir) {
    QLockFile lock(ADir + QStringLiteral("counter.lck"));
    if (!lock.lock())
        return false;
    QFile in(ADir + QStringLiteral("counter.txt"));
    qint64 value = 0;
    if (in.open(QIODevice::ReadOnly))
        value = in.readAll().trimmed().toLongLong();
    in.close();
    const QByteArray next = QByteArray::number(value + 1);
    QSaveFile out(ADir + QStringLiteral("counter.txt"));
    return out.open(QIODevice::WriteOnly) && out.write(next) == next.size() && out.commit();
}

int Worker(const QString& AKind, const QString& ADir, int ACount) {
    TScriptedDialogResponder dialogs; // a question would be answered No
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    TWaybillNumberSeries series(ADir);
    for (int i = 0; i < ACount; ++i) {
        const bool ok =
            AKind == QLatin1String("series") ? !series.GetNewNumber().isEmpty() : DrawCounter(ADir);
        if (!ok)
            return 1;
    }
    return dialogs.Shown().isEmpty() ? 0 : 1;
}

// Numbers per second of AProcesses programs drawing ACount each.
double Measure(const QString& AKind, const QString& ADir, int AProcesses, int ACount) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < AProcesses; ++i) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker->start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--worker"), AKind, ADir, QString::number(ACount)});
        if (!worker->waitForReadyRead(30000))
            return -1;
        worker->readAllStandardOutput();
        workers.push_back(std::move(worker));
    }
    QElapsedTimer timer;
    timer.start();
    for (auto& worker : workers) {
        worker->write("go\n");
        worker->closeWriteChannel();
    }
    for (auto& worker : workers)
        if (!worker->waitForFinished(600000) || worker->exitCode() != 0)
            return -1;
    return 1000.0 * AProcesses * ACount / std::max<qint64>(timer.elapsed(), 1);
}

void Run(QTextStream& AOut, const QString& AName, const QString& ARoot, int ACount) {
    QTemporaryDir dir(ARoot + QStringLiteral("/lnota-numbers-XXXXXX"));
    const QString path = dir.path() + QLatin1Char('/');
    QFile ini(path + QStringLiteral("Lastnota.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    ini.write("[Nummerserie]\r\nFörsta=512340000\r\nAntal=99999999\r\nNuvarande=512340000\r\n");
    ini.close();
    for (const int processes : {1, 8}) {
        const int each = processes == 1 ? ACount : ACount / processes;
        const double series = Measure(QStringLiteral("series"), path, processes, each);
        const double peer = Measure(QStringLiteral("counter"), path, processes, each);
        AOut << QStringLiteral("%1  %2 program(s) x %3: waybill numbers %4/s, QLockFile counter "
                               "%5/s, ratio %6\n")
                    .arg(AName, -6)
                    .arg(processes)
                    .arg(each, 5)
                    .arg(series, 8, 'f', 0)
                    .arg(peer, 8, 'f', 0)
                    .arg(peer > 0 ? series / peer : 0, 4, 'f', 2);
        AOut.flush();
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("--worker"))
        return Worker(args[2], args[3], args[4].toInt());

    QTextStream out(stdout);
    const QString disk = qEnvironmentVariable("LNOTA_BENCH_DIR", QDir::tempPath());
    Run(out, QStringLiteral("disk"), disk, 400);
    if (QDir(QStringLiteral("/dev/shm")).exists())
        Run(out, QStringLiteral("tmpfs"), QStringLiteral("/dev/shm"), 8000);
    return 0;
}
