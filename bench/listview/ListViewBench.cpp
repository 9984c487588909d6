// The list view with 100 000 rows of three columns: filling, sorting and one
// filter call per keystroke while a five-letter word is typed, against a
// QSortFilterProxyModel over a QStandardItemModel filtering the same rows in
// the same run. Both views are shown, so each keystroke includes the re-layout
// and repaint the user waits for.
//
//   bench_listview            (prints the per-keystroke times and their ratio)

#include "QvFMXListView.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>

namespace {

// These are the successive contents of the filter box as "stock" is typed, with one Filter call
// each; main divides the filter times by this count.
constexpr int kRows = 100000;
const QStringList kKeystrokes{"s", "st", "sto", "stoc", "stock"};

// The generator is seeded with a fixed value, so the rows are the same on every run. Names have 2
// to 4 syllables, and "sto" followed by "ck" yields names containing "stock", so the last
// keystroke still has matches.
std::vector<QStringList> MakeRows() {
    static const char* const syllables[] = {"sto", "ck", "ber", "ga", "lund", "hol", "ma",
                                            "vik", "sund", "ne", "ri", "ka", "to", "la"};
    static const char* const cities[] = {"Stockholm", "Göteborg", "Malmö", "Umeå", "Luleå",
                                         "Visby", "Kalmar", "Örebro"};
    std::mt19937 random(42);
    std::vector<QStringList> rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        QString name;
        // random() % 3 is 0 to 2, so parts is 2 to 4.
        const int parts = 2 + int(random() % 3);
        for (int p = 0; p < parts; ++p)
            name += QString::fromLatin1(syllables[random() % std::size(syllables)]);
        // Capitalising the first letter puts upper-case "Sto" at the start of some names, so case
        // handling decides whether they match; the proxy peer is set case-insensitive.
        name[0] = name[0].toUpper();
        // The third column holds the row index as text, unique per row.
        rows.push_back({name, QString::fromUtf8(cities[random() % std::size(cities)]),
                        QString::number(i)});
    }
    return rows;
}

// Generated once and shared, so both views get identical rows and generating them is never timed.
const std::vector<QStringList>& Rows() {
    static const std::vector<QStringList> rows = MakeRows();
    return rows;
}

// All rows are added between BeginUpdate and EndUpdate, as one batch. Column 0, the auto-sized
// name column, is the one sorted and filtered below.
std::unique_ptr<TQvFMXListView> MakeListView() {
    auto list = std::make_unique<TQvFMXListView>();
    list->resize(600, 800);
    list->Columns().Add(QStringLiteral("Namn"), 150)->SetAutoSize(true);
    list->Columns().Add(QStringLiteral("Ort"), 150);
    list->Columns().Add(QStringLiteral("Nr"), 75);
    list->SetShowColumns(true);
    list->BeginUpdate();
    for (const QStringList& row : Rows())
        list->Add(row);
    list->EndUpdate();
    return list;
}

// Times building a whole view, columns and rows included. Destroying it is paused out.
void BM_ListViewFill(benchmark::State& state) {
    for (auto _ : state) {
        auto list = MakeListView();
        benchmark::DoNotOptimize(list->Rows().Count());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}

void BM_ListViewSort(benchmark::State& state) {
    auto list = MakeListView();
    bool ascending = true;
    for (auto _ : state) {
        // Alternating the direction means each pass sorts rows that are in the opposite order,
        // never rows that are already in order.
        list->SortRows(0, ascending);
        ascending = !ascending;
    }
}

void BM_ListViewFilterWord(benchmark::State& state) {
    auto list = MakeListView();
    // Shown, then given one round of events before timing, so the first layout and paint do not
    // fall into the first keystroke.
    list->show();
    QApplication::processEvents();
    for (auto _ : state) {
        // Clearing the filter is paused out, so each iteration times only the five keystrokes,
        // each starting from all rows visible.
        state.PauseTiming();
        list->Filter(QString(), 0);
        QApplication::processEvents();
        state.ResumeTiming();
        for (const QString& typed : kKeystrokes) {
            benchmark::DoNotOptimize(list->Filter(typed, 0));
            // processEvents after each call lets the view re-lay out and repaint, and the time
            // includes this.
            QApplication::processEvents();
        }
    }
    // Read after the last keystroke of the last iteration, so this is the number of rows matching
    // "stock".
    state.counters["matches"] = list->Rows().VisibleCount();
}

void BM_ProxyModelFilterWord(benchmark::State& state) {
    QStandardItemModel source(0, 3);
    for (const QStringList& row : Rows())
        source.appendRow({new QStandardItem(row[0]), new QStandardItem(row[1]),
                          new QStandardItem(row[2])});
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&source);
    proxy.setFilterKeyColumn(0);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTreeView view;
    // Uniform row heights let the tree view skip measuring each row, which keeps its layout closer
    // to a flat list.
    view.setUniformRowHeights(true);
    view.setRootIsDecorated(false);
    view.setModel(&proxy);
    view.resize(600, 800);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        QApplication::processEvents();
        state.ResumeTiming();
        for (const QString& typed : kKeystrokes) {
            proxy.setFilterFixedString(typed);
            QApplication::processEvents();
        }
    }
    state.counters["matches"] = proxy.rowCount();
}

BENCHMARK(BM_ListViewFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewFilterWord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyModelFilterWord)->Unit(benchmark::kMillisecond);

// Keeps the real time of every run so main() can put the two filters side by side.
class TimesReporter : public benchmark::ConsoleReporter {
  public:
    // Records each run's real time, adjusted to the unit the benchmark asked for (milliseconds
    // here), under its name, then prints as the console reporter normally does.
    void ReportRuns(const std::vector<Run>& ARuns) override {
        for (const Run& run : ARuns)
            FTimes[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(ARuns);
    }
    std::map<std::string, double> FTimes;
};

} // namespace

int main(int argc, char** argv) {
    // A platform already given in the environment wins; offscreen is used only when none is set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each recorded time covers one iteration of five keystrokes, so dividing by five gives the
    // time per keystroke. If a benchmark was filtered out, operator[] yields 0 and the guard below
    // skips the line.
    const double ours = reporter.FTimes["BM_ListViewFilterWord"] / kKeystrokes.size();
    const double proxy = reporter.FTimes["BM_ProxyModelFilterWord"] / kKeystrokes.size();
    if (ours > 0 && proxy > 0)
        std::printf("per keystroke: list view %.2f ms, proxy model %.2f ms, proxy/list view %.1fx\n",
                    ours, proxy, proxy / ours);
    benchmark::Shutdown();
    return 0;
}
