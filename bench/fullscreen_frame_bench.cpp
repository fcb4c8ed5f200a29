// One frame of the full-screen break prompt at 1920×1080 while its buttons unlock, painted
// offscreen: the whole window rendered afresh (what a first frame or an exposed window
// costs), and an animation frame as the event loop paints it (only the two buttons' bars
// and colours change). The goal for either is at most 4 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <chrono>

#include "core/session/views/fullscreen_session.h"
#include "ui/reminder/prompt_window.h"

namespace {

using namespace vantrel;
using namespace std::chrono_literals;

class BenchSession final : public session::FullscreenSession {
public:
    config::Config Config() const override {
        config::Config cfg;
        cfg.FullscreenUnlock = 2s;
        return cfg;
    }
    timer::Snapshot Snapshot() const override {
        timer::Snapshot s;
        s.SegmentSince = Instant::FromUtc(1'741'334'400'000'000'000, 3600);
        return s;
    }
    void SyncSnapshot() override {}
    timer::Mode ToggleManual() override { return timer::ModeBreak; }
};

// Frame time moves one 60 Hz frame per reading and stays inside the 2 s lock.
class FrameClock final : public Clock {
public:
    Instant Now() const override { return Instant::FromUtc(1'741'336'200'000'000'000, 3600); }
    Duration Monotonic() const override { return 1h + (frame++ % 110) * 16ms; }

private:
    mutable std::int64_t frame = 0;
};

constexpr QRect kScreen(0, 0, 1920, 1080);

void BM_PromptFullFrame(benchmark::State& state) {
    BenchSession session;
    FrameClock clock;
    reminder::PromptWindow window(&session, clock, {});
    window.Present(kScreen);
    QCoreApplication::processEvents();
    QImage target(kScreen.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.Frame();
        window.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["locked"] = window.Locked();
}
BENCHMARK(BM_PromptFullFrame)->Unit(benchmark::kMillisecond);

void BM_PromptAnimationFrame(benchmark::State& state) {
    BenchSession session;
    FrameClock clock;
    reminder::PromptWindow window(&session, clock, {});
    window.Present(kScreen);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window.Frame();
        // Paints what the frame marked dirty and hands it to the (offscreen) screen.
        QCoreApplication::processEvents();
    }
    state.counters["locked"] = window.Locked();
}
BENCHMARK(BM_PromptAnimationFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
