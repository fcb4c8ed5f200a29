#include <gtest/gtest.h>

#include "tracker_harness.h"

namespace vantrel::timer {
namespace {

using testing::At;
using testing::TrackerHarness;

// True when the reminder is not due one second before `t` and is due at `t`.
::testing::AssertionResult FirstDueAt(TrackerHarness& h, const std::string& t) {
    Snapshot s = h.Snap();
    Instant due = At(t);
    if (ShouldScheduleBreakReminder(due - 1s, s)) return ::testing::AssertionFailure() << "due before " << t;
    if (!ShouldScheduleBreakReminder(due, s)) return ::testing::AssertionFailure() << "not due at " << t;
    return ::testing::AssertionSuccess();
}

void DeliverAt(TrackerHarness& h, const std::string& t) {
    h.SetTime(t);
    ASSERT_TRUE(h.Due()) << t;
    h.tracker->MarkFocusTargetAlerted();
}

// Focus from 09:00 with a 30-minute target and a 10-minute interval.
class ReminderSchedule : public ::testing::Test {
protected:
    ReminderSchedule() : h("2025-03-07T09:00:00+08:00") { h.Start(); }
    ::testing::AssertionResult FirstDueAt(const std::string& t) { return timer::FirstDueAt(h, t); }
    void DeliverAt(const std::string& t) { timer::DeliverAt(h, t); }

