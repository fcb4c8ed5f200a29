// One day of use driven by a hand-moved clock, the way the running program drives the
// tracker: a tick every second, and a reminder handed on whenever one is due.
#include <gtest/gtest.h>

#include "core/timer/format.h"
#include "tracker_harness.h"

namespace vantrel::timer {
namespace {

using testing::At;
using testing::TrackerHarness;

std::string local(const std::string& hhmmss, const std::string& date = "2025-03-07") {
    return date + "T" + hhmmss + "+08:00";
}

class ScriptedDay : public ::testing::Test {
protected:
    ScriptedDay() : h(local("08:30:00")) {}

    // Ticks up to and including `until`, delivering each due reminder when delivery works.
    void RunUntil(const std::string& until, Duration step = 1s) {
        Instant end = At(until);
        while (!h.clock.Now().After(end)) {
            h.tracker->Tick(h.clock.Now());
            if (deliveryWorks && ShouldScheduleBreakReminder(h.clock.Now(), h.reports.back())) {
                delivered.push_back(h.clock.Now().Rfc3339());
                h.tracker->MarkFocusTargetAlerted();
            }
            h.clock.Advance(step);
        }
        h.clock.Set(end);
    }
    // The program ends, by the user's quit or (clean = false) a power cut; nothing ticks
    // until the next start.
    void Quit(bool clean = true) {
        if (clean) h.tracker->KeepAtQuit();
        h.tracker.reset();
    }

