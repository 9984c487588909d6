// 100 000 receivers: one post each as the registers do, a walk from the last
// row to the first, and 1 000 case-insensitive locates by name; each against
// the same work in plain SQLite statements on a table of the same schema.
//
// The files go to LNOTA_BENCH_DIR, else /dev/shm where it exists: with every
// post synced to a disk both sides would only measure the disk.

#include "CreateTables.h"
#include "DbTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

namespace {

// Each insert benchmark runs once (see the registrations), so the layer table ends with exactly
// this many rows; the walk benchmarks count them as items on that basis.
constexpr int kRows = 100000;
constexpr int kLocates = 1000;

QString benchRoot()
{
    const QString chosen = qEnvironmentVariable("LNOTA_BENCH_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

QTemporaryDir& folder()
{
    // Built on first call and shared by every benchmark. QTemporaryDir replaces XXXXXX with a
    // unique suffix and removes the folder and its contents when this static is destroyed after
    // main returns.
    static QTemporaryDir dir(benchRoot() + QStringLiteral("/lnota-bench-XXXXXX"));
    return dir;
}

// Both paths end in '/', because callers append a file name directly, as in peerDir() +
// "receivers.dat".
QString layerDir() { return folder().path() + QStringLiteral("/layer/"); }
QString peerDir() { return folder().path() + QStringLiteral("/peer/"); }

// locateName upper-cases these names. For example, k = 13 gives 13 × 7919 % 100000 = 2947, so the
// name looked for is "MOTTAGARE 2947 AB" against the stored "Mottagare 2947 AB". The product stays
// below 8 000 000 and fits an int.
QString nameOf(int i) { return QStringLiteral("Mottagare %1 AB").arg(i); }

// The names looked for: spread over the table, found by both sides.
QString locateName(int k) { return nameOf((k * 7919) % kRows).toUpper(); }

// Owns one SQLite connection and closes it on destruction. READWRITE without CREATE means the file
// must already exist.
struct TSqlite {
    explicit TSqlite(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A locked database makes steps retry for up to 5 000 ms before they give up with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db, 5000);
    }
    ~TSqlite() { sqlite3_close(db); }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    }
    sqlite3* db = nullptr;
};

// The folder and table survive between iterations, so a second pass would add another kRows rows
// on top of the first.
void BM_InsertLayer(benchmark::State& state)
{
    for (auto _ : state) {
        QDir().mkpath(layerDir());
        CreateTableIfMissing(layerDir(), TableSchema(QStringLiteral("receivers")));
        TDbTable table{TableSchema(QStringLiteral("receivers"))};
        table.SetDirectory(layerDir());
        table.Open();
        TDbField* name = table.FieldByName(QStringLiteral("Name"));
        TDbField* city = table.FieldByName(QStringLiteral("City"));
        for (int i = 0; i < kRows; ++i) {
            table.Insert();
            name->SetAsString(nameOf(i));
            city->SetAsString(QStringLiteral("Borås"));
            table.Post();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertSqlite(benchmark::State& state)
{
    for (auto _ : state) {
        QDir().mkpath(peerDir());
        CreateTableIfMissing(peerDir(), TableSchema(QStringLiteral("receivers")));
        TSqlite peer(peerDir() + QStringLiteral("receivers.dat"));
        sqlite3_stmt* insert = peer.prepare("INSERT INTO receivers (Name, City) VALUES (?, ?)");
        for (int i = 0; i < kRows; ++i) {
            const QByteArray name = nameOf(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since name is freed at the end of each
            // pass. The literal lives as long as the program, so SQLITE_STATIC is enough for it.
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, "Borås", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WalkBackLayer(benchmark::State& state)
{
    TDbTable table{TableSchema(QStringLiteral("receivers"))};
    table.SetDirectory(layerDir());
    table.Open();
    TDbField* name = table.FieldByName(QStringLiteral("Name"));
    for (auto _ : state) {
        qsizetype chars = 0;
        for (table.Last(); !table.Bof(); table.Prior())
            chars += name->AsString().size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_WalkBackSqlite(benchmark::State& state)
{
    // This opens the layer's file, not the peer's, so both walks and both locates read the rows
    // BM_InsertLayer posted. That benchmark must have run earlier in the same process.
    TSqlite peer(layerDir() + QStringLiteral("receivers.dat"));
    for (auto _ : state) {
        // The statement is prepared inside the loop, so each iteration pays for compiling and
        // finalizing it. rowid takes column 0, so index 2 is the table's second declared column.
        sqlite3_stmt* walk = peer.prepare("SELECT rowid, * FROM receivers ORDER BY rowid DESC");
        qsizetype chars = 0;
        while (sqlite3_step(walk) == SQLITE_ROW)
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(walk, 2)))
                         .size();
        sqlite3_finalize(walk);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LocateLayer(benchmark::State& state)
{
    TDbTable table{TableSchema(QStringLiteral("receivers"))};
    table.SetDirectory(layerDir());
    table.Open();
    for (auto _ : state)
        for (int k = 0; k < kLocates; ++k)
            if (!table.Locate(QStringLiteral("Name"), {locateName(k)}, true))
                state.SkipWithError("a name was not found");
    state.SetItemsProcessed(state.iterations() * kLocates);
}

void BM_LocateSqlite(benchmark::State& state)
{
    TSqlite peer(layerDir() + QStringLiteral("receivers.dat"));
    // Prepared once and reused. Each lookup rebinds the name, and the reset after the step readies
    // the statement for the next one.
    sqlite3_stmt* locate = peer.prepare(
        "SELECT rowid, * FROM receivers WHERE Name = ? COLLATE NOCASE ORDER BY rowid LIMIT 1");
    for (auto _ : state)
        for (int k = 0; k < kLocates; ++k) {
            const QByteArray name = locateName(k).toUtf8();
            sqlite3_bind_text(locate, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(locate) != SQLITE_ROW)
                state.SkipWithError("a name was not found");
            sqlite3_reset(locate);
        }
    sqlite3_finalize(locate);
    state.SetItemsProcessed(state.iterations() * kLocates);
}

} // namespace

// By default the library runs benchmarks in registration order, so both inserts come before the
// walks and locates that read their rows.
BENCHMARK(BM_InsertLayer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertSqlite)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkBackSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // Qt SQL loads its driver through it
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