    TrackerHarness h;
};

TEST_F(ReminderSchedule, RepeatsStayAlignedToTheFirstDueTimeWhenOneIsDeliveredLate) {
    EXPECT_TRUE(FirstDueAt("2025-03-07T09:30:00+08:00"));
    DeliverAt("2025-03-07T09:30:00+08:00");
    EXPECT_TRUE(FirstDueAt("2025-03-07T09:40:00+08:00"));
    DeliverAt("2025-03-07T09:52:00+08:00");
    EXPECT_TRUE(h.Snap().LastNotifyAt.Equal(At("2025-03-07T09:50:00+08:00")));
    EXPECT_TRUE(FirstDueAt("2025-03-07T10:00:00+08:00"));
}

TEST(ReminderScheduleChange, SettingChangesMidSegmentMoveTheNextReminder) {
    struct Case {
        const char* name;
        bool deliveredAt0930;
        const char* changeAt;
        Duration target, interval;
        const char* nextDue;
    } cases[] = {
        {"lengthened after a reminder re-arms at the new target", true, "09:35", 40min, 10min, "09:40"},
        {"shortened after a reminder keeps the interval", true, "09:35", 20min, 10min, "09:40"},
        {"shortened past the mark counts as reminded now", false, "09:25", 20min, 10min, "09:35"},
        {"shortened but not yet reached waits for the new target", false, "09:10", 20min, 10min, "09:20"},
        {"a new interval counts from the change", true, "09:33", 30min, 5min, "09:38"},
        {"seconds below a minute are no change", true, "09:35", 30min + 40s, 10min, "09:40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness one("2025-03-07T09:00:00+08:00");
        one.Start();
        if (c.deliveredAt0930) timer::DeliverAt(one, "2025-03-07T09:30:00+08:00");
        one.SetTime(std::string("2025-03-07T") + c.changeAt + ":00+08:00");
        config::Config next = one.cfg;
        next.FocusTarget = c.target;
        next.RepeatNotify = c.interval;
        one.tracker->UpdateConfig(next);
        EXPECT_TRUE(timer::FirstDueAt(one, std::string("2025-03-07T") + c.nextDue + ":00+08:00"));
    }
}

TEST_F(ReminderSchedule, LengthenedTargetReminderIsFollowedByTheInterval) {
    DeliverAt("2025-03-07T09:30:00+08:00");
    h.SetTime("2025-03-07T09:35:00+08:00");
    config::Config next = h.cfg;
    next.FocusTarget = 40min;
    h.tracker->UpdateConfig(next);
    DeliverAt("2025-03-07T09:40:00+08:00");
    EXPECT_TRUE(h.Snap().SegmentMilestoneAt.IsZero());
    EXPECT_TRUE(FirstDueAt("2025-03-07T09:50:00+08:00"));
}

TEST_F(ReminderSchedule, BreakSuspendsTheScheduleAndFocusStartsAFreshOne) {
    DeliverAt("2025-03-07T09:30:00+08:00");
    h.SetTime("2025-03-07T09:31:00+08:00");
    EXPECT_EQ(h.tracker->ToggleManual(), ModeBreak);
    h.SetTime("2025-03-07T11:00:00+08:00");
    EXPECT_FALSE(h.Due());
    EXPECT_EQ(h.tracker->ToggleManual(), ModeFocus);
    EXPECT_TRUE(h.Snap().LastNotifyAt.IsZero());
    EXPECT_TRUE(FirstDueAt("2025-03-07T11:30:00+08:00"));
}

// Snoozed at 09:31 after the 09:30 reminder: once at 09:31 + snooze, then the interval
// counts from there; a snooze longer than the interval holds back the 09:40 repeat.
TEST(ReminderSnooze, BringsTheReminderBackOnceAfterItsLengthThenTheIntervalApplies) {
    struct Case {
        const char* name;
        Duration snooze, interval;
        const char* back;
        const char* nextAfter;  // the repeat after the snoozed reminder, delivered on time
    } cases[] = {
        {"shorter than the interval", 5min, 10min, "09:36", "09:46"},
        {"longer than the interval", 15min, 10min, "09:46", "09:56"},
        {"with a one-minute interval", 3min, 1min, "09:34", "09:35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness h("2025-03-07T09:00:00+08:00");
        h.cfg.RepeatNotify = c.interval;
        h.Start();
        timer::DeliverAt(h, "2025-03-07T09:30:00+08:00");
        h.SetTime("2025-03-07T09:31:00+08:00");
        h.tracker->SnoozeReminder(c.snooze);
        EXPECT_TRUE(timer::FirstDueAt(h, std::string("2025-03-07T") + c.back + ":00+08:00"));
        timer::DeliverAt(h, std::string("2025-03-07T") + c.back + ":00+08:00");
        EXPECT_TRUE(timer::FirstDueAt(h, std::string("2025-03-07T") + c.nextAfter + ":00+08:00"));
    }
}

TEST(ReminderSnooze, IsKeptAcrossARestartAndEndsWithTheSegmentOrTheDay) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    timer::DeliverAt(h, "2025-03-07T09:30:00+08:00");
    h.tracker->SnoozeReminder(5min);
    EXPECT_EQ(h.State().segment_milestone_at, "2025-03-07T09:35:00+08:00");
    h.Start();  // the program starts again
    EXPECT_TRUE(timer::FirstDueAt(h, "2025-03-07T09:35:00+08:00"));

    h.SetTime("2025-03-07T09:32:00+08:00");
    h.tracker->StartFocus();
    EXPECT_TRUE(h.Snap().SegmentMilestoneAt.IsZero());
    EXPECT_TRUE(timer::FirstDueAt(h, "2025-03-07T10:02:00+08:00"));

    timer::DeliverAt(h, "2025-03-07T23:50:00+08:00");
    h.tracker->SnoozeReminder(15min);
    h.SetTime("2025-03-08T00:01:00+08:00");
    h.tracker->Tick(h.clock.Now());
    EXPECT_TRUE(h.Snap().SegmentMilestoneAt.IsZero());
    EXPECT_TRUE(timer::FirstDueAt(h, "2025-03-08T00:31:00+08:00"));
}

TEST(ReminderSnooze, DoesNothingInABreakOrBeforeTheSegmentsFirstReminder) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-07T09:10:00+08:00");
    h.tracker->SnoozeReminder(5min);  // a notification of an earlier segment clicked late
    EXPECT_TRUE(h.Snap().SegmentMilestoneAt.IsZero());
    EXPECT_TRUE(timer::FirstDueAt(h, "2025-03-07T09:30:00+08:00"));

    timer::DeliverAt(h, "2025-03-07T09:30:00+08:00");
    h.tracker->StartBreak();
    const std::size_t reports = h.reports.size();
    h.tracker->SnoozeReminder(5min);
    EXPECT_TRUE(h.Snap().SegmentMilestoneAt.IsZero());
    EXPECT_EQ(h.reports.size(), reports);
}

TEST(ShouldScheduleBreakReminder, NeedsFocusATargetAnIntervalAndAStart) {
    Snapshot s;
    s.Mode = ModeFocus;
    s.FocusTarget = 30min;
    s.RepeatNotify = 10min;
    s.SegmentSince = At("2025-03-07T09:00:00Z");
    Instant late = At("2025-03-07T12:00:00Z");
    EXPECT_TRUE(ShouldScheduleBreakReminder(late, s));

    Snapshot rest = s, noTarget = s, noInterval = s, noStart = s;
    rest.Mode = ModeBreak;
    noTarget.FocusTarget = 0s;
    noInterval.RepeatNotify = -1min;
    noStart.SegmentSince = Instant{};
    for (const Snapshot& off : {rest, noTarget, noInterval, noStart})
        EXPECT_FALSE(ShouldScheduleBreakReminder(late, off));
}

TEST(Tracker, EveryStartClosesThePreviousSegmentAtTheSameInstant) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-07T09:10:00+08:00");
    h.tracker->StartBreak();
    h.SetTime("2025-03-07T09:15:00+08:00");
    h.tracker->StartBreak();
    h.SetTime("2025-03-07T09:20:00+08:00");
    h.tracker->StartFocus();
    h.SetTime("2025-03-07T09:25:00+08:00");
    h.tracker->StartFocus();

