// Painting a full form through our painter and QPainter adapter, against
// QtSvg's QSvgRenderer painting the same SVG bytes into the same image in the
// same run: on screen (1000 x 1400 pixels, scale 1) and as an A4 page at
// 600 dpi (4961 x 7016 pixels, scale 6.25). The benchmark's time is ours per
// paint; counters: ours_ms, qtsvg_ms and ratio = ours / QtSvg (wall clock),
// and ours_cpu_ms, the processor time of our paint, which other work on a
// shared machine does not stretch.
#include "FullFormFixture.h"
#include "QvGDIFmx.h"
#include "QvGDIManager.h"
#include "QvGDIPaintObjects.h"
#include "QvGDIReadSVG.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

struct Target {
    const char* name;
    int width, height;
    float scale;
};

constexpr Target Targets[] = {
    {"screen", 1000, 1400, 1.0f},
    {"a4_600dpi", 4961, 7016, 6.25f},
};

qint64 threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const QByteArray& form() {
    static const QByteArray bytes = FullFormSvg();
    return bytes;
}

void paintOurs(TQvGDIManager& AManager, QImage& AImage, float AScale) {
    TQvGDIFmx gdi(&AImage);
    TQvGDIPaintObjects painter(&gdi);
    painter.SetScale(AScale);
    painter.Paint(0, 0, float(AImage.width()), float(AImage.height()), &AManager, false, false);
}

void paintQtSvg(QSvgRenderer& ARenderer, QImage& AImage, float AScale) {
    QPainter canvas(&AImage);
    canvas.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The drawing at its own size times the scale, as ours is painted.
    ARenderer.render(&canvas, QRectF(QPointF(0, 0), ARenderer.viewBoxF().size() * AScale));
}

void BM_PaintFullForm(benchmark::State& state) {
    const Target& target = Targets[state.range(0)];
    TQvGDIManager manager;
    TQvGDIReadSVG reader(&manager);
    reader.LoadFromBytes(form());
    QSvgRenderer renderer(form());
    QImage image(target.width, target.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        state.SkipWithError("not enough memory for the image");
        return;
    }
    qint64 ours = 0, qt = 0, oursCpu = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        image.fill(Qt::white);
        const qint64 cpuBefore = threadCpuNanoseconds();
        timer.start();
        paintOurs(manager, image, target.scale);
        const qint64 oursOnce = timer.nsecsElapsed();
        oursCpu += threadCpuNanoseconds() - cpuBefore;
        ours += oursOnce;
        image.fill(Qt::white);
        timer.start();
        paintQtSvg(renderer, image, target.scale);
        qt += timer.nsecsElapsed();
        state.SetIterationTime(double(oursOnce) / 1e9);
    }
    const double n = double(state.iterations());
    state.SetLabel(target.name);
    state.counters["ours_ms"] = double(ours) / 1e6 / n;
    state.counters["ours_cpu_ms"] = double(oursCpu) / 1e6 / n;
    state.counters["qtsvg_ms"] = double(qt) / 1e6 / n;
    state.counters["ratio"] = qt ? double(ours) / double(qt) : 0;
}
BENCHMARK(BM_PaintFullForm)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
