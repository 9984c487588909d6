// The CMR note as its user meets it: "CMR" in the main window until the
// form stands ready with Swedish over English captions, and the captions
// alone read from the supplied workbook and put into the form. Beside each,
// openpyxl reads the same workbook in the same run (its own timing of
// loading and reading every cell, without starting python).

#include "InstallRegistry.h"
#include "LNotaDocCMR.h"
#include "LNotaResources.h"
#include "Main.h"
#include "MainDocuments.h"
#include "SysVar.h"
#include "SysVarKeys.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A first start in a scratch home: the main window with its documents,
// the data folder holding the supplied workbook, Swedish chosen as line 1.
struct TBenchWindow {
    TBenchWindow()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        SetMachineIniPath(home.filePath(QStringLiteral("machine/Lastnota.ini")));
        window = std::make_unique<TfrmMain>();
        documents = std::make_unique<TMainDocuments>(*window);
        window->FormCreate();
        window->show();
        TIniFile cmr(ProgDataPath + SysVarFiles::CMR);
        cmr.Write(SysVarKeys::LanguagesLine1, 5);
        cmr.Write(SysVarKeys::LanguagesLine2, 0);
    }
    QString Workbook() const { return ProgDocPath + QStringLiteral("CMRLanguages.xlsx"); }

    QTemporaryDir home;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TMainDocuments> documents;
};

TBenchWindow& Bench()
{
    static TBenchWindow bench;
    return bench;
}

void BM_CMRClickToReadyForm(benchmark::State& state)
{
    TfrmMain& window = *Bench().window;
    for (auto _ : state) {
        state.PauseTiming();
        window.Action(QStringLiteral("acDocNewDeliveryNote"))->trigger();
        QApplication::processEvents();
        state.ResumeTiming();
        window.Action(QStringLiteral("acDocNewCMR"))->trigger();
        QApplication::processEvents();
    }
    if (Bench().documents->CurrDoc()->Type_() != lndtCMR)
        state.SkipWithError("the CMR note is not shown");
}

void BM_SetLanguages(benchmark::State& state)
{
    Bench().window->Action(QStringLiteral("acDocNewCMR"))->trigger();
    auto* note = dynamic_cast<TLNotaDocCMR*>(Bench().documents->CurrDoc());
    for (auto _ : state)
        note->SetLanguages();
    if (note->PageNames().value(1) != QStringLiteral("2 Avsändarens blad"))
        state.SkipWithError("the Swedish captions were not read");
}

// openpyxl's own seconds for loading the workbook and reading every cell.
void BM_OpenpyxlReadsTheWorkbook(benchmark::State& state)
{
    const QString workbook = Bench().Workbook();
    double startedSeconds = 0;
    for (auto _ : state) {
        QProcess python;
        QElapsedTimer started;
        started.start();
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(LNOTA_OPENPYXL_READ), workbook});
        if (!python.waitForFinished(60000) || python.exitCode() != 0) {
            state.SkipWithError("openpyxl could not read the workbook");
            return;
        }
        startedSeconds += started.nsecsElapsed() / 1e9;
        const QList<QByteArray> figures = python.readAllStandardOutput().trimmed().split(' ');
        state.SetIterationTime(figures.value(0).toDouble());
    }
    state.counters["with_python_start_ms"] = 1000 * startedSeconds / double(state.iterations());
}

BENCHMARK(BM_CMRClickToReadyForm)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SetLanguages)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_OpenpyxlReadsTheWorkbook)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    LNotaInitResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Bench().documents.reset();
    Bench().window.reset();
    delete app;
    return 0;
}
