#include "core/timer/focus_progress.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/icon/tray_icon.h"
#include "core/timer/format.h"

namespace vantrel::timer {
namespace {

TEST(FocusProgress, OnlyAFocusSegmentWithATargetMovesTowardIt) {
    struct Case {
        const char* name;
        Mode mode;
        Duration target;
        Duration elapsed;
        std::optional<double> ratio;
        bool reached;
    } cases[] = {
        {"halfway", ModeFocus, 30min, 15min, 0.5, false},
        {"a nanosecond short", ModeFocus, 30min, 30min - 1ns, (1.8e12 - 1) / 1.8e12, false},
        {"at the target", ModeFocus, 30min, 30min, 1.0, true},
        {"past it", ModeFocus, 30min, 45min, 1.5, true},
        {"not begun", ModeFocus, 30min, 0s, 0.0, false},
        // Ten days in nanoseconds still divide exactly enough to stay below 1 a nanosecond short.
        {"a long target a nanosecond short", ModeFocus, 240h, 240h - 1ns, (8.64e14 - 1) / 8.64e14, false},
        {"no target", ModeFocus, 0s, 10min, std::nullopt, false},
        {"a negative target", ModeFocus, -5min, 10min, std::nullopt, false},
        {"a Break", ModeBreak, 30min, 45min, std::nullopt, false},
        {"a mode this version does not know", Mode(2), 30min, 45min, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasFocusTarget(c.mode, c.target), c.ratio.has_value());
        const std::optional<double> ratio = FocusRatio(c.mode, c.target, c.elapsed);
        ASSERT_EQ(ratio.has_value(), c.ratio.has_value());
        if (ratio) {
            EXPECT_EQ(*ratio, *c.ratio);
            EXPECT_EQ(*ratio >= 1, c.reached) << "the ratio and the reached test disagree";
        }
        EXPECT_EQ(FocusTargetReached(c.mode, c.target, c.elapsed), c.reached);
    }
}

// The tray ring starts to blink, the strip turns to overtime and the first reminder falls due
// at one and the same nanosecond.
TEST(FocusProgress, EveryViewTurnsAtTheTargetTogether) {
    const Duration target = 25min;
    // The target falls on an odd Unix second, where the blinking ring shows no arc.
    const Instant reached = Instant::FromUtc(1'700'000'001'000'000'000, 0);
    Snapshot s;
    s.Mode = ModeFocus;
    s.FocusTarget = target;
    s.RepeatNotify = 5min;
    s.SegmentSince = reached - target;

    const Instant before = reached - 1ns;
    EXPECT_EQ(icon::trayProgress(SegmentElapsed(before, s), before, s),
              *FocusRatio(s.Mode, target, target - 1ns));
    EXPECT_EQ(EdgePulseProgress(before, s).Phase, 1);
    EXPECT_FALSE(ShouldScheduleBreakReminder(before, s));

    EXPECT_EQ(icon::trayProgress(SegmentElapsed(reached, s), reached, s), 0);
    EXPECT_EQ(EdgePulseProgress(reached, s).Phase, 2);
    EXPECT_TRUE(ShouldScheduleBreakReminder(reached, s));
}

TEST(FocusProgress, ElapsedTimeNeverRunsBackward) {
    Snapshot s;
    s.SegmentSince = Instant::FromUtc(1'700'000'000'000'000'000, 3600);
    EXPECT_EQ(SegmentElapsed(s.SegmentSince + 90s, s), 90s);
    EXPECT_EQ(SegmentElapsed(s.SegmentSince - 1h, s), Duration::zero()) << "clock set back";
}

}  // namespace
}  // namespace vantrel::timer
