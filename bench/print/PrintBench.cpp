// Printing at 600 dots per inch on Qt's PDF printer (the device a spooler's
// PDF queue gets; its file is the spooled job): a four-page waybill and 100
// package labels on "STE x 2" sheets through our painter (PrintDocPages,
// PrintLabels), beside QSvgRenderer painting the same drawings, written out
// by our SVG writer, on the same printer in the same run. Reported per page
// (items are pages) with the size of the job.
//
// QtSvg does not know the kit's own elements (bar codes, input-field
// placeholders), so its pictures lack the bar codes ours draw.

#include "BenchDataFolder.h"
#include "IniFile.h"
#include "LNotaDocWaybill.h"
#include "LNotaResources.h"
#include "LabelSheetRows.h"
#include "LabelTemplate.h"
#include "PrintRun.h"
#include "QvGDIManager.h"
#include "QvGDIWriteSVG.h"
#include "QvSVGImage.h"
#include "SysVarKeys.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Also written as the quantity of the first goods row below.
constexpr int Labels = 100;
// Printer resolution; the kit draws at 96 per inch, so the QtSvg runs scale by 600 / 96 = 6.25.
constexpr int Dpi = 600;
// Used only for the waybill pages in the QtSvg run: 6.25 × 0.95 gives 5.9375 printer dots per
// unit.
constexpr double PageReduction = 0.95;

struct TBenchData : TBenchDataFolder {
    TBenchData() : TBenchDataFolder(QStringLiteral("lnota-print"))
    {
        LNotaInitResources();
        // The number series and organisation number are written into the folder's settings file
        // before the waybill is made below.
        TIniFile series(Path() + SysVarFiles::Lastnota);
        series.BeginUpdate();
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Första"), QStringLiteral("512340000"));
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Antal"), QStringLiteral("99999"));
        series.WriteString(QStringLiteral("Nummerserie"), QStringLiteral("Nuvarande"), QStringLiteral("512340000"));
        series.Write(SysVarKeys::OrganisationsnummerNummer, "1234567890");
        series.EndUpdate();
        // The surface is shown before the waybill is made on it and shown.
        surface = std::make_unique<TQvSVGImage>();
        surface->show();
        waybill = std::make_unique<TLNotaDocWaybill>(surface.get());
        waybill->Show();
        // Fills a field by its object name; a name that matches no QLineEdit is skipped without
        // notice.
        const auto set = [this](const char* AName, const QString& AText) {
            if (auto* edit = surface->findChild<QLineEdit*>(QLatin1String(AName)))
                edit->setText(AText);
        };
        set("edMotAdr1", QStringLiteral("Berg & Son"));
        set("edMotPostnummer", QStringLiteral("702 27"));
        set("edMotOrt", QStringLiteral("Örebro"));
        set("edC1R1", QStringLiteral("Kartong"));
        set("edC2R1", QString::number(Labels));
        set("edC6R1", QStringLiteral("1200"));
        // Run only after the goods row above has been filled.
        waybill->SumAll();
        // Looked up once by name; both label runs use this sheet's layout.
        sheet = FindLabelSheet(dm, QStringLiteral("STE x 2"))->Sheet;
    }

    QString JobFile() const { return Path() + QStringLiteral("job.pdf"); }
    // Each call gives a new PDF printer writing to the same job file, so every iteration
    // overwrites the previous job.
    std::unique_ptr<QPrinter> Printer() const
    {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(JobFile());
        printer->setResolution(Dpi);
        return printer;
    }
    TGetDocPageEvent PageEvent()
    {
        // Both events forward to the waybill, which fills the given manager with page or label P.
        return [this](QObject* S, const QString& N, TQvGDIManager* M, int P) { waybill->HandleGetPrintPage(S, N, M, P); };
    }
    TGetDocPageEvent LabelEvent()
    {
        return [this](QObject* S, const QString& N, TQvGDIManager* M, int P) { waybill->HandleGetPrintLabel(S, N, M, P); };
    }

    std::unique_ptr<TQvSVGImage> surface;
    std::unique_ptr<TLNotaDocWaybill> waybill;
    TLabelSheet sheet;
};

TBenchData& Data()
{
    static TBenchData data;
    return data;
}

QByteArray SvgOf(TQvGDIManager& AManager)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TQvGDIWriteSVG(&AManager).SaveToStream(buffer);
    return bytes;
}

void Report(benchmark::State& AState, int APages)
{
    AState.SetItemsProcessed(int64_t(AState.iterations()) * APages);
    // Read after the loop, so it gives the size of the last iteration's job.
    AState.counters["job_bytes"] = double(QFileInfo(Data().JobFile()).size());
}

