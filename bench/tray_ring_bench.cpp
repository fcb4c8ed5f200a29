// One tray frame as the desk refresh makes it when the ring has moved: the ring drawn into
// the pixels that tray::RingIcon hands to the toolkit as they are. Goal: at most 50 µs at
// 32 pixels.
#include <benchmark/benchmark.h>

#include "core/icon/tray_ring.h"

namespace {

using vantrel::icon::trayRingImage;
using vantrel::timer::Mode;

// The whole frame, at the sizes the tray uses: 16 (100 %), 32 (200 %), 48 (the cap).
void BM_TrayFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trayRingImage(vantrel::timer::ModeFocus, size, 0.6));
}
BENCHMARK(BM_TrayFrame)->Arg(16)->Arg(32)->Arg(48)->Unit(benchmark::kMicrosecond);

// Each mode at 32 pixels: the Break glyph has more strokes than the Focus one.
void BM_TrayRender(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trayRingImage(mode, 32, 0.6));
}
BENCHMARK(BM_TrayRender)
    ->Arg(vantrel::timer::ModeFocus)
    ->Arg(vantrel::timer::ModeBreak)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