    Snapshot s = h.Snap();
    ASSERT_EQ(s.Segments.size(), 5u);
    const Mode modes[] = {ModeFocus, ModeBreak, ModeBreak, ModeFocus, ModeFocus};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s.Segments[i].Mode, modes[i]);
        if (i > 0) {
            EXPECT_TRUE(s.Segments[i - 1].End.Equal(s.Segments[i].Start)) << i;
        }
    }
    EXPECT_TRUE(s.Segments.back().End.IsZero());
    EXPECT_EQ(s.FocusTotal, 15min);
    EXPECT_EQ(s.BreakTotal, 10min);
    EXPECT_TRUE(s.SegmentSince.Equal(At("2025-03-07T09:25:00+08:00")));
}

TEST(Tracker, ABreakNoticedLateBeginsWhereItReallyBegan) {
    struct Case {
        const char* name;
        const char* segmentStart;  // of the running Focus segment
        const char* from;
        const char* now;
        const char* breakStart;
        Duration work;
        const char* day;
    } cases[] = {
        {"two hours asleep", "09:00:00", "10:00:10", "12:00:05", "10:00:10", 60min + 10s, "2025-03-07"},
        {"not before the segment began", "09:00:00", "08:00:00", "09:30:00", "09:00:00", 0s, "2025-03-07"},
        {"never in the future", "09:00:00", "10:00:00", "09:30:00", "09:30:00", 30min, "2025-03-07"},
    };
    for (const Case& c : cases) {
        auto at = [](const char* hms) { return At(std::string("2025-03-07T") + hms + "+08:00"); };
        TrackerHarness h(std::string("2025-03-07T") + c.segmentStart + "+08:00");
        h.Start();
        h.clock.Set(at(c.now));
        h.tracker->StartBreakFrom(at(c.from));
        Snapshot s = h.Snap();
        ASSERT_EQ(s.Segments.size(), 2u) << c.name;
        EXPECT_TRUE(s.Segments[0].End.Equal(at(c.breakStart))) << c.name;
        EXPECT_TRUE(s.Segments[1].Start.Equal(at(c.breakStart))) << c.name;
        EXPECT_EQ(s.Mode, ModeBreak) << c.name;
        EXPECT_EQ(s.FocusTotal, c.work) << c.name;
        EXPECT_TRUE(s.SegmentSince.Equal(at(c.breakStart))) << c.name;
    }

    // Asleep across midnight: yesterday is closed, and the Break belongs to the new day.
    TrackerHarness h("2025-03-07T23:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-08T07:00:00+08:00");
    h.tracker->StartBreakFrom(At("2025-03-07T23:30:10+08:00"));
    Snapshot s = h.Snap();
    EXPECT_EQ(s.Mode, ModeBreak);
    EXPECT_EQ(s.FocusTotal, 0s);
    ASSERT_EQ(s.Segments.size(), 2u);
    EXPECT_TRUE(s.Segments[1].Start.Equal(At("2025-03-08T07:00:00+08:00")));
    EXPECT_EQ(h.State().day, "2025-03-08");
    // The history keeps yesterday as it was: Focus until the absence, then the absence (and
    // the day's other segment once more, as at every midnight).
    ASSERT_EQ(h.recorded.size(), 3u);
    EXPECT_TRUE(h.recorded[2].Start.Equal(h.recorded[0].Start));
    EXPECT_TRUE(h.recorded[2].End.Equal(h.recorded[0].End));
    EXPECT_EQ(h.recorded[0].Mode, ModeFocus);
    EXPECT_EQ(h.recorded[0].End.Rfc3339(), "2025-03-07T23:30:10+08:00");
    EXPECT_EQ(h.recorded[1].Mode, ModeBreak);
    EXPECT_EQ(h.recorded[1].Start.Rfc3339(), "2025-03-07T23:30:10+08:00");
    EXPECT_EQ(h.recorded[1].End.Rfc3339(), "2025-03-08T07:00:00+08:00");
    EXPECT_TRUE(h.recorded[1].Automatic);
}

