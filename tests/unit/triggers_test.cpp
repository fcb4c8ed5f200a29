// The gate, and the hot-corner zone and dwell.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/triggers/corner_zone.h"
#include "core/triggers/gate.h"
#include "core/triggers/hot_corner.h"
#include "test_support.h"

namespace vantrel::triggers {
namespace {

using config::Action;
using config::Corner;
using config::CornerModifier;

TEST(Gate, DropsTriggersWhileAwayAndWithinASecondOfTheLastAllowedOne) {
    Gate g;
    EXPECT_TRUE(g.Allow(10s));
    EXPECT_FALSE(g.Allow(10s + 999ms)) << "second press within a second";
    EXPECT_TRUE(g.Allow(11s)) << "a refused press must not have moved the debounce";
    g.SetAway(true);
    EXPECT_TRUE(g.Away());
    EXPECT_FALSE(g.Allow(20s));
    g.SetAway(false);
    EXPECT_TRUE(g.Allow(20s + 1ms)) << "the first trigger after coming back acts";
}

TEST(CornerZone, IsANineByNineSquareOnTheDisplayAndReachesNeighbours) {
    const Rect primary{0, 0, 1920, 1080};
    const Rect right{1920, 0, 1280, 1024};
    struct Case {
        Point p;
        Rect display;
        Corner corner;
        bool in;
    } cases[] = {
        {{0, 0}, primary, Corner::TopLeft, true},
        {{8, 8}, primary, Corner::TopLeft, true},
        {{9, 0}, primary, Corner::TopLeft, false},
        {{0, 9}, primary, Corner::TopLeft, false},
        {{-8, -8}, primary, Corner::TopLeft, true},  // a display to the left or above
        {{1919, 0}, primary, Corner::TopRight, true},
        {{1911, 8}, primary, Corner::TopRight, true},
        {{1910, 0}, primary, Corner::TopRight, false},
        {{1927, 0}, primary, Corner::TopRight, true},  // on the right-hand display, 8 px over
        {{1928, 0}, primary, Corner::TopRight, false},
        {{1920, 0}, right, Corner::TopLeft, true},
        {{1919, 1079}, primary, Corner::BottomRight, true},
        {{0, 1079}, primary, Corner::BottomLeft, true},
        {{0, 1079}, primary, Corner::TopLeft, false},
        {{0, 0}, primary, Corner::Off, false},
        {{0, 0}, Rect{0, 0, 0, 1080}, Corner::TopLeft, false},
        {{0, 0}, Rect{0, 0, 1920, -5}, Corner::TopLeft, false},
        {{2147483646, 0}, Rect{2147483600, 0, 48, 10}, Corner::TopRight, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InHotCorner(c.p, c.display, c.corner, kHotCornerTolerance), c.in)
            << c.p.X << "," << c.p.Y << " corner " << config::CornerText(c.corner);
    }
    EXPECT_TRUE(InHotCorner({2, 0}, primary, Corner::TopLeft, -3) == false);
    EXPECT_TRUE(InHotCorner({0, 0}, primary, Corner::TopLeft, -3));
    const std::vector<Rect> both{primary, right};
    EXPECT_TRUE(InAnyDisplayCorner({3199, 1023}, both, Corner::BottomRight));
    EXPECT_FALSE(InAnyDisplayCorner({3199, 1023}, std::vector<Rect>{primary}, Corner::BottomRight));
}

TEST(CornerZone, ModifierNeedsItsOwnKeyAndIgnoresOthers) {
    struct Case {
        CornerModifier m;
        ModKeys held;
        bool ok;
    } cases[] = {
        {CornerModifier::Off, 0, true},          {CornerModifier::Off, ModAlt, true},
        {CornerModifier::CmdOrCtrl, 0, false},   {CornerModifier::CmdOrCtrl, ModCtrl | ModShift, true},
        {CornerModifier::Shift, ModCtrl, false}, {CornerModifier::Shift, ModShift, true},
        {CornerModifier::Alt, ModShift, false},  {CornerModifier::Alt, ModAlt | ModCtrl, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModifierSatisfied(c.m, c.held), c.ok) << int(c.m) << "/" << int(c.held);
}

// One poll of a corner at top-left of a single 1920x1080 display.
struct Poll {
    Duration at;
    Point p;
    ModKeys mods;
    bool fires;
};

void runPolls(HotCorner& hc, const std::vector<Poll>& polls, const char* name) {
    const std::vector<Rect> displays{{0, 0, 1920, 1080}};
    for (std::size_t i = 0; i < polls.size(); ++i) {
        HotCorner::Step s = hc.Tick(polls[i].p, displays, polls[i].mods, polls[i].at);
        EXPECT_EQ(s.Fired, polls[i].fires) << name << ": poll " << i;
    }
}

TEST(HotCornerTick, FiresOnceAfterTheDwellAndReArmsOnlyOnLeaving) {
    constexpr Point in{3, 3}, out{500, 500};
    struct Case {
        const char* name;
        CornerModifier modifier;
        std::vector<Poll> polls;
    } cases[] = {
        {"second poll, 330 ms after the first, fires",
         CornerModifier::Off,
         {{0ms, in, 0, false}, {330ms, in, 0, true}, {660ms, in, 0, false}, {5s, in, 0, false}}},
        {"exactly 299,999,999 ns is not enough",
         CornerModifier::Off,
         {{0ns, in, 0, false}, {299'999'999ns, in, 0, false}, {300ms, in, 0, true}}},
        {"leaving re-arms",
         CornerModifier::Off,
         {{0ms, in, 0, false},
          {330ms, in, 0, true},
          {660ms, out, 0, false},
          {990ms, in, 0, false},
          {1320ms, in, 0, true}}},
        {"leaving before the dwell starts it again",
         CornerModifier::Off,
         {{0ms, in, 0, false},
          {200ms, out, 0, false},
          {400ms, in, 0, false},
          {600ms, in, 0, false},
          {800ms, in, 0, true}}},
        {"modifier pressed while staying starts the dwell then",
         CornerModifier::Shift,
         {{0ms, in, 0, false},
          {330ms, in, 0, false},
          {660ms, in, ModShift, false},
          {990ms, in, ModShift, true}}},
        {"modifier released during the dwell cancels it",
         CornerModifier::Shift,
         {{0ms, in, ModShift, false},
          {330ms, in, 0, false},
          {660ms, in, ModShift, false},
          {900ms, in, ModShift, false},
          {990ms, in, ModShift, true}}},
        {"after firing, releasing the modifier does not re-arm",
         CornerModifier::Alt,
         {{0ms, in, ModAlt, false},
          {330ms, in, ModAlt, true},
          {660ms, in, 0, false},
          {990ms, in, ModAlt, false},
          {1320ms, in, ModAlt, false}}},
    };
    for (const Case& c : cases) {
        HotCorner hc;
        hc.Set(Corner::TopLeft, Action::Break, c.modifier);
        runPolls(hc, c.polls, c.name);
    }
}

TEST(HotCornerTick, SetKeepsADwellWhenOnlyTheActionChanges) {
    const std::vector<Rect> displays{{0, 0, 1920, 1080}};
    HotCorner hc;
    EXPECT_FALSE(hc.Enabled());
    EXPECT_FALSE(hc.Tick({3, 3}, displays, 0, 0ms).Fired) << "off never fires";
    hc.Set(Corner::TopLeft, Action::Toggle, CornerModifier::Off);
    EXPECT_TRUE(hc.Enabled());
    EXPECT_FALSE(hc.NeedsModifiers());
    hc.Tick({3, 3}, displays, 0, 0ms);
    hc.Set(Corner::TopLeft, Action::Focus, CornerModifier::Off);
    HotCorner::Step s = hc.Tick({3, 3}, displays, 0, 330ms);
    EXPECT_TRUE(s.Fired);
    EXPECT_EQ(s.Action, Action::Focus);

    // A new modifier starts afresh and re-arms, although the pointer never left.
    hc.Set(Corner::TopLeft, Action::Focus, CornerModifier::Off);
    EXPECT_FALSE(hc.Tick({3, 3}, displays, 0, 660ms).Fired) << "fired already, not re-armed";
    hc.Set(Corner::TopLeft, Action::Focus, CornerModifier::Shift);
    EXPECT_TRUE(hc.NeedsModifiers());
    EXPECT_FALSE(hc.Tick({3, 3}, displays, ModShift, 990ms).Fired);
    EXPECT_TRUE(hc.Tick({3, 3}, displays, ModShift, 1320ms).Fired);
}

TEST(HotCornerRun, SamplesOnlyWhileOnAndFiresThroughTheCallback) {
    testing::FakeClock clock(testing::At("2025-03-07T09:00:00+08:00"));
    HotCorner hc;
    std::atomic<int> samples{0};
    std::mutex firedMu;
    std::vector<Action> fired;
    std::condition_variable_any firedCv;

    // The first paces return at once (the clock moves in the sample); once the corner has
    // fired, pacing waits for the stop, as a real pace would wait its period.
    auto pace = [&](std::stop_token stop) {
        std::unique_lock lock(firedMu);
        firedCv.wait(lock, stop, [&] { return fired.empty(); });
        return !stop.stop_requested();
    };
    auto sample = [&]() -> std::optional<CursorSample> {
        ++samples;
        clock.Advance(kHotCornerPoll);
        return CursorSample{{3, 3}, {{0, 0, 1920, 1080}}, 0};
    };
    auto fire = [&](Action a) {
        std::lock_guard lock(firedMu);
        fired.push_back(a);
        firedCv.notify_all();
    };
    std::jthread loop([&](std::stop_token stop) { hc.Run(stop, clock, sample, fire, pace); });
    // Off: the loop waits for Set; stopping it ends it without a single sample.
    hc.Set(Corner::Off, Action::Toggle, CornerModifier::Off);
    EXPECT_EQ(samples.load(), 0);

    hc.Set(Corner::TopLeft, Action::Break, CornerModifier::Off);
    {
        std::unique_lock lock(firedMu);
        ASSERT_TRUE(firedCv.wait_for(lock, 10s, [&] { return !fired.empty(); }));
        EXPECT_EQ(fired.front(), Action::Break);
    }
    hc.Set(Corner::Off, Action::Break, CornerModifier::Off);
    loop.request_stop();
    loop.join();
    std::lock_guard lock(firedMu);
    EXPECT_EQ(fired.size(), 1u);
}

TEST(HotCornerRun, OffCostsNoSampleAndStopsPromptly) {
    testing::FakeClock clock(testing::At("2025-03-07T09:00:00+08:00"));
    HotCorner hc;
    std::atomic<int> samples{0};
    std::jthread loop([&](std::stop_token stop) {
        hc.Run(
            stop, clock,
            [&]() -> std::optional<CursorSample> {
                ++samples;
                return std::nullopt;
            },
            [](Action) {}, PaceEvery(kHotCornerPoll));
    });
    loop.request_stop();
    loop.join();
    EXPECT_EQ(samples.load(), 0);
}

}  // namespace
}  // namespace vantrel::triggers
