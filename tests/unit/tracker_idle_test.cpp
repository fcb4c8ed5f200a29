// Idle Breaks: Focus that saw no input becomes a Break from the last input, the next input
// ends it, a lock or midnight keeps it, and for a while it can be counted as Focus after all.
#include <gtest/gtest.h>

#include "tracker_harness.h"

namespace vantrel::timer {
namespace {

using testing::At;
using testing::TrackerHarness;

Instant at(const std::string& hms) {
    return At("2025-03-07T" + hms + "+08:00");
}

// A tracker in Focus since `since` (target 30 min, every 10 min).
struct Day : TrackerHarness {
    explicit Day(const std::string& since = "09:00:00") : TrackerHarness("2025-03-07T" + since + "+08:00") {
        Start();
    }
    void Now(const std::string& hms) { clock.Set(at(hms)); }
    // No input since `lastInput`, noticed at `now`.
    void IdleFrom(const std::string& lastInput, const std::string& now) {
        Now(now);
        tracker->StartIdleBreakFrom(at(lastInput));
    }
    std::optional<Segment> InputAt(const std::string& input, const std::string& now) {
        Now(now);
        return tracker->EndIdleBreak(at(input));
    }
};

TEST(IdleBreak, BeginsAtTheLastInputOnlyInFocus) {
    struct Case {
        const char* name;
        void (*before)(Day&);  // what runs before the idle time is noticed at 09:45
        const char* lastInput;
        const char* breakStart;  // empty: nothing changes
    } cases[] = {
        {"in Focus", [](Day&) {}, "09:40:00", "09:40:00"},
        {"not before the Focus began", [](Day&) {}, "08:30:00", "09:00:00"},
        {"never after now", [](Day&) {}, "09:50:00", "09:45:00"},
        {"in a Break begun by hand",
         [](Day& d) {
             d.Now("09:30:00");
             d.tracker->StartBreak();
         },
         "09:40:00", ""},
        {"in a Break of a locked screen",
         [](Day& d) {
             d.Now("09:30:00");
             d.tracker->StartBreakFrom(at("09:29:50"));
         },
         "09:40:00", ""},
        {"in an idle Break already", [](Day& d) { d.IdleFrom("09:20:00", "09:25:00"); }, "09:40:00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        c.before(d);
        const Snapshot before = d.Snap();
        const std::size_t reports = d.reports.size();
        d.IdleFrom(c.lastInput, "09:45:00");
        const Snapshot s = d.Snap();
        if (std::string(c.breakStart).empty()) {
            EXPECT_EQ(s.Segments.size(), before.Segments.size());
            EXPECT_TRUE(s.SegmentSince.Equal(before.SegmentSince));
            EXPECT_EQ(d.reports.size(), reports);
            continue;
        }
        EXPECT_EQ(s.Mode, ModeBreak);
        ASSERT_EQ(s.Segments.size(), 2u);
        EXPECT_TRUE(s.Segments[0].End.Equal(at(c.breakStart)));
        EXPECT_TRUE(s.SegmentSince.Equal(at(c.breakStart)));
        EXPECT_EQ(s.FocusTotal, at(c.breakStart) - at("09:00:00"));
        EXPECT_EQ(d.State().mode, ModeBreak);  // saved at once
        EXPECT_EQ(d.reports.size(), reports + 1);
    }
}

TEST(IdleBreak, InputEndsOnlyAnIdleBreakAndFocusBeginsAtTheInput) {
    struct Case {
        const char* name;
        void (*breakStart)(Day&);  // begins a Break before 09:40
        const char* input;
        const char* focusStart;  // empty: the Break goes on
    } cases[] = {
        {"an idle Break", [](Day& d) { d.IdleFrom("09:20:00", "09:25:00"); }, "09:39:30", "09:39:30"},
        {"input seen late is never before the Break", [](Day& d) { d.IdleFrom("09:20:00", "09:25:00"); },
         "09:10:00", "09:20:00"},
        {"input in the future is now", [](Day& d) { d.IdleFrom("09:20:00", "09:25:00"); }, "09:50:00",
         "09:40:00"},
        {"a Break begun by hand",
         [](Day& d) {
             d.Now("09:20:00");
             d.tracker->StartBreak();
         },
         "09:39:30", ""},
        {"a Break of a locked screen",
         [](Day& d) {
             d.Now("09:20:00");
             d.tracker->StartBreakFrom(at("09:19:50"));
         },
         "09:39:30", ""},
        {"an idle Break the user then turned into a Break by hand",
         [](Day& d) {
             d.IdleFrom("09:20:00", "09:25:00");
             d.Now("09:26:00");
             d.tracker->StartBreak();
         },
         "09:39:30", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Day d;
        c.breakStart(d);
        const Instant breakSince = d.Snap().SegmentSince;
        const std::optional<Segment> ended = d.InputAt(c.input, "09:40:00");
        const Snapshot s = d.Snap();
        if (std::string(c.focusStart).empty()) {
            EXPECT_FALSE(ended);
            EXPECT_EQ(s.Mode, ModeBreak);
            EXPECT_TRUE(s.SegmentSince.Equal(breakSince));
            continue;
        }
        ASSERT_TRUE(ended);
        EXPECT_EQ(ended->Mode, ModeBreak);
        EXPECT_TRUE(ended->Start.Equal(breakSince));
        EXPECT_TRUE(ended->End.Equal(at(c.focusStart)));
        EXPECT_EQ(s.Mode, ModeFocus);
        EXPECT_TRUE(s.SegmentSince.Equal(at(c.focusStart)));
        EXPECT_EQ(s.BreakTotal, at(c.focusStart) - breakSince);
        EXPECT_EQ(d.State().mode, ModeFocus);
        // Input once more is no second end.
        EXPECT_FALSE(d.InputAt("09:40:00", "09:40:00"));
    }
}

TEST(IdleBreak, IsRecordedAsBegunByTheProgram) {
    Day d;
    d.IdleFrom("09:20:00", "09:25:00");
    d.InputAt("09:30:00", "09:30:00");
    ASSERT_EQ(d.recorded.size(), 2u);
    EXPECT_EQ(d.recorded[0].Mode, ModeFocus);
    EXPECT_EQ(d.recorded[0].End.Rfc3339(), "2025-03-07T09:20:00+08:00");
    EXPECT_EQ(d.recorded[1].Mode, ModeBreak);
    EXPECT_EQ(d.recorded[1].End.Rfc3339(), "2025-03-07T09:30:00+08:00");
    EXPECT_TRUE(d.recorded[1].Automatic);
}

TEST(IdleBreak, ALockDuringItKeepsOneBreakThatOnlyTheUnlockEnds) {
    Day d;
    d.IdleFrom("09:20:00", "09:25:00");
    d.Now("09:40:00");
    d.tracker->StartBreakFrom(at("09:30:00"));  // locked at 09:30, noticed at 09:40
    Snapshot s = d.Snap();
    ASSERT_EQ(s.Segments.size(), 2u);
    EXPECT_TRUE(s.SegmentSince.Equal(at("09:20:00")));
    // A key pressed at the lock screen does not start Focus.
    EXPECT_FALSE(d.InputAt("09:50:00", "09:50:00"));
    EXPECT_EQ(d.Snap().Mode, ModeBreak);
    // The unlock does, and the history has one Break, begun by the program.
    d.Now("10:00:00");
    d.tracker->StartFocus();
    s = d.Snap();
    EXPECT_EQ(s.Mode, ModeFocus);
    EXPECT_EQ(s.BreakTotal, 40min);
    ASSERT_EQ(d.recorded.size(), 2u);
    EXPECT_EQ(d.recorded[1].Start.Rfc3339(), "2025-03-07T09:20:00+08:00");
    EXPECT_EQ(d.recorded[1].End.Rfc3339(), "2025-03-07T10:00:00+08:00");
    EXPECT_TRUE(d.recorded[1].Automatic);
}

TEST(IdleBreak, AtMidnightTheNewDayBeginsWithTheSameIdleBreak) {
    struct Case {
        const char* name;
        void (*breakStart)(TrackerHarness&);  // at 23:50
        Mode newDay;
    } cases[] = {
        {"idle", [](TrackerHarness& h) { h.tracker->StartIdleBreakFrom(h.clock.Now()); }, ModeBreak},
        {"by hand", [](TrackerHarness& h) { h.tracker->StartBreak(); }, ModeFocus},
        {"idle, then the screen locked",
         [](TrackerHarness& h) {
             h.tracker->StartIdleBreakFrom(h.clock.Now());
             h.tracker->StartBreakFrom(h.clock.Now());
         },
         ModeFocus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness h("2025-03-07T23:00:00+08:00");
        h.Start();
        h.SetTime("2025-03-07T23:50:00+08:00");
        c.breakStart(h);
        h.SetTime("2025-03-08T00:00:01+08:00");
        h.tracker->Tick(h.clock.Now());
        Snapshot s = h.Snap();
        EXPECT_EQ(s.Mode, c.newDay);
        ASSERT_EQ(s.Segments.size(), 1u);
        EXPECT_EQ(s.FocusTotal + s.BreakTotal, 0s);
        EXPECT_EQ(h.State().day, "2025-03-08");
        // Yesterday keeps its Break, up to midnight when the user was still away.
        ASSERT_FALSE(h.recorded.empty());
        const history::Segment& yesterday = h.recorded[1];
        EXPECT_EQ(yesterday.Mode, ModeBreak);
        if (c.newDay == ModeFocus) continue;
        EXPECT_EQ(s.Segments[0].Start.Rfc3339(), "2025-03-08T00:00:00+08:00");
        EXPECT_EQ(yesterday.End.Rfc3339(), "2025-03-08T00:00:00+08:00");
        EXPECT_TRUE(yesterday.Automatic);
        // Input still ends it, and it is kept as begun by the program.
        h.SetTime("2025-03-08T00:20:00+08:00");
        ASSERT_TRUE(h.tracker->EndIdleBreak(h.clock.Now()));
        EXPECT_EQ(h.Snap().BreakTotal, 20min);
        EXPECT_EQ(h.recorded.back().Start.Rfc3339(), "2025-03-08T00:00:00+08:00");
        EXPECT_TRUE(h.recorded.back().Automatic);
    }
}

TEST(IdleBreak, OutlivesARestartButAFileWithoutTheMarkLoadsAsBefore) {
    Day d;
    d.IdleFrom("09:20:00", "09:25:00");
    EXPECT_TRUE(d.State().idle_break);
    d.Start();  // a restart
    EXPECT_EQ(d.Snap().Mode, ModeBreak);
    ASSERT_TRUE(d.InputAt("09:30:00", "09:30:00"));
    EXPECT_EQ(d.recorded.back().Mode, ModeBreak);
    EXPECT_TRUE(d.recorded.back().Automatic);
    // Written only while an idle Break runs.
    EXPECT_EQ(d.StateText().find("idle_break"), std::string::npos);

    // The same Break saved without the mark (an older version's file) is not ended by input.
    Day older;
    older.IdleFrom("09:20:00", "09:25:00");
    Persisted p = older.State();
    p.idle_break = false;
    older.WriteState(EncodePersisted(p));
    older.Start();
    EXPECT_FALSE(older.InputAt("09:30:00", "09:30:00"));
    EXPECT_EQ(older.Snap().Mode, ModeBreak);
}

// Focus 08:00-08:30, Break by hand to 08:45, Focus to 09:20 (with its 09:15 reminder when
// `reminded`), idle Break 09:20-09:50, Focus.
struct Undo : Day {
    explicit Undo(bool reminded = false) : Day("08:00:00") {
        Now("08:30:00");
        tracker->StartBreak();
        Now("08:45:00");
        tracker->StartFocus();
        if (reminded) {
            Now("09:15:00");
            EXPECT_TRUE(Due());
            tracker->MarkFocusTargetAlerted();
        }
        IdleFrom("09:20:00", "09:25:00");
        InputAt("09:50:00", "09:50:00");
    }
};

TEST(IdleBreakUndo, IsOfferedForTenMinutesWhileTheFocusAfterItRuns) {
    struct Case {
        const char* name;
        void (*then)(Undo&);
        bool offered;
    } cases[] = {
        {"9:59 after", [](Undo& u) { u.Now("09:59:59"); }, true},
        {"10:00 after", [](Undo& u) { u.Now("10:00:00"); }, false},
        {"after a switch",
         [](Undo& u) {
             u.Now("09:55:00");
             u.tracker->ToggleManual();
             u.Now("09:56:00");
             u.tracker->ToggleManual();
         },
         false},
        {"after Focus started anew",
         [](Undo& u) {
             u.Now("09:55:00");
             u.tracker->StartFocus();
         },
         false},
        {"after a restart", [](Undo& u) { u.Start(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Undo u;
        EXPECT_TRUE(u.Snap().IdleBreakUndoUntil.Equal(at("10:00:00")));
        c.then(u);
        EXPECT_EQ(!u.Snap().IdleBreakUndoUntil.IsZero(), c.offered);
        const Snapshot before = u.Snap();
        EXPECT_EQ(u.tracker->CountLastBreakAsFocus(), c.offered);
        // The offer is taken once.
        EXPECT_FALSE(u.tracker->CountLastBreakAsFocus());
        EXPECT_TRUE(u.Snap().IdleBreakUndoUntil.IsZero());
        if (!c.offered) {
            EXPECT_EQ(u.Snap().Segments.size(), before.Segments.size());
        }
    }
    // A Break begun by hand and ended by hand is never offered.
    Day d;
    d.Now("09:20:00");
    d.tracker->StartBreak();
    d.Now("09:30:00");
    d.tracker->StartFocus();
    EXPECT_TRUE(d.Snap().IdleBreakUndoUntil.IsZero());
    EXPECT_FALSE(d.tracker->CountLastBreakAsFocus());
}

TEST(IdleBreakUndo, TurnsTheBreakIntoFocusInTheTotalsTheFileAndTheHistory) {
    Undo u;
    u.Now("09:55:00");
    const std::size_t recorded = u.recorded.size();
    ASSERT_TRUE(u.tracker->CountLastBreakAsFocus());

    auto expectDay = [](const Snapshot& s) {
        EXPECT_EQ(s.Mode, ModeFocus);
        EXPECT_TRUE(s.SegmentSince.Equal(at("08:45:00")));
        // The earlier Focus is part of the running segment again; the hand-made Break stays.
        EXPECT_EQ(s.FocusTotal, 30min);
        EXPECT_EQ(s.BreakTotal, 15min);
        ASSERT_EQ(s.Segments.size(), 3u);
        EXPECT_TRUE(s.Segments[2].Start.Equal(at("08:45:00")));
        EXPECT_TRUE(s.Segments[2].End.IsZero());
    };
    expectDay(u.Snap());
    // state.toml, read by the next start.
    u.Start();
    expectDay(u.Snap());

    // The history loses the earlier Focus, the Break and a row of the running Focus; nothing new
    // is recorded until the merged segment closes.
    EXPECT_EQ(u.recorded.size(), recorded);
    ASSERT_EQ(u.removed.size(), 3u);
    const std::pair<Mode, const char*> gone[] = {
        {ModeFocus, "08:45:00"}, {ModeBreak, "09:20:00"}, {ModeFocus, "09:50:00"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(u.removed[i].Mode, gone[i].first) << i;
        EXPECT_TRUE(u.removed[i].Start.Equal(at(gone[i].second))) << i;
    }
    u.Now("10:30:00");
    u.tracker->StartBreak();
    EXPECT_EQ(u.recorded.back().Mode, ModeFocus);
    EXPECT_EQ(u.recorded.back().Start.Rfc3339(), "2025-03-07T08:45:00+08:00");
    EXPECT_EQ(u.recorded.back().End.Rfc3339(), "2025-03-07T10:30:00+08:00");
}

TEST(IdleBreakUndo, KeepsTheRemindersDeliveredAndGivesTheOnesDue) {
    // The Focus before the idle Break had its 09:15 reminder: the merged segment goes on from
    // it (the next was due at 09:25), not from scratch.
    Undo u(/*reminded=*/true);
    u.Now("09:55:00");
    EXPECT_FALSE(u.Due());  // the Focus since 09:50 is young
    ASSERT_TRUE(u.tracker->CountLastBreakAsFocus());
    EXPECT_TRUE(u.Snap().LastNotifyAt.Equal(at("09:15:00")));
    EXPECT_TRUE(u.Due());
    u.tracker->MarkFocusTargetAlerted();
    EXPECT_TRUE(u.Snap().LastNotifyAt.Equal(at("09:55:00")));  // 09:15 + 4 x 10 min, aligned

    // None delivered before: the merged segment, past its target, is due by the first rule.
    Undo fresh;
    fresh.Now("09:55:00");
    EXPECT_FALSE(fresh.Due());
    ASSERT_TRUE(fresh.tracker->CountLastBreakAsFocus());
    EXPECT_TRUE(fresh.Snap().LastNotifyAt.IsZero());
    EXPECT_TRUE(fresh.Due());
}

}  // namespace
}  // namespace vantrel::timer
