// Opening the options dialog: building it, reading every settings file and
// the supplied CMR language workbook, and showing it. Beside it, a plain
// QDialog with as many widgets (line edits and labels in a form) built and
// shown, which is what the window itself costs in Qt.
//
// The SMTP password comes from a store in memory: the user's secret store
// answers over D-Bus in a time that is not the dialog's.

#include "Options.h"
#include "SecretStore.h"
#include "SysVar.h"

#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class TNoStore : public TSecretStore {
public:
    TSecretResult Read(const QString&, QString&) override { return {TSecretResult::NotFound, {}}; }
    TSecretResult Write(const QString&, const QString&) override { return {TSecretResult::Ok, {}}; }
};

struct TFolder {
    QTemporaryDir Dir;
    TFolder()
    {
        ProgSysVarPath = ProgDataPath = ProgDocPath = Dir.path() + u'/';
        QFile::copy(QStringLiteral(LNOTA_SOURCE_DIR "/resources/CMRLanguages.xlsx"),
                    ProgDataPath + QStringLiteral("CMRLanguages.xlsx"));
        QFile sysVar(ProgDataPath + QStringLiteral("SysVar.ini"));
        sysVar.open(QIODevice::WriteOnly);
        sysVar.write("[Sender]\nName=Norrby Åkeri AB\nCity=Bollnäs\n[Mail]\nSendServer=smtp.example.se\n"
                     "SMTP_Port=587\nSendSecurity=2\n[Doc]\nDecimalsWeight=1\n");
    }
};

TFolder& Folder()
{
    static TFolder folder;
    return folder;
}

int OptionsWidgetCount()
{
    TfrmOptions dialog;
    return int(dialog.findChildren<QWidget*>().size());
}

void BM_OptionsOpen(benchmark::State& state)
{
    Folder();
    TNoStore store;
    for (auto _ : state) {
        TfrmOptions dialog;
        dialog.SecretStore = &store;
        dialog.FormShow();
        dialog.show();
        QApplication::processEvents();
    }
}

void BM_PeerPlainDialogOpen(benchmark::State& state)
{
    const int widgets = OptionsWidgetCount();
    state.counters["widgets"] = widgets;
    for (auto _ : state) {
        QDialog dialog;
        auto* form = new QFormLayout(&dialog);
        for (int i = 0; i + 1 < widgets; i += 2)
            form->addRow(new QLabel(QStringLiteral("Fält %1").arg(i), &dialog), new QLineEdit(&dialog));
        dialog.show();
        QApplication::processEvents();
    }
}

BENCHMARK(BM_OptionsOpen)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PeerPlainDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
