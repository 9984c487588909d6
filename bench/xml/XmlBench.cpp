// Parsing and saving a 20 MB document with the document DOM, and parsing
// the same bytes with pugixml as the yardstick. At the end the run prints
// the throughput ratio of the two parsers.

#include "XmlVerySimple.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Freight-document shaped content: pages of named fields with attributes,
// Swedish letters and the odd entity, grown to the wanted size.
const QByteArray& document()
{
    static const QByteArray bytes = [] {
        constexpr qsizetype kSize = 20 << 20;
        QByteArray out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<documents>";
        for (int page = 0; out.size() < kSize; ++page) {
            out += "\r\n  <page" + QByteArray::number(page) + " date=\"2026-03-14T10:25:07Z\">";
            for (int row = 1; row <= 40; ++row) {
                const QByteArray r = QByteArray::number(row);
                out += "\r\n    <edC1R" + r + " type=\"edit\">LT-" + QByteArray::number(page * 100 + row) + "</edC1R" + r + ">";
                out += "\r\n    <edC2R" + r + " type=\"numedit\" col=\"2\">" + QByteArray::number(row % 7) + "</edC2R" + r + ">";
                out += "\r\n    <edC4R" + r + " type=\"edit\">Tr\xC3\xA4varor &amp; s\xC3\xA5gat virke</edC4R" + r + ">";
                out += "\r\n    <memR" + r + " type=\"memo\">Berg &amp; Son Bygg\r\nHamngatan 12\r\n652 24 Karlstad\r\n</memR" + r + ">";
            }
            out += "\r\n  </page" + QByteArray::number(page) + ">";
        }
        return out + "\r\n</documents>";
    }();
    return bytes;
}

void BM_ParseDocumentDom(benchmark::State& state)
{
    const QByteArray& bytes = document();
    for (auto _ : state) {
        TXmlVerySimple xml;
        xml.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(xml.DocumentElement());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
// Both parsers run a while untimed first: the first run of either faults
// in the pages its memory needs, and under load that single slow run could
// otherwise be all that is reported.
constexpr double kWarmUpSeconds = 0.5;

BENCHMARK(BM_ParseDocumentDom)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

void BM_ParsePugixml(benchmark::State& state)
{
    const QByteArray& bytes = document();
    for (auto _ : state) {
        pugi::xml_document xml;
        const pugi::xml_parse_result result = xml.load_buffer(bytes.constData(), size_t(bytes.size()));
        if (!result)
            state.SkipWithError(result.description());
        benchmark::DoNotOptimize(xml.first_child());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParsePugixml)->Unit(benchmark::kMillisecond)->MinWarmUpTime(kWarmUpSeconds);

void BM_SaveDocumentDom(benchmark::State& state)
{
    TXmlVerySimple xml;
    xml.LoadFromBytes(document());
    qsizetype written = 0;
    for (auto _ : state) {
        const QByteArray out = xml.SaveToBytes();
        written += out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(written);
}
BENCHMARK(BM_SaveDocumentDom)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps the real and processor time per iteration of
// every benchmark; on a shared machine the processor time is the steadier.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0;
        double cpu = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }
    std::map<std::string, Times> times;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ours = reporter.times.find("BM_ParseDocumentDom");
    const auto peer = reporter.times.find("BM_ParsePugixml");
    if (ours != reporter.times.end() && peer != reporter.times.end())
        std::printf("document size %.1f MB; parse time document DOM / pugixml = %.2f (real), %.2f (processor)\n",
                    document().size() / 1048576.0, ours->second.real / peer->second.real,
                    ours->second.cpu / peer->second.cpu);
    benchmark::Shutdown();
    return 0;
}
