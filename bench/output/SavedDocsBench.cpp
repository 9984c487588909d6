// The saved-documents window on 10 000 saved documents spread over the three
// document types: reading the index rows and files alone, the time from
// making the window to showing it filled, and the time per keystroke of a
// five-letter search. Beside the window, the same rows in plain Qt: a
// QStandardItemModel in a QTreeView filled and shown, and a
// QSortFilterProxyModel searching all its columns per keystroke (reading
// the index rows and files is ours in both, so the peers start from them).
//
// The data folder goes to LNOTA_BENCH_DIR, else /dev/shm where it exists, so
// the files are written without waiting for a disk.

#include "DM.h"
#include "QvFMXListView.h"
#include "SavedDocs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Spread by i % 3 over the three sources below, so 10 000 documents give 3 334 of the first type
// and 3 333 of each of the other two.
constexpr int kDocuments = 10000;
// Typed one prefix at a time, five keystrokes per pass; the keystroke benchmarks multiply
// iterations by this list's size for their item counts.
const QStringList kTyped = {"k", "ka", "kar", "karl", "karls"};

// LNOTA_BENCH_DIR wins when set and not empty; otherwise /dev/shm if that directory exists, else
// Qt's temporary directory.
QString BenchRoot()
{
    const QString chosen = qEnvironmentVariable("LNOTA_BENCH_DIR");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

// A filled-in waybill as the program writes it: sender, receiver, carrier,
// a few marks and three goods rows.
QByteArray DocumentFile(int i)
{
    // Picked by i % 10, so document 13 gets Karlskrona; Karlstad and Karlskrona both begin with
    // the letters of the last typed prefix.
    static const QStringList towns = {"Karlstad", "Borås", "Umeå", "Karlskrona", "Luleå",
                                      "Göteborg", "Malmö", "Örebro", "Västerås", "Gävle"};
    // Only the receiver fields change with i: document 7 gets Mottagare 7 Bygg AB, Hamngatan 8,
    // postcode 607 24 and Örebro.
    const QList<QPair<QString, QString>> fields = {
        {"edTranspFrtg", "Norrby Åkeri AB"},
        {"edAvsGAN", "4471203"},
        {"edAvsAdr1", "Lindqvist Trä AB"},
        {"edAvsAdr2", "Sågvägen 4"},
        {"edAvsOrt", "Bollnäs"},
        {"edAvsPostnummer", "821 30"},
        {"edMotAdr1", QStringLiteral("Mottagare %1 Bygg AB").arg(i)},
        {"edMotAdr2", QStringLiteral("Hamngatan %1").arg(i % 90 + 1)},
        {"edMotPostnummer", QStringLiteral("%1 24").arg(600 + i % 300)},
        {"edMotOrt", towns[i % towns.size()]},
        {"edUtskriftDat", "2026-03-14"},
        {"edLNotaNr", QString::number(5123400000LL + i)},
        {"edFraktbetalare", "Avsändaren"},
        {"edAnmarkning", "Ring före leverans"},
    };
    // Lines end in CRLF; each field below becomes an element named after it, with its value as the
    // text.
    QString text = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<metadata>\r\n"
        "  <formdata docType=\"waybill\" appName=\"Quorvel Lastnota\" version=\"5.00\" "
        "date=\"2026-03-14T10:25:07Z\"/>\r\n</metadata>\r\n<page1>\r\n");
    for (const auto& [name, value] : fields)
        text += QStringLiteral("  <%1 type=\"edit\">%2</%1>\r\n").arg(name, value);
    text += QStringLiteral("  <cbAvisTfn type=\"check\">1</cbAvisTfn>\r\n");
    // Three goods rows, each with six cells named by column and row, such as edC2R1; the numeric
    // cells also carry their column number.
    for (int r = 1; r <= 3; ++r)
        text += QStringLiteral("  <edC1R%1 type=\"edit\">LT-%1</edC1R%1>\r\n"
                               "  <edC2R%1 type=\"numedit\" col=\"2\">3</edC2R%1>\r\n"
                               "  <edC3R%1 type=\"edit\">Pall</edC3R%1>\r\n"
                               "  <edC4R%1 type=\"edit\">Trävaror</edC4R%1>\r\n"
                               "  <edC6R%1 type=\"numedit\" col=\"6\">125.5</edC6R%1>\r\n"
                               "  <edC7R%1 type=\"numedit\" col=\"7\">0.8</edC7R%1>\r\n")
                    .arg(r);
    // The closing tag is added before encoding, and three fixed bytes go in front of the UTF-8
    // body.
    return "\xEF\xBB\xBF" + (text + QStringLiteral("</page1>")).toUtf8();
}

