// Reading a full form, copying it for printing and finding objects by id.
// The reading time is also put against Qt's own SVG renderer loading the
// same bytes in the same run (counter "ratio" = ours / Qt's).
#include "FullFormFixture.h"
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"

#include <QElapsedTimer>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

namespace {

// Built on first use and kept for the whole run, so no benchmark times building the string and
// every one reads identical bytes.
const QByteArray& form() {
    static const QByteArray bytes = FullFormSvg();
    return bytes;
}

// Reads into whichever manager is passed. The benchmarks pass a newly made one each time, so no
// read lands on top of earlier objects.
void readInto(TQvGDIManager& manager) {
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(form());
}

void BM_ReadFullForm(benchmark::State& state) {
    for (auto _ : state) {
        TQvGDIManager manager;
        readInto(manager);
        // The root's count keeps the read from being optimised away. The manager is destroyed at
        // the end of each pass, inside the timed region.
        benchmark::DoNotOptimize(manager.RootSVG()->Count());
    }
}
BENCHMARK(BM_ReadFullForm)->Unit(benchmark::kMillisecond);

void BM_QtSvgLoadFullForm(benchmark::State& state) {
    for (auto _ : state) {
        QSvgRenderer renderer;
        benchmark::DoNotOptimize(renderer.load(form()));
    }
}
BENCHMARK(BM_QtSvgLoadFullForm)->Unit(benchmark::kMillisecond);

// Both sides include construction and destruction, which the inner braces scope into the timed
// spans, so the ratio compares whole load cycles.
void BM_ReadRatioAgainstQtSvg(benchmark::State& state) {
    qint64 ours = 0, qt = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        {
            TQvGDIManager manager;
            readInto(manager);
        }
        ours += timer.nsecsElapsed();
        timer.restart();
        {
            QSvgRenderer renderer;
            renderer.load(form());
        }
        qt += timer.nsecsElapsed();
    }
    state.counters["ours_ms"] = double(ours) / 1e6 / double(state.iterations());
    state.counters["qtsvg_ms"] = double(qt) / 1e6 / double(state.iterations());
    // Gives 0 instead of dividing by zero if the Qt timings summed to nothing.
    state.counters["ratio"] = qt ? double(ours) / double(qt) : 0;
}
BENCHMARK(BM_ReadRatioAgainstQtSvg)->Unit(benchmark::kMillisecond);

void BM_DeepCopyFullForm(benchmark::State& state) {
    TQvGDIManager screen;
    readInto(screen);
    for (auto _ : state) {
        auto page = std::make_unique<TQvGDIManager>();
        // Set before Assign, so it is already in force while the objects are copied.
        page->SetAssignIds(true);
        page->RootSVG()->Assign(*screen.RootSVG());
        benchmark::DoNotOptimize(page->RootSVG()->Count());
        state.PauseTiming(); // freeing the copy is not part of copying
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeepCopyFullForm)->Unit(benchmark::kMillisecond);

void BM_Find10000MixedCase(benchmark::State& state) {
    TQvGDIManager manager;
    readInto(manager);
    QStringList ids = FullFormIds();
    for (qsizetype i = 0; i < ids.size(); ++i)
        ids[i] = i % 2 ? ids[i].toUpper() : ids[i].toLower();
    for (auto _ : state) {
        int found = 0;
        // With 1 500 ids, i % ids.size() cycles the list six whole times and then 1 000 more ids
        // (10 000 = 6*1 500 + 1 000).
        for (int i = 0; i < 10000; ++i)
            found += manager.Find(ids[i % ids.size()]) != nullptr;
        if (found != 10000)
            state.SkipWithError("an id was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Find10000MixedCase)->Unit(benchmark::kMillisecond);

} // namespace
