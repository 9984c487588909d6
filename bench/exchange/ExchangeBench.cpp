// The installation zip on a large data folder (100 000 receivers, 5 000 saved
// waybills): "Spara installationen som Zip" beside `zip -r` on the same
// folder, and "Importera Zippad installation" into an empty folder beside
// `unzip` of the same archive, in the same run. Each reports the folder's
// bytes per second. Then 10 000 receivers imported from a workbook that
// openpyxl writes at the start of the run (goal: under 2 s).
//
// The folders go to LNOTA_BENCH_DIR, else /dev/shm where it exists, so no
// disk is waited for.

#include "DM.h"
#include "DbConnection.h"
#include "DbFiles.h"
#include "DbSchema.h"
#include "ReceiverImport.h"
#include "StdDialogs.h"
#include "ZipInstall.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The receivers go into one table. The documents are both files on disk and rows of the doc table,
// and the two share their numbers.
constexpr int kReceivers = 100000;
constexpr int kDocuments = 5000;

QString BenchRoot()
{
    const QString chosen = qEnvironmentVariable("LNOTA_BENCH_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

qint64 BytesBelow(const QString& ADir)
{
    qint64 total = 0;
    // Hidden files and subdirectories are included, and directories add nothing themselves. This
    // total is the byte count behind every throughput figure.
    QDirIterator it(ADir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

// An empty ADir leaves the child in this process's working directory.
bool Run(const QString& AProgram, const QStringList& AArgs, const QString& ADir = {})
{
    QProcess process;
    process.setWorkingDirectory(ADir);
    process.start(AProgram, AArgs);
    // waitForFinished(-1) waits with no limit and returns false if the program never started.
    // Success also needs a normal exit with code 0.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The tables' rows go in by SQL in one transaction each, the documents are
// copies of one saved waybill: the fixture is made in seconds, once.
void FillTables(const QString& AData)
{
    TDM1 dm;
    // A throwaway TDM1 lays out the database files. Only the connections below write rows.
    dm.CreateDatabase(AData);
    {
        TDbConnection receivers(DbFiles::TableFile(AData, QStringLiteral("receivers")),
                                TDbConnection::TMode::ReadWrite);
        // The stored table name is looked up and quoted rather than taken to be "receivers".
        const QString table = DbSchema::StoredTableName(receivers, QStringLiteral("receivers"));
        // The recursive CTE counts i from 1 to kReceivers. For example, i = 90 gives "Hamngatan 1"
        // (90 % 90 + 1) and zip 10090.
        receivers.Exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO \"%2\" (Name, Address, Zip, City, Country, DestCity, GAN, Avisering, PhoneFax) "
            "SELECT 'Mottagare ' || i || ' Bygg AB', 'Hamngatan ' || (i % 90 + 1), 10000 + i % 89999, "
            "'Borås', 'SE', 'Göteborg', 'GAN' || i, 1, '+46 8 ' || i FROM n")
                           .arg(kReceivers)
                           .arg(table));
    }
    const QString folder = DbFiles::Dir(DbFiles::ResolveEntry(AData, QStringLiteral("Lastnota")));
    for (int i = 0; i < kDocuments; ++i)
        QFile::copy(QStringLiteral(LNOTA_SAVED_WAYBILL),
                    folder + QStringLiteral("%1.xml").arg(5123400000LL + i));
    TDbConnection docs(DbFiles::TableFile(folder, QStringLiteral("doc")), TDbConnection::TMode::ReadWrite);
    const QString table = DbSchema::StoredTableName(docs, QStringLiteral("doc"));
    // i runs from 0 to kDocuments − 1, so the 5 000 rows name exactly the files copied above, from
    // 5123400000.xml to 5123404999.xml.
    docs.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO \"%2\" (Number, Date, Filename, Name) "
                             "SELECT 5123400000 + i, '2026-03-14T10:25:07', (5123400000 + i) || '.xml', "
                             "'Berg & Son Bygg/Borås' FROM n")
                  .arg(kDocuments - 1)
                  .arg(table));
}

struct TBenchData {
    TBenchData() : root(BenchRoot() + QStringLiteral("/lnota-exchange-XXXXXX"))
    {
        // Installed first, so dialogs raised while the fixture is built are answered by script and
        // their texts kept for Ready.
        SetDialogResponder(&dialogs);
        source = root.path() + QStringLiteral("/source/");
        archive = root.path() + QStringLiteral("/install.zip");
        workbook = root.path() + QStringLiteral("/receivers.xlsx");
        FillTables(source);
        // Measured right after filling and before the archive is written; the archive lies outside
        // source anyway.
        folderBytes = BytesBelow(source);
        dm.DataPath = source;
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        // The chain stops at the first failure: the export runs only on open tables, and the
        // workbook script only after a good export.
        ready = dm.IsOpen() && ExportZipped(dm, archive) &&
                Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(LNOTA_MAKE_RECEIVERS), workbook});
    }
    // The responder is unset before the members are destroyed, since dialogs dies with this
    // object.
    ~TBenchData() { SetDialogResponder(nullptr); }
    QTemporaryDir root;
    TScriptedDialogResponder dialogs;
    TDM1 dm;
    QString source, archive, workbook;
    qint64 folderBytes = 0;
    bool ready = false;
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

