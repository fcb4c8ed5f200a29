#include "core/history/days.h"

#include <algorithm>
#include <map>
#include <utility>

namespace vantrel::history {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

Date DateOf(Instant t, const Clock& clock) {
    return clock.At(t.UtcNanos()).Date();
}

Instant DayStart(Date date, const Clock& clock) {
    // Zones are within a day of UTC, so the day starts between the UTC midnights before and
    // after this date's. Search by the second: a date is never earlier later on.
    const std::int64_t utcMidnight = sys_days{date}.time_since_epoch().count() * 86400;
    std::int64_t lo = utcMidnight - 86400, hi = utcMidnight + 86400;  // date(lo) < date <= date(hi)
    while (hi - lo > 1) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        (clock.At(mid * kNanosPerSecond).Date() < date ? lo : hi) = mid;
    }
    return clock.At(hi * kNanosPerSecond);
}

std::vector<Day> SplitDays(const std::vector<Segment>& segments, Date last, int count, const Clock& clock) {
    std::vector<Day> out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    const sys_days lastDay{last};
    Instant start = DayStart(Date{lastDay - days{count - 1}}, clock);
    for (int i = count - 1; i >= 0; --i) {
        const Date date{lastDay - days{i}};
        const Instant end = DayStart(Date{sys_days{date} + days{1}}, clock);
        out.push_back(Day{date, start, end - start, {}, {}, {}});
        start = end;
    }

    std::vector<const Segment*> ordered;
    for (const Segment& s : segments)
        ordered.push_back(&s);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Segment* a, const Segment* b) { return a->Start.Before(b->Start); });
    for (Day& day : out) {
        const Instant dayEnd = day.Start + day.Length;
        for (const Segment* s : ordered) {
            if (!s->Start.Before(dayEnd) || !s->End.After(day.Start)) continue;
            const Duration from = std::max(s->Start - day.Start, Duration::zero());
            const Duration to = std::min(s->End - day.Start, day.Length);
            if (to <= from) continue;
            (s->Mode == timer::ModeBreak ? day.Break : day.Focus) += to - from;
            day.Spans.push_back(Span{s->Mode, from, to, s->Automatic, s->Running});
        }
    }
    return out;
}

std::vector<Segment> WithLive(std::vector<Segment> stored, const std::vector<timer::Segment>& live,
                              Instant now) {
    std::map<std::pair<int, std::int64_t>, std::size_t> byKey;
    for (std::size_t i = 0; i < stored.size(); ++i)
        byKey.emplace(std::pair{static_cast<int>(stored[i].Mode), stored[i].Start.UtcNanos()}, i);
    for (const timer::Segment& e : live) {
        const bool running = e.End.IsZero();
        // A segment the clock set back ended before it began: the history keeps none such.
        if (!running && !e.End.After(e.Start)) continue;
        Segment s{e.Mode, e.Start, running ? (now.Before(e.Start) ? e.Start : now) : e.End,
                  false,  false,   running};
        auto it = byKey.find({static_cast<int>(e.Mode), e.Start.UtcNanos()});
        if (it == byKey.end()) {
            stored.push_back(s);
            continue;
        }
        s.Automatic = stored[it->second].Automatic;
        stored[it->second] = s;
    }
    std::stable_sort(stored.begin(), stored.end(),
                     [](const Segment& a, const Segment& b) { return a.Start.Before(b.Start); });
    return stored;
}

}  // namespace vantrel::history