TEST(TrackerHistory, ABreakIsAutomaticOnlyWhenTheProgramBeganIt) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-07T10:00:00+08:00");
    h.tracker->StartBreakFrom(At("2025-03-07T09:50:00+08:00"));  // locked at 09:50, noticed at 10:00
    h.SetTime("2025-03-07T10:20:00+08:00");
    h.tracker->StartFocus();
    h.SetTime("2025-03-07T11:00:00+08:00");
    h.tracker->StartBreak();
    h.SetTime("2025-03-07T11:05:00+08:00");
    h.tracker->ToggleManual();
    ASSERT_EQ(h.recorded.size(), 4u);
    EXPECT_EQ(h.recorded[0].End.Rfc3339(), "2025-03-07T09:50:00+08:00");
    const bool automatic[] = {false, true, false, false};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(h.recorded[i].Automatic, automatic[i]) << i;
    // Nothing is handed over twice, and the running segment only at a quit.
    h.tracker->Tick(At("2025-03-07T11:06:00+08:00"));
    EXPECT_EQ(h.recorded.size(), 4u);
}

TEST(TrackerHistory, ADayFileOfAnEarlierDayIsHandedOverUpToTheLastMomentAlive) {
    struct Case {
        const char* name;
        const char* lastAlive;
        std::size_t rows;
    } cases[] = {
        {"the program died at 18:20", "2025-03-06T18:20:00+08:00", 2},
        {"no moment alive: the running segment's end is unknown", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness h("2025-03-07T08:00:00+08:00");
        Persisted p;
        p.day = "2025-03-06";
        p.mode = ModeFocus;
        p.segment_start = "2025-03-06T17:00:00+08:00";
        p.last_alive_at = c.lastAlive;
        p.segments = {{ModeBreak, "2025-03-06T16:00:00+08:00", "2025-03-06T17:00:00+08:00"},
                      {ModeFocus, "2025-03-06T17:00:00+08:00", ""}};
        h.WriteState(EncodePersisted(p));
        h.Start();
        ASSERT_EQ(h.recorded.size(), c.rows);
        EXPECT_EQ(h.recorded[0].Mode, ModeBreak);
        if (c.rows == 2) {
            EXPECT_EQ(h.recorded[1].End.Rfc3339(), c.lastAlive);
        }
        EXPECT_EQ(h.Snap().Segments.size(), 1u);  // today starts afresh all the same
    }
}

TEST(Tracker, FirstTickAfterMidnightStartsANewDayInFocusEvenDuringABreak) {
    TrackerHarness h("2025-03-07T22:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-07T23:50:00+08:00");
    h.tracker->StartBreak();
    h.SetTime("2025-03-08T00:00:01+08:00");
    h.tracker->Tick(h.clock.Now());

    ASSERT_FALSE(h.reports.empty());
    const Snapshot& s = h.reports.back();
    EXPECT_EQ(s.Mode, ModeFocus);
    EXPECT_EQ(s.FocusTotal, 0s);
    EXPECT_EQ(s.BreakTotal, 0s);
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_TRUE(s.Segments[0].Start.Equal(At("2025-03-08T00:00:01+08:00")));
    EXPECT_TRUE(s.Segments[0].End.IsZero());
    EXPECT_EQ(h.State().day, "2025-03-08");  // the tick's alive-save writes the new day
}

TEST(Tracker, ReportsEveryChangeButNotConstructionOrADelivery) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    EXPECT_TRUE(h.reports.empty());
    h.tracker->Tick(h.clock.Now());
    h.tracker->ToggleManual();
    h.tracker->UpdateConfig(h.cfg);  // reported even when nothing changed
    EXPECT_EQ(h.reports.size(), 3u);
    h.tracker->ToggleManual();
    h.SetTime("2025-03-07T10:00:00+08:00");
    h.tracker->MarkFocusTargetAlerted();
    EXPECT_EQ(h.reports.size(), 4u);
}