bool Ready(benchmark::State& state)
{
    if (!Data().ready) {
        // Static, so the pointer handed to SkipWithError stays valid for the rest of the program.
        // The text is built once, from the dialogs recorded when the fixture was made.
        static const std::string why =
            ("the fixture could not be made: " + Data().dialogs.Texts().join(QStringLiteral("; "))).toStdString();
        state.SkipWithError(why.c_str());
    }
    return Data().ready;
}

void Report(benchmark::State& state)
{
    // Every benchmark here reports the source folder's bytes, not the archive's, so the export,
    // zip, import and unzip rates share one scale.
    state.SetBytesProcessed(state.iterations() * Data().folderBytes);
    state.counters["folder_MB"] = double(Data().folderBytes) / 1e6;
}

void BM_ExportZipped(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const QString out = Data().root.path() + QStringLiteral("/export.zip");
    for (auto _ : state)
        if (!ExportZipped(Data().dm, out))
            state.SkipWithError("the export failed");
    state.counters["archive_MB"] = double(QFileInfo(out).size()) / 1e6;
    Report(state);
}

void BM_PeerZipR(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const QString out = Data().root.path() + QStringLiteral("/peer.zip");
    for (auto _ : state) {
        // The previous archive is removed outside timing, because zip adds to an archive that
        // already exists instead of starting a new one.
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
        // Running in the source folder with "." keeps paths in the archive relative.
        if (!Run(QStringLiteral("zip"), {QStringLiteral("-rq"), out, QStringLiteral(".")}, Data().source))
            state.SkipWithError("zip -r failed");
    }
    Report(state);
}

void BM_ImportZipped(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target(Data().root.path() + QStringLiteral("/import-XXXXXX"));
        TDM1 dm;
        dm.DataPath = target.path() + '/';
        // Each iteration imports into its own empty folder. DM1 points at this local dm only while
        // it lives, and is cleared after its tables are closed.
        DM1 = &dm;
        state.ResumeTiming();
        if (!ImportZipped(dm, Data().archive))
            state.SkipWithError("the import failed");
        state.PauseTiming();
        dm.OpenTables(false);
        DM1 = nullptr;
        state.ResumeTiming();
    }
    Report(state);
}

void BM_PeerUnzip(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target(Data().root.path() + QStringLiteral("/unzip-XXXXXX"));
        state.ResumeTiming();
        if (!Run(QStringLiteral("unzip"), {QStringLiteral("-q"), Data().archive, QStringLiteral("-d"), target.path()}))
            state.SkipWithError("unzip failed");
    }
    Report(state);
}

// What the receiver window's import and `lnota import-receivers` do: read
// the first worksheet and store every row in one transaction.
void BM_ImportReceiversXlsx(benchmark::State& state)
{
    if (!Ready(state))
        return;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir target(Data().root.path() + QStringLiteral("/receivers-XXXXXX"));
        TDM1 dm;
        dm.CreateDatabase(target.path() + '/');
        dm.DataPath = target.path() + '/';
        dm.OpenTables(true);
        state.ResumeTiming();
        // Only reading the workbook and storing its rows is timed. Creating and closing the fresh
        // database are paused out.
        stored = StoreReceivers(dm.tblReceivers, ReadReceiverRows(Data().workbook));
        state.PauseTiming();
        dm.OpenTables(false);
        state.ResumeTiming();
    }
    // The count from the last iteration; every iteration reads the same workbook.
    state.counters["receivers"] = stored;
}

// Wall time is used because zip and unzip run in child processes, whose CPU time this process
// would not count.
BENCHMARK(BM_ExportZipped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeerZipR)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportZipped)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PeerUnzip)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ImportReceiversXlsx)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
