// The shared full-form drawing (about 1 500 objects: frames, rules, captions,
// field placeholders) painted by the painter into a PDF in memory through
// TQvGDIPDF, and the same drawing painted through TQvGDIFmx on Qt's
// QPdfWriter as the yardstick. At the end the run prints ms per page, the
// ratio and both file sizes.

#include "FullFormFixture.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPDF.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// The page in the kit's units: A4 at 96 per inch.
constexpr float PageWidth = 794;
constexpr float PageHeight = 1123;

// Read once: the benchmarks time painting and writing, not reading.
TQvGDIManager* g_form = nullptr;

void PaintForm(TQVGDIPlus& AGdi)
{
    TQvGDIPaintObjects painter(&AGdi);
    painter.Paint(0, 0, PageWidth, PageHeight, g_form, true, false);
}

std::map<std::string, double> g_bytes;

void BM_TQvGDIPDF(benchmark::State& state)
{
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        TQvGDIPDF pdf;
        PaintForm(pdf);
        pdf.SaveToStream(buffer);
        benchmark::DoNotOptimize(bytes.data());
    }
    g_bytes["TQvGDIPDF"] = bytes.size();
}

void BM_QPdfWriter(benchmark::State& state)
{
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(96);
        QPainter painter(&writer);
        {
            TQvGDIFmx gdi(&painter);
            PaintForm(gdi);
        }
        painter.end();
        benchmark::DoNotOptimize(bytes.data());
    }
    g_bytes["QPdfWriter"] = bytes.size();
}

BENCHMARK(BM_TQvGDIPDF)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPdfWriter)->Unit(benchmark::kMillisecond);

// Collects the time per page of each run for the closing summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports)
            if (run.run_type == Run::RT_Iteration) {
                msPerPage[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuMsPerPage[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> msPerPage;
    std::map<std::string, double> cpuMsPerPage;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    TQvGDIManager form;
    TQvGDIReadSVG(&form).LoadFromBytes(FullFormSvg());
    g_form = &form;
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time is the fair yardstick on a busy machine: both run on one thread.
    for (auto* times : {&reporter.msPerPage, &reporter.cpuMsPerPage}) {
        const double ours = (*times)["BM_TQvGDIPDF"];
        const double qt = (*times)["BM_QPdfWriter"];
        if (ours > 0 && qt > 0)
            std::printf("%s: TQvGDIPDF %.3f ms/page, QPdfWriter %.3f ms/page, ratio %.1fx\n",
                        times == &reporter.msPerPage ? "wall" : "cpu", ours, qt, qt / ours);
    }
    std::printf("file sizes: TQvGDIPDF %.0f bytes, QPdfWriter %.0f bytes\n", g_bytes["TQvGDIPDF"], g_bytes["QPdfWriter"]);
    benchmark::Shutdown();
    return 0;
}