// One data folder with the documents, made once for the whole run.
struct TBenchData {
    // QTemporaryDir fills the X's with a unique suffix and removes the folder with all its files
    // when destroyed.
    TBenchData() : dir(BenchRoot() + QStringLiteral("/lnota-saveddocs-XXXXXX"))
    {
        const QString path = dir.path() + '/';
        // The database is verified and the tables opened in the new folder before any row is
        // inserted; DM1 stays set until main clears it before the tables close.
        dm.VerifyDatabase(path);
        dm.DataPath = path;
        dm.OnAskPath = [](bool) { return QString(); };
        dm.OpenTables(true);
        DM1 = &dm;
        sources = {{lndtWaybill, path + QStringLiteral("Lastnota/"), &dm.tblWaybill},
                   {lndtCMR, path + QStringLiteral("CMR/"), &dm.tblCMR},
                   {lndtDeliveryNote, path + QStringLiteral("Eget/"), &dm.tblDeliveryNote}};
        // Dates are spread from this start by (i × 7919) seconds modulo 86 400 000, so within 1
        // 000 days: document 1 is 2 h 11 min 59 s after it, and document 2 is twice that.
        const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
        for (int i = 0; i < kDocuments; ++i) {
            const TSavedDocsSource& source = sources[i % 3];
            // The base is beyond a 32-bit int, so it is a long long. Document 42 gets 5123400042,
            // and that number is used for both its file and its index row.
            const QString number = QString::number(5123400000LL + i);
            // The file name written here and the Filename field set below are both the number plus
            // .xml, so each index row points at its own file.
            QFile file(source.Path + number + QStringLiteral(".xml"));
            file.open(QIODevice::WriteOnly);
            file.write(DocumentFile(i));
            TDbTable& table = *source.Table;
            table.Insert();
            table.FieldByName(QStringLiteral("Number"))->SetAsString(number);
            // Not in table order, so the sort has work to do.
            table.FieldByName(QStringLiteral("Date"))->SetAsDateTime(start.addSecs((i * 7919LL) % 86400000));
            table.FieldByName(QStringLiteral("Filename"))->SetAsString(number + QStringLiteral(".xml"));
            table.Post();
        }
    }
    // Declared before dm, so the folder exists before the constructor body writes into it and is
    // removed only after dm is destroyed.
    QTemporaryDir dir;
    TDM1 dm;
    std::vector<TSavedDocsSource> sources;
};

// Built on first call and kept for the whole run; each benchmark calls it before its loop, so
// building the data is never timed.
TBenchData& Data()
{
    static TBenchData data;
    return data;
}

void BM_ReadSavedDocs(benchmark::State& state)
{
    Data();
    // Only the reading is timed; passing the size to DoNotOptimize keeps the call from being
    // optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadSavedDocs(Data().sources).size());
}

void BM_SavedDocsWindowShow(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        // A new window is made in each pass, so its destruction at the end of the pass is timed
        // too.
        TfrmSavedDocs window;
        window.FillList(Data().sources);
        window.show();
        // Runs the pending show and paint events, so the time covers the window actually drawn and
        // not just queued.
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.lvDocs->Rows().Count());
    }
}

void BM_SavedDocsKeystroke(benchmark::State& state)
{
    Data();
    // Made and filled once, outside the timed loop, so only the keystrokes are measured.
    TfrmSavedDocs window;
    window.FillList(Data().sources);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const QString& text : kTyped) {
            window.edSearch->setText(text);
            QApplication::processEvents();
        }
        // Clearing the search is untimed, so every pass types the five prefixes starting from an
        // empty field.
        state.PauseTiming();
        window.edSearch->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // Set again after the loop so that the counter reports how many rows the last prefix leaves
    // visible.
    window.edSearch->setText(kTyped.last());
    state.counters["visible"] = window.lvDocs->Rows().VisibleCount();
    state.SetItemsProcessed(state.iterations() * kTyped.size());
}

// The texts of the window's columns for every document.
QList<QStringList> RowTexts()
{
    // Reads the index and files anew on each call, so the peers' time includes the same reading
    // the window does.
    QList<QStringList> rows;
    for (const TSavedDocEntry& entry : ReadSavedDocs(Data().sources))
        rows << QStringList{SavedDocTypeName(entry.Type), entry.Number,
                            QLocale().toString(entry.Date, QLocale::ShortFormat),
                            SavedDocReceiverText(entry), SavedDocFileText(entry)};
    return rows;
}

void Fill(QStandardItemModel& AModel, const QList<QStringList>& ARows)
{
    // Sizes the model to all rows and five columns up front, so setItem fills cells instead of
    // growing the model row by row.
    AModel.setRowCount(int(ARows.size()));
    AModel.setColumnCount(5);
    for (int r = 0; r < ARows.size(); ++r)
        for (int c = 0; c < ARows[r].size(); ++c)
            AModel.setItem(r, c, new QStandardItem(ARows[r][c]));
}

void BM_PeerTreeViewShow(benchmark::State& state)
{
    Data();
    for (auto _ : state) {
        QStandardItemModel model;
        // The model and view are rebuilt in each pass, and RowTexts reads the documents again
        // inside the timed part.
        Fill(model, RowTexts());
        QTreeView view;
        view.setModel(&model);
        view.resize(900, 500);
        view.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_PeerProxyKeystroke(benchmark::State& state)
{
    Data();
    QStandardItemModel model;
    Fill(model, RowTexts());
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    // Column -1 makes the proxy match the text in any column, and case is ignored, so typing k
    // also matches K.
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    QTreeView view;
    view.setModel(&proxy);
    view.resize(900, 500);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const QString& text : kTyped) {
            proxy.setFilterFixedString(text);
            QApplication::processEvents();
        }
        state.PauseTiming();
        // Reset to no filter without timing, as is done for the window.
        proxy.setFilterFixedString(QString());
        QApplication::processEvents();
        state.ResumeTiming();
    }
    proxy.setFilterFixedString(kTyped.last());
    state.counters["visible"] = proxy.rowCount();
    state.SetItemsProcessed(state.iterations() * kTyped.size());
}

// Iteration counts are fixed rather than left to the library; each keystroke iteration types five
// prefixes.
BENCHMARK(BM_ReadSavedDocs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SavedDocsWindowShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SavedDocsKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PeerTreeViewShow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PeerProxyKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made with new so it can be deleted after the tables close; Data() is a function static and
    // lives until after main returns.
    auto* app = new QApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // DM1 is cleared before the tables close, and both happen before the application goes.
    DM1 = nullptr;
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
