// The delivery note against Qt alone, in the same run:
// - the form: Show on a fresh form (template read, every live control
//   inserted and hooked, pick lists filled, a new number drawn) beside
//   QSvgRenderer loading the same template;
// - one filled note saved (atomically) and loaded back read-only beside
//   QXmlStreamWriter writing the same elements through a QSaveFile and
//   QXmlStreamReader reading them back.
// Each benchmark's time is ours; counters: ours_ms, peer_ms and
// ratio = ours / peer.
//
// The data folder goes to LNOTA_BENCH_DIR, else /dev/shm where it exists.

#include "BenchDataFolder.h"
#include "DM.h"
#include "LNotaDocDeliveryNote.h"
#include "QvSVGImage.h"
#include "SysVar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

namespace {

// A data folder with registers of the size a small office keeps.
struct TBenchData : TBenchDataFolder {
    // The base constructor has already opened the tables and set DM1. Rows are posted one at a
    // time through the program's own fields. For example, i = 7 gives "Hamngatan 8", zip "607 24"
    // and Luleå, since odd i pick Luleå.
    TBenchData() : TBenchDataFolder(QStringLiteral("lnota-docs"))
    {
        for (int i = 0; i < 500; ++i) {
            dm.tblReceivers.Insert();
            dm.tblReceiversName->SetAsString(QStringLiteral("Mottagare %1 Bygg AB").arg(i));
            dm.tblReceiversAddress->SetAsString(QStringLiteral("Hamngatan %1").arg(i % 90 + 1));
            dm.tblReceiversZip->SetAsString(QStringLiteral("%1 24").arg(600 + i % 300));
            dm.tblReceiversCity->SetAsString(i % 2 ? QStringLiteral("Luleå") : QStringLiteral("Karlstad"));
            dm.tblReceivers.Post();
        }
        for (int i = 0; i < 200; ++i) {
            dm.tblItems.Insert();
            dm.tblItemsPackingMark->SetAsString(QStringLiteral("LT-%1").arg(i));
            dm.tblItemsItems->SetAsString(QString::number(i % 12 + 1));
            dm.tblItemsItemType->SetAsString(QStringLiteral("Trävaror sort %1").arg(i));
            dm.tblItems.Post();
        }
    }
};

TBenchData& Data()
{
    // Built on first use. Every benchmark calls Data() before showing a form, so the tables are
    // open and DM1 points at them before any note reads a register.
    static TBenchData data;
    return data;
}

const QByteArray& Template()
{
    // The template is read from the Qt resource once, so the peer's timed part is parsing alone.
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(":/resources/DELIVERYNOTE"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    return bytes;
}

void Report(benchmark::State& AState, qint64 AOurs, qint64 APeer)
{
    // Totals are in nanoseconds and become milliseconds per iteration. For example, 60 000 000 ns
    // over 20 iterations gives 3 ms. The ratio of the totals equals the ratio of the averages. A
    // zero peer total yields 0 rather than a division by zero.
    const double n = double(AState.iterations());
    AState.counters["ours_ms"] = double(AOurs) / 1e6 / n;
    AState.counters["peer_ms"] = double(APeer) / 1e6 / n;
    AState.counters["ratio"] = APeer ? double(AOurs) / double(APeer) : 0;
}

void BM_DeliveryNoteForm(benchmark::State& state)
{
    // Called for its side effect: the data folder and open tables must exist before Show draws a
    // number or fills pick lists.
    Data();
    TQvSVGImage surface;
    TLNotaDocDeliveryNote note(&surface);
    qint64 ours = 0, peer = 0;
    QElapsedTimer timer;
    size_t controls = 0;
    for (auto _ : state) {
        timer.start();
        // The same note is shown again on the same surface each time. Only this span goes to
        // SetIterationTime, so the reported time is ours alone, and the renderer's time goes only
        // into the peer counter.
        note.Show();
        const qint64 once = timer.nsecsElapsed();
        ours += once;
        // Counted after each Show, so the counter reports the edits left by the last one.
        controls = surface.findChildren<QLineEdit*>().size();
        timer.start();
        QSvgRenderer renderer(Template());
        benchmark::DoNotOptimize(renderer.isValid());
        peer += timer.nsecsElapsed();
        state.SetIterationTime(double(once) / 1e9);
    }
    state.counters["edits"] = double(controls);
    Report(state, ours, peer);
}
BENCHMARK(BM_DeliveryNoteForm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A note filled as users do: receiver, buyer, references and ten goods rows.
void Fill(TQvSVGImage& ASurface)
{
    // A name with no matching edit on the form is skipped rather than failing.
    const auto set = [&](const QString& AName, const QString& AText) {
        if (auto* edit = ASurface.findChild<QLineEdit*>(AName))
            edit->setText(AText);
    };
    set(QStringLiteral("edMotAdr1"), QStringLiteral("Åkesson Bygg AB"));
    set(QStringLiteral("edMotAdr2"), QStringLiteral("Storgatan 5"));
    set(QStringLiteral("edMotPostnummer"), QStringLiteral("972 31"));
    set(QStringLiteral("edMotOrt"), QStringLiteral("Luleå"));
    set(QStringLiteral("edBuyer"), QStringLiteral("Åkesson Bygg AB"));
    set(QStringLiteral("edBestAdr1"), QStringLiteral("Storgatan 5"));
    set(QStringLiteral("edERef"), QStringLiteral("Märta Öberg"));
    set(QStringLiteral("edVRef"), QStringLiteral("Nils Åberg"));
    set(QStringLiteral("Nummer"), QStringLiteral("Order 77/ÅÄÖ & co"));
    // Rows 1 to 10 give names edC1R1 to edC4R10. Column 3 and above are left empty.
    for (int row = 1; row <= 10; ++row) {
        set(QStringLiteral("edC1R%1").arg(row), QStringLiteral("LT-%1").arg(row));
        set(QStringLiteral("edC2R%1").arg(row), QString::number(row));
        set(QStringLiteral("edC4R%1").arg(row), QStringLiteral("Plank ädelträ %1").arg(row));
    }
}

// The same elements as the note's file: name, type and text of every
// filled edit, in the order of the form.
struct TElement {
    QString Name, Type, Text;
};

std::vector<TElement> Elements(const TQvSVGImage& ASurface)
{
    std::vector<TElement> elements;
    // Empty edits are left out, so the list holds only what Fill set plus any edit Show had
    // already filled.
    for (const QLineEdit* edit : ASurface.findChildren<QLineEdit*>())
        if (!edit->text().isEmpty())
            elements.push_back({edit->objectName(), QStringLiteral("edit"), edit->text()});
    return elements;
}

void PeerWrite(const QString& AFileName, const std::vector<TElement>& AElements)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit, which matches
    // the atomic save on our side.
    QSaveFile file(AFileName);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // One root: the stream reader stops at a second top-level element.
    xml.writeStartElement(QStringLiteral("document"));
    xml.writeStartElement(QStringLiteral("metadata"));
    // writeAttribute applies to the element just written, so both attributes land on the empty
    // formdata tag.
    xml.writeEmptyElement(QStringLiteral("formdata"));
    xml.writeAttribute(QStringLiteral("docType"), QStringLiteral("deliveryNote"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("5.00"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("page1"));
    for (const TElement& element : AElements) {
        xml.writeStartElement(element.Name);
        xml.writeAttribute(QStringLiteral("type"), element.Type);
        xml.writeCharacters(element.Text);
        xml.writeEndElement();
    }
    // writeEndDocument closes the still-open page1 and document elements.
    xml.writeEndDocument();
    file.commit();
}

size_t PeerRead(const QString& AFileName)
{
    QFile file(AFileName);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    std::vector<TElement> elements;
    // Only start elements with a type attribute are kept, so formdata and the wrappers are
    // skipped. The count then equals the elements written. readElementText consumes up to the
    // element's end tag.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().hasAttribute(QStringLiteral("type")))
            elements.push_back({xml.name().toString(), xml.attributes().value(QStringLiteral("type")).toString(),
                                xml.readElementText()});
    return elements.size();
}

struct TFilledNote {
    // surface is declared before note, so it is built before note receives its address and is
    // destroyed after it.
    TFilledNote() : note(&surface)
    {
        Data();
        note.Show();
        Fill(surface);
        elements = Elements(surface);
    }
    TQvSVGImage surface;
    TLNotaDocDeliveryNote note;
    std::vector<TElement> elements;
    // These default initializers also call Data(), so the data folder exists before the
    // constructor body runs.
    const QString file = Data().dir.path() + QStringLiteral("/Eget/bench.xml");
    const QString peerFile = Data().dir.path() + QStringLiteral("/Eget/peer.xml");
};

void BM_DeliveryNoteSave(benchmark::State& state)
{
    TFilledNote filled;
    qint64 ours = 0, peer = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        filled.note.SaveToFile(filled.file, true);
        const qint64 once = timer.nsecsElapsed();
        ours += once;
        timer.start();
        PeerWrite(filled.peerFile, filled.elements);
        peer += timer.nsecsElapsed();
        state.SetIterationTime(double(once) / 1e9);
    }
    state.counters["elements"] = double(filled.elements.size());
    Report(state, ours, peer);
}
BENCHMARK(BM_DeliveryNoteSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DeliveryNoteReload(benchmark::State& state)
{
    TFilledNote filled;
    // Both files are written once before timing, so each iteration measures loading alone.
    filled.note.SaveToFile(filled.file, true);
    PeerWrite(filled.peerFile, filled.elements);
    qint64 ours = 0, peer = 0;
    QElapsedTimer timer;
    size_t read = 0;
    for (auto _ : state) {
        timer.start();
        filled.note.LoadFromFile(filled.file, true);
        const qint64 once = timer.nsecsElapsed();
        ours += once;
        timer.start();
        read = PeerRead(filled.peerFile);
        peer += timer.nsecsElapsed();
        state.SetIterationTime(double(once) / 1e9);
    }
    state.counters["elements"] = double(read);
    Report(state, ours, peer);
}
BENCHMARK(BM_DeliveryNoteReload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    // offscreen lets widgets be created without a display, unless the caller already chose a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* app = new QApplication(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // DM1 is cleared and OpenTables(false) runs while the QApplication still exists, because
    // Data() is a function-local static destroyed only after main returns.
    DM1 = nullptr;
    Data().dm.OpenTables(false);
    delete app;
    return 0;
}
