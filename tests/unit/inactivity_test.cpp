// Lock and sleep: what the debouncer makes of an absence, fed two ways — polled twice a
// second all day from the away flag, and the way the program feeds it (each event at its
// instant, polls only while an absence counts towards its Break). Both must tell the
// session the same things at (nearly) the same times.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/inactivity/watcher.h"
#include "test_support.h"

namespace vantrel::inactivity {
namespace {

const Instant kStart = testing::At("2025-03-07T09:00:00+08:00");

struct Event {
    Duration at;  // after kStart
    PowerEvent event;
};

struct Heard {
    std::string what;  // "away", "back", "rest", "work"
    Duration at;
};

// The debouncer's callbacks, noting the driver's current time.
struct Listener {
    std::vector<Heard> heard;
    std::vector<Duration> breakFrom;  // after kStart
    Duration now{};

    Debouncer Make() {
        Debouncer d;
        d.OnBreak = [this](Instant from) {
            heard.push_back({"rest", now});
            breakFrom.push_back(from - kStart);
        };
        d.OnFocus = [this] { heard.push_back({"work", now}); };
        d.OnAway = [this](bool away) { heard.push_back({away ? "away" : "back", now}); };
        return d;
    }
};

// A poll every 500 ms from `phase`, reading a flag that the events set.
std::vector<Heard> polledAllDay(const std::vector<Event>& events, Duration end, Duration phase) {
    Listener l;
    Debouncer d = l.Make();
    bool flag = false;
    std::size_t next = 0;
    for (Duration t = phase; t <= end; t += kAwayPoll) {
        while (next < events.size() && events[next].at <= t)
            flag = AwayAfter(events[next++].event);
        l.now = t;
        d.Tick(flag, kStart + t);
    }
    return l.heard;
}

// As the program does it: each event posted at its instant and stepped at once; timed
// steps only when the watcher asks for one. `deliveredAt` delays every event's delivery
// (a wake-up tells both the suspend and the resume afterwards).
std::vector<Heard> fedByEvents(const std::vector<Event>& events, Duration end, int* steps = nullptr,
                               std::optional<Duration> deliveredAt = std::nullopt,
                               std::vector<Duration>* breakFrom = nullptr) {
    Listener l;
    testing::FakeClock clock(kStart);
    Watcher w(l.Make(), clock);
    Duration t{};
    int count = 0;
    auto step = [&](Duration at) {
        t = l.now = at;
        ++count;
        return w.Step(kStart + at);
    };
    std::optional<Duration> wait = step(Duration::zero());
    auto runUntil = [&](Duration limit) {
        while (wait && t + *wait <= limit)
            wait = step(t + *wait);
    };
    for (const Event& e : events) {
        const Duration delivery = deliveredAt.value_or(e.at);
        runUntil(delivery);
        w.Post(e.event, kStart + e.at);
        if (!deliveredAt) wait = step(e.at);
    }
    if (deliveredAt) wait = step(*deliveredAt);
    runUntil(end);
    if (steps != nullptr) *steps = count;
    if (breakFrom != nullptr) *breakFrom = l.breakFrom;
    return l.heard;
}

std::string describe(const std::vector<Heard>& heard) {
    std::string s;
    for (const Heard& h : heard)
        s += h.what + "@" + std::to_string(h.at / 1ms) + "ms ";
    return s;
}

TEST(AwayDebounce, PolledOrFedByEventsTheSessionHearsTheSame) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        Duration end;
        std::vector<std::string> expected;
        std::optional<Duration> restAfterLock;  // when a Break starts, after the first away event
    } cases[] = {
        {"first poll: present, once", {}, 30s, {"back"}, std::nullopt},
        {"a 5 s lock leaves the segment alone",
         {{2100ms, PowerEvent::Lock}, {7100ms, PowerEvent::Unlock}},
         20s,
         {"back", "away", "back"},
         std::nullopt},
        {"a 12 s lock is a Break from about 10 s, then Focus on return",
         {{2100ms, PowerEvent::Lock}, {14100ms, PowerEvent::Unlock}},
         30s,
         {"back", "away", "rest", "back", "work"},
         10s},
        {"lock, a minute, suspend, resume: one Break; the resume brings Focus back",
         {{2100ms, PowerEvent::Lock}, {62100ms, PowerEvent::Suspend}, {70100ms, PowerEvent::Resume}},
         90s,
         {"back", "away", "rest", "back", "work"},
         10s},
        {"a second long lock during the automatic Break changes nothing until return",
         {{2100ms, PowerEvent::Lock}, {20100ms, PowerEvent::Lock}, {40100ms, PowerEvent::Unlock}},
         60s,
         {"back", "away", "rest", "back", "work"},
         10s},
    };
    for (const Case& c : cases) {
        for (Duration phase : {0ms, 250ms, 499ms}) {
            const std::vector<Heard> polled = polledAllDay(c.events, c.end, phase);
            const std::vector<Heard> fed = fedByEvents(c.events, c.end);
            std::vector<std::string> polledWhat, fedWhat;
            for (const Heard& h : polled)
                polledWhat.push_back(h.what);
            for (const Heard& h : fed)
                fedWhat.push_back(h.what);
            EXPECT_EQ(polledWhat, c.expected) << c.name << " polled: " << describe(polled);
            EXPECT_EQ(fedWhat, c.expected) << c.name << " fed: " << describe(fed);
            if (polled.size() != fed.size()) continue;
            for (std::size_t i = 1; i < fed.size(); ++i) {
                const Duration gap = polled[i].at - fed[i].at;
                EXPECT_TRUE(gap >= Duration::zero() && gap <= kAwayPoll)
                    << c.name << ": " << fed[i].what << " polled " << describe(polled) << " fed "
                    << describe(fed);
            }
            if (c.restAfterLock) {
                for (const Heard& h : fed) {
                    if (h.what == "rest") {
                        EXPECT_EQ(h.at - c.events.front().at, *c.restAfterLock) << c.name;
                    }
                }
            }
        }
    }
}

