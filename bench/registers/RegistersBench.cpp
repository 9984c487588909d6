// The receiver window on 50 000 receivers: the time from making the window
// to showing it filled, and the time per keystroke of a five-letter search.
// The peer does the same work with Qt's own parts: the rows read with one
// SQL query into a QStandardItemModel shown in a QTreeView, and the search
// through a QSortFilterProxyModel on the name column.
//
// The data folder goes to LNOTA_BENCH_DIR, else /dev/shm where it exists, so
// the table is filled without waiting for a disk.

#include "DM.h"
#include "QvFMXListView.h"
#include "Receivers.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fifty thousand rows are written once on first use of Data(), which every benchmark calls before
// its loop.
constexpr int kReceivers = 50000;
// Each keystroke pass types these five prefixes in turn; sto still matches Storköket as well as
// Storgods, while storg matches only Storgods.
const QStringList kTyped = {"s", "st", "sto", "stor", "storg"};

QString BenchRoot()
{
    const QString chosen = qEnvironmentVariable("LNOTA_BENCH_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// Names like an office's receiver list: a word, a street-like word and a number.
QString ReceiverName(int i)
{
    static const QStringList first = {"Anders", "Berg", "Carlsson", "Dahl", "Ek", "Fors",
                                      "Gran", "Holm", "Isaksson", "Johansson", "Karlberg", "Lind"};
    static const QStringList second = {"Bygg", "Frakt", "Storgods", "Trä", "Plåt", "Transport",
                                       "Storköket", "Möbler", "El", "Lager", "Åkeri"};
    // The first .arg fills %1 and %2 with words and the second fills %3 with i, so receiver 14 is
    // Carlsson Storgods 14 AB. The second word changes every seven receivers, so Storgods names
    // come in runs of seven every 77.
    return QStringLiteral("%1 %2 %3 AB").arg(first[i % first.size()], second[(i / 7) % second.size()]).arg(i);
}

// One data folder with the receivers, made once for the whole run.
struct TBenchData {
    TBenchData() : dir(BenchRoot() + QStringLiteral("/lnota-registers-XXXXXX"))
    {
        // The table files are verified in the new folder before the tables open; DM1 then points
        // at this module until main clears it before closing them.
        dm.VerifyDatabase(dir.path() + '/');
        dm.DataPath = dir.path() + '/';
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        DM1 = &dm;
        for (int i = 0; i < kReceivers; ++i) {
            dm.tblReceivers.Insert();
            dm.tblReceiversName->SetAsString(ReceiverName(i));
            // Every address starts with Storgatan, so for these prefixes only the names tell the
            // rows apart.
            dm.tblReceiversAddress->SetAsString(QStringLiteral("Storgatan %1").arg(i % 90 + 1));
            dm.tblReceiversCity->SetAsString(QStringLiteral("Borås"));
            dm.tblReceivers.Post();
        }
    }
    // Declared before dm, so the folder is made first and removed only after dm is destroyed.
    QTemporaryDir dir;
    TDM1 dm;
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

// ---- the window ---------------------------------------------------------------

void BM_ReceiverWindowShow(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        // A new window is made in each pass, and its destruction at the end of the pass is timed
        // too.
        TfrmReceivers window;
        window.FillList();
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.lvList->Rows().Count());
    }
}

void BM_ReceiverWindowKeystroke(benchmark::State& state)
{
    Data();
    TfrmReceivers window;
    window.FillList();
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const QString& text : kTyped) {
            window.edSearch->setText(text);
            QApplication::processEvents();
        }
        // Clearing is untimed, so every pass starts from an empty search.
        state.PauseTiming();
        window.edSearch->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Set once more after the loop so that the counter shows the rows left by the last prefix.
    window.edSearch->setText(kTyped.last());
    state.counters["visible"] = window.lvList->Rows().VisibleCount();
    state.SetItemsProcessed(state.iterations() * kTyped.size());
}

// ---- the peer -----------------------------------------------------------------

struct TPeerWindow {
    TPeerWindow()
    {
        // A named connection, kept apart from any default one; the destructor removes it once db
        // here has gone out of scope.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
        // The peer reads the receivers file in the same data folder that the module filled.
        db.setDatabaseName(Data().dir.path() + QStringLiteral("/receivers.dat"));
        db.open();
        {
            QSqlQuery query(db);
            // Forward-only lets the query avoid keeping rows it has already read.
            query.setForwardOnly(true);
            query.exec(QStringLiteral("SELECT Name, Address, City FROM receivers"));
            model.setColumnCount(3);
            while (query.next()) {
                QList<QStandardItem*> row;
                for (int c = 0; c < 3; ++c)
                    row << new QStandardItem(query.value(c).toString());
                model.appendRow(row);
            }
        }
        db.close();
        // Sorted by name once, before the proxy and view are attached.
        model.sort(0);
        proxy.setSourceModel(&model);
        // Only column 0, the name, is filtered, so the Storgatan addresses never match.
        proxy.setFilterKeyColumn(0);
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        view.setModel(&proxy);
        // Uniform row heights let the view skip measuring each of the 50 000 rows.
        view.setUniformRowHeights(true);
        // Showing and running events inside the constructor puts painting into the peer's show
        // time.
        view.show();
        QApplication::processEvents();
    }
    ~TPeerWindow() { QSqlDatabase::removeDatabase(QStringLiteral("peer")); }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QTreeView view;
};

void BM_PeerWindowShow(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        // Held by pointer so that its destruction can be paused out of the timing.
        auto peer = std::make_unique<TPeerWindow>();
        benchmark::DoNotOptimize(peer->model.rowCount());
        state.PauseTiming();
        peer.reset();
        state.ResumeTiming();
    }
}

void BM_PeerWindowKeystroke(benchmark::State& state)
{
    Data();
    TPeerWindow peer;
    for (auto _ : state) {
        for (const QString& text : kTyped) {
            peer.proxy.setFilterFixedString(text);
            QApplication::processEvents();
        }
        state.PauseTiming();
        peer.proxy.setFilterFixedString(QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    peer.proxy.setFilterFixedString(kTyped.last());
    state.counters["visible"] = peer.proxy.rowCount();
    state.SetItemsProcessed(state.iterations() * kTyped.size());
}

BENCHMARK(BM_ReceiverWindowShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerWindowShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReceiverWindowKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PeerWindowKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables are closed and DM1 cleared before the application is deleted; the static data
    // itself lives until after main returns.
    DM1 = nullptr;
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