TEST(Tracker, AliveSavesAreThrottledToEveryThirtySeconds) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    h.tracker->Tick(h.clock.Now());
    EXPECT_EQ(h.State().last_alive_at, "2025-03-07T09:00:00+08:00");
    h.clock.Advance(29s);
    h.tracker->Tick(h.clock.Now());
    EXPECT_EQ(h.State().last_alive_at, "2025-03-07T09:00:00+08:00");
    h.clock.Advance(1s);
    h.tracker->Tick(h.clock.Now());
    EXPECT_EQ(h.State().last_alive_at, "2025-03-07T09:00:30+08:00");
}

// The routine writer may lose its latest copy to a power cut: only the moment last seen
// alive may go through it, never a change the user made or a segment closed.
TEST(Tracker, OnlyTheThirtySecondAliveSaveGoesThroughTheRoutineWriter) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    std::vector<std::string> saves;
    h.writeFile = [&](const std::filesystem::path& file, std::string_view content) {
        saves.push_back("durable");
        return testing::PlainWriteFile(file, content);
    };
    h.writeAliveFile = [&](const std::filesystem::path& file, std::string_view content) {
        saves.push_back("routine");
        return testing::PlainWriteFile(file, content);
    };
    h.cfg.FocusTarget = 1min;
    h.Start();
    h.tracker->Tick(h.clock.Now());
    h.clock.Advance(30s);
    h.tracker->Tick(h.clock.Now());
    h.clock.Advance(31s);
    h.tracker->MarkFocusTargetAlerted();
    h.cfg.FocusTarget = 2min;
    h.tracker->UpdateConfig(h.cfg);
    h.tracker->ToggleManual();
    h.clock.Advance(30s);
    h.tracker->Tick(h.clock.Now());
    EXPECT_EQ(saves,
              (std::vector<std::string>{"routine", "routine", "durable", "durable", "durable", "routine"}));
    EXPECT_EQ(h.State().mode, timer::ModeBreak) << "the last copy, whichever writer made it, is whole";
}

TEST(Tracker, MissedRemindersAfterALongGapAreSkippedInOneStep) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.cfg.RepeatNotify = 1min;
    h.Start();
    h.SetTime("2025-03-07T09:30:00+08:00");
    h.tracker->MarkFocusTargetAlerted();
    h.SetTime("2025-12-31T09:30:30+08:00");  // clock jumped far ahead
    h.tracker->MarkFocusTargetAlerted();
    EXPECT_EQ(h.State().last_notify_at, "2025-12-31T09:30:00+08:00");
}

TEST(Segment, DurationNeverRunsBackwards) {
    Segment closed{ModeFocus, At("2025-03-07T09:00:00Z"), At("2025-03-07T08:00:00Z")};
    EXPECT_EQ(closed.DurationAt(At("2025-03-07T10:00:00Z")), 0s);
    Segment open{ModeFocus, At("2025-03-07T09:00:00Z"), Instant{}};
    EXPECT_EQ(open.DurationAt(At("2025-03-07T09:30:00Z")), 30min);
    EXPECT_EQ(open.DurationAt(At("2025-03-07T08:30:00Z")), 0s);
}

}  // namespace
}  // namespace vantrel::timer