    TrackerHarness h;
    bool deliveryWorks = true;
    std::vector<std::string> delivered;
};

TEST_F(ScriptedDay, KeepsTimeThroughRemindersRestartsRebootsAndMidnight) {
    // Morning Focus: reminders at the target and then every interval; one comes late.
    h.Start();
    RunUntil(local("09:05:00"));
    deliveryWorks = false;  // e.g. the user was in a full-screen call
    RunUntil(local("09:23:00"));
    deliveryWorks = true;
    RunUntil(local("09:45:00"));
    EXPECT_EQ(delivered, (std::vector<std::string>{local("09:00:00"), local("09:23:00"), local("09:30:00"),
                                                   local("09:40:00")}));

    h.tracker->StartBreak();
    RunUntil(local("10:00:00"));
    h.tracker->StartFocus();
    RunUntil(local("10:35:00"));
    EXPECT_EQ(delivered.back(), local("10:30:00"));

    // Program restart on the same day: the segment and its reminder series go on. The quit
    // saved its own moment as the last one alive, not the last tick's.
    h.clock.Advance(12s);
    Quit();
    EXPECT_EQ(h.State().last_alive_at, local("10:35:12"));
    h.SetTime(local("10:42:00"));
    h.Start();
    EXPECT_TRUE(h.Snap().SegmentSince.Equal(At(local("10:00:00"))));
    RunUntil(local("10:55:00"));
    EXPECT_EQ(delivered.back(), local("10:50:00"));
    EXPECT_EQ(delivered.end()[-2], local("10:42:00"));  // the 10:40 one, delivered on return

    // System restart: the segment is closed at the last moment the program was alive.
    RunUntil(local("11:00:10"));
    Quit(/*clean=*/false);
    h.boot = At(local("11:05:00"));
    h.SetTime(local("11:06:00"));
    h.Start();
    Snapshot s = h.Snap();
    EXPECT_EQ(s.FocusTotal, 75min + 60min);  // 08:30-09:45 and 10:00-11:00:00 (last alive-save)
    EXPECT_EQ(s.BreakTotal, 15min);
    EXPECT_TRUE(s.SegmentSince.Equal(At(local("11:06:00"))));
    EXPECT_TRUE(s.Segments.end()[-2].End.Equal(At(local("11:00:00"))));

    // Clock set back before the segment start: nothing runs backwards, and the moment the
    // program was last alive is still saved every 30 s.
    h.SetTime(local("11:00:30"));
    RunUntil(local("11:01:00"));
    EXPECT_EQ(h.State().last_alive_at, local("11:01:00"));
    auto [work, rest] = DayTotals(h.clock.Now(), h.Snap());
    EXPECT_EQ(work, 135min);
    h.tracker->StartBreak();
    EXPECT_EQ(h.Snap().FocusTotal, 135min);
    EXPECT_EQ(h.Snap().Segments.end()[-2].DurationAt(h.clock.Now()), 0s);

    // A Break running across local midnight: the new day starts in Focus with nothing carried over.
    h.tracker->StartFocus();
    RunUntil(local("23:50:00"), 30s);
    h.tracker->StartBreak();
    RunUntil(local("00:00:40", "2025-03-08"));
    s = h.Snap();
    EXPECT_EQ(s.Mode, ModeFocus);
    EXPECT_EQ(s.FocusTotal + s.BreakTotal, 0s);
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_TRUE(s.Segments[0].Start.Equal(At(local("00:00:00", "2025-03-08"))));
    EXPECT_EQ(h.State().day, "2025-03-08");
    EXPECT_EQ(h.State().segments.size(), 1u);

    // A reboot read from a file without an alive moment: the interrupted segment gets nothing.
    RunUntil(local("00:20:00", "2025-03-08"));
    Quit();
    Persisted p = h.State();
    p.last_alive_at.clear();
    h.WriteState(EncodePersisted(p));
    h.boot = At(local("00:25:00", "2025-03-08"));
    h.SetTime(local("00:26:00", "2025-03-08"));
    h.Start();
    s = h.Snap();
    EXPECT_EQ(s.FocusTotal, 0s);
    ASSERT_EQ(s.Segments.size(), 1u);
    EXPECT_TRUE(s.SegmentSince.Equal(At(local("00:26:00", "2025-03-08"))));

    // What the history was handed: each segment as it closed, the running one at each clean
    // quit (continued), the healed end after the power cut, the day's last segment at midnight
    // and then the day's others again (the history keeps each once); never a segment without
    // length (those the clock set back made).
    struct Row {
        Mode mode;
        std::string start, end;
        bool continued;
    };
    const std::vector<Row> want = {
        {ModeFocus, local("08:30:00"), local("09:45:00"), false},
        {ModeBreak, local("09:45:00"), local("10:00:00"), false},
        {ModeFocus, local("10:00:00"), local("10:35:12"), true},
        {ModeFocus, local("10:00:00"), local("11:00:00"), false},
        {ModeFocus, local("11:01:00"), local("23:50:00"), false},
        {ModeBreak, local("23:50:00"), local("00:00:00", "2025-03-08"), false},
        {ModeFocus, local("08:30:00"), local("09:45:00"), false},
        {ModeBreak, local("09:45:00"), local("10:00:00"), false},
        {ModeFocus, local("10:00:00"), local("11:00:00"), false},
        {ModeFocus, local("11:01:00"), local("23:50:00"), false},
        {ModeFocus, local("00:00:00", "2025-03-08"), local("00:20:00", "2025-03-08"), true},
    };
    ASSERT_EQ(h.recorded.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const history::Segment& got = h.recorded[i];
        EXPECT_EQ(got.Mode, want[i].mode);
        EXPECT_EQ(got.Start.Rfc3339(), want[i].start);
        EXPECT_EQ(got.End.Rfc3339(), want[i].end);
        EXPECT_EQ(got.Continued, want[i].continued);
        EXPECT_FALSE(got.Automatic);
    }
}

TEST(DaylightSavingDay, TimesRealMinutesAndKeepsTheDate) {
#ifdef _WIN32
    GTEST_SKIP() << "the C runtime on Windows has no zone rules for TZ";
#else
    testing::ScopedEnv tz("TZ", "Europe/Berlin");
    // 01:45 CET; at 02:00 the clocks jump to 03:00 CEST.
    TrackerHarness h("2025-03-30T01:45:00+01:00", /*followLocalZone=*/true);
    h.Start();
    EXPECT_EQ(h.clock.Now().OffsetSeconds(), 3600);
    h.clock.Advance(29min + 59s);
    EXPECT_FALSE(h.Due());
    h.clock.Advance(1s);
    EXPECT_EQ(h.clock.Now().Rfc3339(), "2025-03-30T03:15:00+02:00");
    EXPECT_TRUE(h.Due());  // thirty real minutes, not ninety by the wall clock
    h.tracker->Tick(h.clock.Now());
    Snapshot s = h.reports.back();
    EXPECT_EQ(s.Segments.size(), 1u);  // no new day
    EXPECT_EQ(FormatElapsed(h.clock.Now() - s.SegmentSince), "30:00");
    Persisted p = h.State();
    EXPECT_EQ(p.day, "2025-03-30");
    EXPECT_EQ(p.segment_start, "2025-03-30T01:45:00+01:00");
    EXPECT_EQ(p.last_alive_at, "2025-03-30T03:15:00+02:00");
#endif
}

}  // namespace
}  // namespace vantrel::timer
