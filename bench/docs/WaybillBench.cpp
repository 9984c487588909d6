// The waybill as the user meets it: the "Lastnota" command making a ready
// form with a new number from the series (about 190 live controls over the
// template), beside QtSvg only reading the same template; and one keystroke
// in a count cell with the three sums recomputed.
//
// The data folder goes to LNOTA_BENCH_DIR, else /dev/shm where it exists, so
// the number series is written without waiting for a disk.

#include "BenchDataFolder.h"
#include "DM.h"
#include "IniFile.h"
#include "LNotaDocWaybill.h"
#include "QvSVGImage.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A data folder with empty registers and a long series, made once.
struct TBenchData : TBenchDataFolder {
    TBenchData() : TBenchDataFolder(QStringLiteral("lnota-waybill"))
    {
        TIniFile series(Path() + SysVarFiles::Lastnota);
        series.BeginUpdate();
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Första"), QStringLiteral("200000000"));
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Antal"), QStringLiteral("99999999"));
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Nuvarande"), QStringLiteral("200000000"));
        series.EndUpdate();
        surface = std::make_unique<TQvSVGImage>();
        surface->show();
    }
    // Freed before the application object, as every widget must be.
    std::unique_ptr<TQvSVGImage> surface;
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

void BM_WaybillShow(benchmark::State& state)
{
    TLNotaDocWaybill waybill(Data().surface.get());
    for (auto _ : state) {
        waybill.Hide();
        waybill.Show();
        QApplication::processEvents();
    }
    state.counters["controls"] = double(Data().surface->findChildren<QLineEdit*>().size());
    benchmark::DoNotOptimize(waybill.DocNumber());
    waybill.Hide();
}

void BM_QtSvgLoadWaybill(benchmark::State& state)
{
    QFile file(QStringLiteral(":/resources/WAYBILL"));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        QSvgRenderer renderer;
        benchmark::DoNotOptimize(renderer.load(bytes));
    }
}

void BM_CountKeystroke(benchmark::State& state)
{
    TLNotaDocWaybill waybill(Data().surface.get());
    waybill.Show();
    auto* count = Data().surface->findChild<QLineEdit*>(QStringLiteral("edC2R1"));
    auto* weight = Data().surface->findChild<QLineEdit*>(QStringLiteral("edC6R1"));
    weight->setText(QStringLiteral("12,5"));
    count->setFocus();
    for (auto _ : state) {
        QTest::keyClick(count, Qt::Key_3);
        state.PauseTiming();
        count->clear();
        state.ResumeTiming();
    }
    waybill.Hide();
}

BENCHMARK(BM_WaybillShow)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QtSvgLoadWaybill)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CountKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Data().surface.reset();
    DM1 = nullptr;
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
