// One full-form page (1 500 drawing operations: frames, fills, rules, labels,
// field texts and bar codes) written as PDF into memory by TQvGDIPDF, and the
// same page painted by TQvGDIFmx on Qt's QPdfWriter as the yardstick. At the
// end the run prints ms per page, the ratio and both file sizes.

#include "QvGDIBarcode.h"
#include "QvGDIFmx.h"
#include "QvGDIPDF.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// 30 rows of 10 boxes, each a framed fill with a label and a value (900),
// 400 rules, 150 round frames and ellipses, and 50 bar codes: 1 500 objects.
void DrawForm(TQVGDIPlus& AGdi)
{
    for (int row = 0; row < 30; ++row) {
        for (int col = 0; col < 10; ++col) {
            const float x = 20 + col * 75.0f;
            const float y = 20 + row * 30.0f;
            AGdi.SetBrush(row % 2 ? 0xF3FFEC : 0xFFFFFF, 1);
            AGdi.SetStroke(0x000000, 1);
            AGdi.FillRectangle(x, y, x + 72, y + 27);
            AGdi.SetBrush(0x000000, 1);
            AGdi.FFont->Size = 7;
            AGdi.FFont->Style = 0;
            AGdi.FTextHAlign = qgaLeading;
            AGdi.TextOut_(x + 2, y + 8, QStringLiteral("Godsmärkning %1").arg(col));
            AGdi.FFont->Size = 10;
            AGdi.FFont->Style = col % 3 == 0 ? qgfsBold : 0;
            AGdi.FTextHAlign = col % 2 ? qgaTrailing : qgaLeading;
            AGdi.TextOut_(col % 2 ? x + 70 : x + 2, y + 22, QStringLiteral("%1 kg").arg(row * 100 + col * 7));
        }
    }
    AGdi.SetStroke(0x404040, 0.5f);
    for (int i = 0; i < 400; ++i)
        AGdi.Line(20, 930 + i * 0.25f, 770, 930 + i * 0.25f);
    AGdi.SetBrush(0xDDE8FF, 1);
    for (int i = 0; i < 150; ++i) {
        const float x = 20 + (i % 25) * 30.0f;
        const float y = 1040 + (i / 25) * 8.0f;
        if (i % 2)
            AGdi.FillRoundRectangle(x, y, x + 26, y + 7, 2, 2);
        else
            AGdi.FillEllipse(x, y, x + 26, y + 7);
    }
    for (int i = 0; i < 50; ++i)
        AGdi.DrawBarCode(20 + (i % 10) * 75.0f, 1090 + (i / 10) * 6.0f, 70, 5, qbct128B,
                         QStringLiteral("LN%1").arg(73500538 + i), false);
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
        DrawForm(pdf);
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
            DrawForm(gdi);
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
