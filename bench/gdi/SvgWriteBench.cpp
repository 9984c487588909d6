// Writing the full form back as SVG, and beside it QXmlStreamWriter writing
// the same elements with the same attributes and texts into memory (counter
// "ratio" = ours / QXmlStreamWriter's, measured in the same run).
#include "FullFormFixture.h"
#include "QvGDIManager.h"
#include "QvGDIReadSVG.h"
#include "QvGDIWriteSVG.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Reads the full form once at construction; each benchmark then writes the same loaded drawing
// repeatedly.
struct Drawing {
    Drawing() {
        TQvGDIReadSVG reader(&manager);
        reader.LoadFromBytes(FullFormSvg());
    }
    TQvGDIManager manager;
};

// One start or end of an element, or a text, of the file our writer made.
struct Token {
    QXmlStreamReader::TokenType type;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

// Flattens a document into start, end and text tokens, dropping whitespace-only text and every
// other token kind. It is run once, outside the timed loop, so only writing is measured.
std::vector<Token> tokensOf(const QByteArray& svg) {
    std::vector<Token> tokens;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The qualified name keeps any prefix as written, so writeStartElement reproduces the
            // same element name.
            tokens.push_back({reader.tokenType(), reader.qualifiedName().toString(),
                              reader.attributes(), {}});
            break;
        case QXmlStreamReader::EndElement:
            tokens.push_back({reader.tokenType(), {}, {}, {}});
            break;
        case QXmlStreamReader::Characters:
            // Whitespace between elements is left out because streamWrite's auto-formatting lays
            // out its own indentation.
            if (!reader.isWhitespace())
                tokens.push_back({reader.tokenType(), {}, {}, reader.text().toString()});
            break;
        default:
            break;
        }
    }
    return tokens;
}

// The buffer, writer and byte array are all created on each call, so each timed call includes that
// setup as well as the writing.
QByteArray streamWrite(const std::vector<Token>& tokens) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    // Auto-formatting adds newlines and indentation, so the peer also pays for laying out its
    // output.
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (const Token& token : tokens) {
        if (token.type == QXmlStreamReader::StartElement) {
            writer.writeStartElement(token.name);
            writer.writeAttributes(token.attributes);
        } else if (token.type == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else {
            writer.writeCharacters(token.text);
        }
    }
    writer.writeEndDocument();
    return out;
}

void BM_WriteFullForm(benchmark::State& state) {
    Drawing drawing;
    for (auto _ : state) {
        TQvGDIWriteSVG writer(&drawing.manager);
        benchmark::DoNotOptimize(writer.SaveToBytes().size());
    }
    int objects = 0;
    // The callback counts each object it is given and always returns true. It runs after the timed
    // loop, so the count costs nothing in the timing.
    drawing.manager.ForEachObject([&objects](TQvGDIObject*) { return ++objects > 0; });
    state.counters["objects"] = objects;
}
BENCHMARK(BM_WriteFullForm)->Unit(benchmark::kMillisecond);

void BM_WriteRatioAgainstQXmlStreamWriter(benchmark::State& state) {
    Drawing drawing;
    // The tokens come from our own writer's output, so both sides write the same elements,
    // attributes and texts. Tokenising happens once, before timing.
    const std::vector<Token> tokens = tokensOf(TQvGDIWriteSVG(&drawing.manager).SaveToBytes());
    qint64 ours = 0, qt = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // A new writer is built for each save, just as in BM_WriteFullForm.
        benchmark::DoNotOptimize(TQvGDIWriteSVG(&drawing.manager).SaveToBytes().size());
        ours += timer.nsecsElapsed();
        timer.restart();
        benchmark::DoNotOptimize(streamWrite(tokens).size());
        qt += timer.nsecsElapsed();
    }
    state.counters["ours_ms"] = double(ours) / 1e6 / double(state.iterations());
    state.counters["qxmlstreamwriter_ms"] = double(qt) / 1e6 / double(state.iterations());
    state.counters["ratio"] = qt ? double(ours) / double(qt) : 0;
}
BENCHMARK(BM_WriteRatioAgainstQXmlStreamWriter)->Unit(benchmark::kMillisecond);

} // namespace
