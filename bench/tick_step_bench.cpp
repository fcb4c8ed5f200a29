// The once-a-second tick step as the application runs it, minus Qt's own icon hand-over:
// the tracker's tick, the session's reminder check on the report, and the new tray frame
// (redrawn only when its pixels change, as the application does).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/icon/tray_icon.h"
#include "core/icon/tray_ring_cache.h"
#include "core/timer/tracker.h"
#include "platform/file_replace.h"

namespace {

using namespace vantrel;

// Advances by one second on every reading, as the ticker's instants do.
class SteppingClock final : public Clock {
public:
    Instant Now() const override { return Instant::FromUtc(ns += 1'000'000'000, 3600); }
    Duration Monotonic() const override { return Duration(ns); }

private:
    mutable std::int64_t ns = 1'741'334'400'000'000'000;  // 2025-03-07T08:00:00Z
};

void BM_TickStep(benchmark::State& state) {
    SteppingClock clock;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantrel-bench-tick";
    std::filesystem::create_directories(dir);
    icon::TrayRingCache frames;
    int redraws = 0;
    timer::TrackerEnv env{&clock,
                          nullptr,
                          [&] {
                              return Result<std::filesystem::path>{dir, {}};
                          },
                          platform::SaveFile,
                          platform::SaveRoutineFile,
                          {},
                          {}};
    timer::Tracker tracker(
        [&](const timer::Snapshot& s) {
            Instant now = clock.Now();
            benchmark::DoNotOptimize(timer::ShouldScheduleBreakReminder(now, s));
            bool changed = false;
            frames.Frame(s.Mode, 32, icon::trayProgress(NonNegative(now - s.SegmentSince), now, s), &changed);
            redraws += changed;
        },
        config::Default(), env);
    // Segments of a busy day, so the snapshot copies a realistic list.
    for (int i = 0; i < 40; ++i)
        tracker.ToggleManual();
    for (auto _ : state)
        tracker.Tick(clock.Now());
    state.counters["redraws"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(dir);
}
// Includes the state file's alive-save, which the tracker makes once every 30 ticks.
BENCHMARK(BM_TickStep)->Unit(benchmark::kMicrosecond);

}  // namespace
