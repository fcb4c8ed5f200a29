// Memory over a long run of ring changes: 5000 frames handed to the tray as icons, each
// painted as the XEmbed tray's widget paints it and asked for as a pixmap as other trays
// do. The heap must end where it began (counter heap_growth_kib); the toolkit's default
// icon engine, shown beside for contrast, files each frame in the pixmap cache until that
// is full (10 MiB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include "core/icon/tray_ring.h"
#include "ui/tray/ring_icon.h"

namespace {

using namespace vantrel;

constexpr int kFrames = 5000;
constexpr int kSize = 32;

double heapKib() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

void runFrames(bool ringEngine, int frames) {
    QImage target(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < frames; ++i) {
        const icon::RgbaImage ring = icon::trayRingImage(timer::ModeFocus, kSize, (i % 1000) / 1000.0);
        QIcon shown;
        if (ringEngine) {
            shown = tray::RingIcon(ring);
        } else {
            const QImage view(ring.Pixels.data(), kSize, kSize, kSize * 4, QImage::Format_RGBA8888);
            shown = QIcon(QPixmap::fromImage(view));
        }
        QPainter painter(&target);
        shown.paint(&painter, target.rect());
        painter.end();
        benchmark::DoNotOptimize(shown.pixmap(kSize, kSize));
    }
}

void BM_RingIconHeapOverFrames(benchmark::State& state) {
    const bool ringEngine = state.range(0) == 1;
    runFrames(ringEngine, 50);  // the toolkit's own one-time allocations
    QPixmapCache::clear();
    double growth = 0;
    for (auto _ : state) {
        const double before = heapKib();
        runFrames(ringEngine, kFrames);
        growth = heapKib() - before;
    }
    state.SetLabel(ringEngine ? "ring icon engine" : "default icon engine");
    state.counters["heap_growth_kib"] = growth;
}
BENCHMARK(BM_RingIconHeapOverFrames)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