void BM_WaybillPagesOurPainter(benchmark::State& state)
{
    TBenchData& data = Data();
    for (auto _ : state) {
        auto printer = data.Printer();
        // Pages 0 to 3 go out as one job, and Report counts four items per iteration.
        PrintDocPages(*printer, 1, {0, 1, 2, 3}, QStringLiteral("Lastnota"), data.PageEvent(), nullptr);
    }
    Report(state, 4);
}

void BM_WaybillPagesQSvgRenderer(benchmark::State& state)
{
    TBenchData& data = Data();
    std::vector<std::unique_ptr<QSvgRenderer>> pages;
    // The four pages are drawn into managers and turned into SVG once, before timing, so only
    // rendering and printing are measured.
    for (int page = 0; page < 4; ++page) {
        TQvGDIManager manager;
        data.waybill->HandleGetPrintPage(nullptr, QString(), &manager, page);
        pages.push_back(std::make_unique<QSvgRenderer>(SvgOf(manager)));
    }
    TQvGDIManager first;
    data.waybill->HandleGetPrintPage(nullptr, QString(), &first, 0);
    const double scale = Dpi / 96.0 * PageReduction;
    for (auto _ : state) {
        auto printer = data.Printer();
        // Declared after the printer, so it is destroyed first and ends the job before the printer
        // goes.
        QPainter painter(printer.get());
        for (size_t i = 0; i < pages.size(); ++i) {
            // A new page before every page except the first.
            if (i > 0)
                printer->newPage();
            const QSizeF size = pages[i]->defaultSize();
            pages[i]->render(&painter, QRectF(0, 0, size.width() * scale, size.height() * scale));
        }
    }
    Report(state, 4);
}

void BM_LabelsOurPainter(benchmark::State& state)
{
    TBenchData& data = Data();
    TLabelRun run;
    run.Template = QStringLiteral("Label100152STE");
    run.Sheet = data.sheet;
    run.Count = Labels;
    for (auto _ : state) {
        // Called before each labels job, as the QtSvg run does once before building its labels.
        data.waybill->BeforeBrint();
        auto printer = data.Printer();
        PrintLabels(*printer, run, data.LabelEvent(), nullptr, {});
    }
    // Integer division counts whole sheets only; with six labels a sheet, for instance, 100 labels
    // would count as 16 pages.
    Report(state, Labels / (data.sheet.RowCount * data.sheet.ColCount));
}

void BM_LabelsQSvgRenderer(benchmark::State& state)
{
    TBenchData& data = Data();
    data.waybill->BeforeBrint();
    std::vector<std::unique_ptr<QSvgRenderer>> labels;
    TQvGDIManager manager;
    // One manager is loaded with the template and refilled for labels 1 to Labels, and each
    // label's SVG is taken before the next fill.
    LoadLabelTemplate(manager, QStringLiteral("Label100152STE"));
    for (int n = 1; n <= Labels; ++n) {
        data.waybill->HandleGetPrintLabel(nullptr, QStringLiteral("Label100152STE"), &manager, n);
        labels.push_back(std::make_unique<QSvgRenderer>(SvgOf(manager)));
    }
    const TLabelSheet& sheet = data.sheet;
    const int perSheet = sheet.RowCount * sheet.ColCount;
    const double scale = Dpi / 96.0;
    for (auto _ : state) {
        auto printer = data.Printer();
        // Full-page mode puts the painter's origin at the paper corner rather than inside the
        // margins.
        printer->setFullPage(true);
        QPainter painter(printer.get());
        for (int i = 0; i < Labels; ++i) {
            // A new sheet every perSheet labels, but not before the first.
            if (i > 0 && i % perSheet == 0)
                printer->newPage();
            const int position = i % perSheet;
            // Row and column are 1-based: with two columns, position 3 is row 2, column 2.
            const QPointF origin = LabelOrigin(sheet, position / sheet.ColCount + 1, position % sheet.ColCount + 1, Dpi);
            // Each label is drawn at its default size times 6.25, with no page reduction.
            const QSizeF size = labels[size_t(i)]->defaultSize();
            labels[size_t(i)]->render(&painter, QRectF(origin, size * scale));
        }
    }
    Report(state, Labels / perSheet);
}

BENCHMARK(BM_WaybillPagesOurPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaybillPagesQSvgRenderer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsOurPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelsQSvgRenderer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    // Swedish is set as the default locale before any benchmark builds its data.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The widgets go before the application object.
    Data().waybill.reset();
    // The surface goes after the waybill that was made on it.
    Data().surface.reset();
    // DM1 is cleared and the tables are closed before the application is deleted.
    DM1 = nullptr;
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
