// Encoding 100 000 Code 128 (subset B) symbols with TQvGDIBarcode, and the
// same texts with zint's encoder (ZBarcode_Encode, no rendering) as the
// yardstick. At the end the run prints symbols per second and their ratio.

#include "QvGDIBarcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int SymbolsPerRun = 100000;

// Package and waybill numbers as the labels carry them.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        out.reserve(SymbolsPerRun);
        for (int i = 0; i < SymbolsPerRun; ++i)
            out.push_back("LN-" + std::to_string(73500538 + i * 7) + "/SE" +
                          std::to_string(i % 97));
        return out;
    }();
    return all;
}

void BM_EncodeCode128Ours(benchmark::State& state) {
    std::vector<QString> qtexts;
    for (const std::string& text : texts())
        qtexts.push_back(QString::fromStdString(text));
    TQvGDIBarcode barcode;
    barcode.SetType_(qbct128B);
    for (auto _ : state) {
        for (const QString& text : qtexts) {
            barcode.SetText(text);
            const std::string data = barcode.MakeData();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * SymbolsPerRun);
}
BENCHMARK(BM_EncodeCode128Ours)->Unit(benchmark::kMillisecond);

void BM_EncodeCode128Zint(benchmark::State& state) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        for (const std::string& text : texts()) {
            ZBarcode_Clear(symbol);
            symbol->symbology = BARCODE_CODE128B;
            if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size())) >= ZINT_ERROR)
                state.SkipWithError(symbol->errtxt);
            benchmark::DoNotOptimize(symbol->encoded_data);
        }
    }
    ZBarcode_Delete(symbol);
    state.SetItemsProcessed(state.iterations() * SymbolsPerRun);
}
BENCHMARK(BM_EncodeCode128Zint)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps the CPU time per iteration of every benchmark
// (the build machine is shared, so wall time says little).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_EncodeCode128Ours");
    const auto peer = reporter.times.find("BM_EncodeCode128Zint");
    if (ours != reporter.times.end() && peer != reporter.times.end()) {
        // Times are milliseconds per run of SymbolsPerRun symbols.
        const double oursRate = SymbolsPerRun / (ours->second / 1000);
        const double peerRate = SymbolsPerRun / (peer->second / 1000);
        std::printf("Code 128: %.0f symbols/s ours, %.0f symbols/s zint; ours / zint = %.2f\n",
                    oursRate, peerRate, oursRate / peerRate);
    }
    benchmark::Shutdown();
    return 0;
}
