// Reading the benchmark workbook (LNOTA_BENCH_XLSX) and asking every cell
// for its text, as the receiver import does.

#include "XLSBookFMX5.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_ReadWorkbookAndCellTexts(benchmark::State& state)
{
    // The workbook path comes only from the environment; without it the benchmark is skipped with
    // an error instead of failing.
    const char* path = std::getenv("LNOTA_BENCH_XLSX");
    if (!path) {
        state.SkipWithError("LNOTA_BENCH_XLSX is not set; run compare.sh");
        return;
    }
    std::int64_t rows = 0;
    for (auto _ : state) {
        // A fresh book is built and read on every iteration, so the time covers loading the file
        // as well as asking for the cell texts.
        TXLSBookFMX5 book;
        book.SetFilename(QString::fromLocal8Bit(path));
        book.Read();
        const TXLSWorksheet& sheet = book.Items(0);
        qsizetype chars = 0;
        // Both bounds are inclusive, so a last row of 9 gives 10 rows.
        for (int row = 0; row <= sheet.LastRow(); ++row)
            for (int col = 0; col <= sheet.LastCol(); ++col)
                chars += sheet.AsString(col, row).size();
        // Keeps the summed lengths in use, so the AsString calls cannot be dropped.
        benchmark::DoNotOptimize(chars);
        rows += sheet.LastRow() + 1;
    }
    // kIsRate divides the rows summed over all iterations by the elapsed time, which is wall time
    // because of UseRealTime.
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadWorkbookAndCellTexts)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
