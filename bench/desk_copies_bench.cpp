// The copies of the day's segment list the running program makes for its desk: per desk
// refresh, and per step (the tracker's tick, its report and the refresh that follows), with
// every view that follows the clock open: the settings window, the full-screen prompt and
// the Edge Pulse strip. Counted rather than timed: each copy of the list is one allocation of
// its exact size, which this program's own operator new tells apart. A day of 41 segments.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <atomic>
#include <cstdlib>
#include <new>

#include "app/application.h"
#include "core/session/session.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"

namespace {

std::atomic<std::size_t> watchedSize{0};
std::atomic<std::int64_t> watchedAllocations{0};

void* allocate(std::size_t n) {
    if (n != 0 && n == watchedSize.load(std::memory_order_relaxed))
        watchedAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n != 0 ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace vantrel;
using namespace std::chrono_literals;

class HandClock final : public Clock {
public:
    Instant Now() const override { return Instant::FromUtc(wall, 8 * 3600); }
    Duration Monotonic() const override { return Duration(mono); }
    void Advance(Duration d) {
        wall += d.count();
        mono += d.count();
    }

private:
    std::int64_t wall = 1'741'309'200'000'000'000;  // 2025-03-07T09:00:00+08:00
    std::int64_t mono = 3'600'000'000'000;
};

// The program in a home of its own, a busy morning behind it, every live view open.
class Desk {
public:
    Desk() {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        config::Config cfg;
        cfg.TrayHintShown = true;
        cfg.AutoStart = false;
        cfg.EdgePulse.Enabled = true;
        cfg.FullscreenUnlock = 0s;  // no unlock animation asking for frames of its own
        cfg.FocusTarget = 8h;
        app = std::make_unique<app::Application>(std::stop_source{}, cfg, clock);
        app->ready();
        for (int i = 0; i < 40; ++i) {
            clock.Advance(3min);
            app->Session()->ToggleManual();
        }
        app->Settings()->Show();
        app->Prompt()->Present();
        QApplication::processEvents();
    }
    ~Desk() {
        app->cancel();
        QApplication::processEvents();
    }

    std::size_t ListBytes() const {
        return app->Session()->Snapshot().Segments.size() * sizeof(timer::Segment);
    }

    QTemporaryDir home;
    HandClock clock;
    std::unique_ptr<app::Application> app;
};

template <typename Step>
void countCopies(benchmark::State& state, Desk& desk, Step step) {
    watchedSize = desk.ListBytes();
    watchedAllocations = 0;
    for (auto _ : state)
        step();
    state.counters["list_copies"] = benchmark::Counter(static_cast<double>(watchedAllocations.load()),
                                                       benchmark::Counter::kAvgIterations);
    watchedSize = 0;
}

void BM_DeskRefreshCopies(benchmark::State& state) {
    Desk desk;
    countCopies(state, desk, [&] {
        desk.app->refreshDesk();
        QApplication::processEvents();  // frames a refresh may have posted
    });
}
BENCHMARK(BM_DeskRefreshCopies)->Iterations(200);

void BM_StepCopies(benchmark::State& state) {
    Desk desk;
    countCopies(state, desk, [&] {
        desk.clock.Advance(1s);
        desk.app->Steps()->Step(desk.clock.Now());
        QApplication::processEvents();  // the desk refresh the step's report posted
    });
}
BENCHMARK(BM_StepCopies)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
