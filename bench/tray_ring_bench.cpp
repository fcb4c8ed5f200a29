// One tray frame as the desk refresh makes it about once a second: the ring drawn and
// encoded as PNG. Goal: at most 50 µs at 32 pixels.
#include <benchmark/benchmark.h>

#include "core/icon/png_encode.h"
#include "core/icon/tray_ring.h"

namespace {

using vantrel::icon::encodePNG;
using vantrel::icon::trayRingImage;
using vantrel::icon::trayRingPNG;
using vantrel::timer::Mode;

// The whole frame, at the sizes the tray uses: 16 (100 %), 32 (200 %), 48 (the cap).
void BM_TrayFrame(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trayRingPNG(vantrel::timer::ModeFocus, size, 0.6));
}
BENCHMARK(BM_TrayFrame)->Arg(16)->Arg(32)->Arg(48)->Unit(benchmark::kMicrosecond);

// The two halves at 32 pixels, to see where a frame's time goes.
void BM_TrayRender(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(trayRingImage(mode, 32, 0.6));
}
BENCHMARK(BM_TrayRender)
    ->Arg(vantrel::timer::ModeFocus)
    ->Arg(vantrel::timer::ModeBreak)
    ->Unit(benchmark::kMicrosecond);

void BM_TrayEncode(benchmark::State& state) {
    const auto image = trayRingImage(vantrel::timer::ModeFocus, 32, 0.6);
    for (auto _ : state)
        benchmark::DoNotOptimize(encodePNG(image));
}
BENCHMARK(BM_TrayEncode)->Unit(benchmark::kMicrosecond);

}  // namespace
