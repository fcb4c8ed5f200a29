// The history's cost with a year of segments (about 20,000): today's live list laid over the
// stored rows and the week split into days, as the Time table does every second while it
// shows (over the whole year, the worst a read could hand it, and over one week, what it is
// handed), and the first paint of the week chart and the day timeline offscreen.
#include <benchmark/benchmark.h>

#include <QImage>
#include <vector>

#include "core/history/days.h"
#include "core/time/clock.h"
#include "ui/timetable/day_timeline.h"
#include "ui/timetable/week_chart.h"

namespace {

using namespace vantrel;
using namespace std::chrono_literals;

// Stands still; dates in the process's own zone, as the system clock gives them.
class FixedClock final : public Clock {
public:
    explicit FixedClock(Instant now) : now(now) {}
    Instant Now() const override { return now; }
    Duration Monotonic() const override { return Duration(now.UtcNanos()); }

private:
    Instant now;
};

const Instant kNow = Instant::Local(1'772'452'800'000'000'000);  // 2026-03-02 12:00 UTC

// 365 days of 25 minutes of Focus then 5 of Break from 8:00 to 22:00, one Break in ten
// automatic: 56 segments a day.
std::vector<history::Segment> year(const Clock& clock) {
    std::vector<history::Segment> out;
    const history::Date today = history::DateOf(kNow, clock);
    for (int back = 365; back >= 1; --back) {
        const Instant start =
            history::DayStart(history::Date{std::chrono::sys_days{today} - std::chrono::days{back}}, clock) +
            8h;
        for (int i = 0; i < 28; ++i) {
            const Instant focus = start + i * 30min;
            out.push_back({timer::ModeFocus, focus, focus + 25min});
            out.push_back({timer::ModeBreak, focus + 25min, focus + 30min, i % 10 == 0});
        }
    }
    return out;
}

// Today until now: what the tracker hands the window, the last segment running.
std::vector<timer::Segment> today(const Clock& clock) {
    std::vector<timer::Segment> out;
    Instant at = history::DayStart(history::DateOf(kNow, clock), clock) + 8h;
    while ((at + 30min).Before(kNow)) {
        out.push_back({timer::ModeFocus, at, at + 25min});
        out.push_back({timer::ModeBreak, at + 25min, at + 30min});
        at = at + 30min;
    }
    out.push_back({timer::ModeFocus, at, {}});
    return out;
}

std::vector<history::Segment> lastWeek(const std::vector<history::Segment>& all, const Clock& clock) {
    const history::Date day = history::DateOf(kNow, clock);
    const Instant from =
        history::DayStart(history::Date{std::chrono::sys_days{day} - std::chrono::days{6}}, clock);
    std::vector<history::Segment> out;
    for (const history::Segment& s : all) {
        if (s.End.After(from)) out.push_back(s);
    }
    return out;
}

void weekDays(benchmark::State& state, bool wholeYear) {
    const FixedClock clock(kNow);
    const std::vector<history::Segment> all = year(clock);
    const std::vector<history::Segment> stored = wholeYear ? all : lastWeek(all, clock);
    const std::vector<timer::Segment> live = today(clock);
    const history::Date day = history::DateOf(kNow, clock);
    for (auto _ : state) {
        std::vector<history::Day> days =
            history::SplitDays(history::WithLive(stored, live, kNow), day, 7, clock);
        benchmark::DoNotOptimize(days.data());
    }
    state.counters["stored"] = static_cast<double>(stored.size());
}

void BM_HistoryWeekFromYear(benchmark::State& state) {
    weekDays(state, true);
}
BENCHMARK(BM_HistoryWeekFromYear)->Unit(benchmark::kMicrosecond);

void BM_HistoryWeekFromWeek(benchmark::State& state) {
    weekDays(state, false);
}
BENCHMARK(BM_HistoryWeekFromWeek)->Unit(benchmark::kMicrosecond);

// Both widgets made, given the week and painted once, at the size the panel gives them.
void BM_HistoryChartFirstPaint(benchmark::State& state) {
    const FixedClock clock(kNow);
    const std::vector<history::Day> days = history::SplitDays(
        history::WithLive(year(clock), today(clock), kNow), history::DateOf(kNow, clock), 7, clock);
    QImage target(330, 136 + 52, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        timetable::WeekChart chart([](int) {});
        timetable::DayTimeline timeline;
        chart.resize(330, 136);
        timeline.resize(330, 52);
        chart.Set(days, 6);
        timeline.Set(days.back(), clock);
        target.fill(Qt::white);
        chart.render(&target);
        timeline.render(&target, QPoint(0, 136));
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_HistoryChartFirstPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