TEST(AwayDebounce, PollsOnlyWhileAnAbsenceCounts) {
    int steps = 0;
    // An hour present, a 12 s lock, another hour present: 1 start, 2 events, 20 timed
    // polls for the 10 s count.
    fedByEvents({{3600s, PowerEvent::Lock}, {3612s, PowerEvent::Unlock}}, 7200s, &steps);
    EXPECT_EQ(steps, 23);
    // A night locked: the count ends at the Break, nothing more until morning.
    fedByEvents({{1s, PowerEvent::Lock}, {36000s, PowerEvent::Unlock}}, 40000s, &steps);
    EXPECT_EQ(steps, 23);
}

TEST(AwayDebounce, ASleepToldOnlyAfterWakingIsStillABreak) {
    // The system froze before the program heard of the suspend: both events arrive at the
    // wake-up, two hours later, carrying the instants they happened at.
    std::vector<Duration> breakFrom;
    const std::vector<Heard> heard = fedByEvents({{5s, PowerEvent::Suspend}, {2h + 5s, PowerEvent::Resume}},
                                                 2h + 30s, nullptr, 2h + 5s, &breakFrom);
    EXPECT_EQ(breakFrom, std::vector<Duration>{15s}) << "the Break counts from 10 s into the sleep";
    std::vector<std::string> what;
    for (const Heard& h : heard)
        what.push_back(h.what);
    EXPECT_EQ(what, (std::vector<std::string>{"back", "away", "rest", "back", "work"})) << describe(heard);
}

TEST(AwayDebounce, AShortBlipIsSeenButChangesNothing) {
    const std::vector<Heard> heard =
        fedByEvents({{1s, PowerEvent::Lock}, {1s + 200ms, PowerEvent::Unlock}}, 20s);
    std::vector<std::string> what;
    for (const Heard& h : heard)
        what.push_back(h.what);
    EXPECT_EQ(what, (std::vector<std::string>{"back", "away", "back"}));
}

// The ticker asks whether the user is away before it hands on a reminder. A wake-up makes
// the user present at once, but the Break for the sleep and the new Focus are started by the
// stepping thread on the main thread afterwards: until both ran, the answer stays "away",
// or a tick in between would see a Focus segment that ran all through the sleep.
TEST(AwayDebounce, AWakeUpCountsAsAwayUntilItsBreakAndFocusAreRecorded) {
    testing::FakeClock clock(kStart);
    std::vector<std::string> seen;  // AwayOrSettling() as each callback runs
    Watcher* watcher = nullptr;
    Debouncer d;
    d.OnBreak = [&](Instant) { seen.push_back(watcher->AwayOrSettling() ? "rest:away" : "rest:present"); };
    d.OnFocus = [&] { seen.push_back(watcher->AwayOrSettling() ? "work:away" : "work:present"); };
    Watcher w(std::move(d), clock);
    watcher = &w;

    w.Step(kStart);
    EXPECT_FALSE(w.AwayOrSettling());
    w.Post(PowerEvent::Suspend, kStart + 5s);
    EXPECT_TRUE(w.AwayOrSettling());
    w.Step(kStart + 5s);
    EXPECT_TRUE(w.AwayOrSettling()) << "asleep";
    w.Post(PowerEvent::Resume, kStart + 2h);
    EXPECT_FALSE(w.Away());
    EXPECT_TRUE(w.AwayOrSettling()) << "the wake-up is not acted on yet";
    w.Step(kStart + 2h);
    EXPECT_EQ(seen, (std::vector<std::string>{"rest:away", "work:away"}));
    EXPECT_FALSE(w.AwayOrSettling()) << "back, with the sleep recorded";
}

TEST(AwayDebounce, WithoutRestOrWorkCallbacksNothingHappens) {
    Debouncer d;
    int away = 0;
    d.OnAway = [&](bool) { ++away; };
    d.Tick(true, kStart);
    d.Tick(true, kStart + 20s);
    EXPECT_EQ(away, 0);
}

}  // namespace
}  // namespace vantrel::inactivity
