#include <gtest/gtest.h>

#include "core/config/duration_text.h"
#include "tracker_harness.h"

namespace vantrel::timer {
namespace {

using testing::At;
using testing::TrackerHarness;

TEST(StateFile, IsWrittenByteForByteInItsFixedLayout) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    h.Start();
    h.SetTime("2025-03-07T09:30:00.5+08:00");
    h.tracker->MarkFocusTargetAlerted();
    h.SetTime("2025-03-07T09:45:00.25+08:00");
    h.tracker->StartBreak();
    EXPECT_EQ(h.StateText(), testing::Fixture("state_morning.toml"));
}

TEST(StateFile, DecodingRejectsBrokenTomlAndWrongTypesButIgnoresUnknownKeys) {
    EXPECT_FALSE(DecodePersisted("day = ").ok());
    EXPECT_FALSE(DecodePersisted("mode = 'one'").ok());
    EXPECT_FALSE(DecodePersisted("sessions = 3").ok());
    EXPECT_FALSE(DecodePersisted("[[sessions]]\nstart = 5").ok());
    Result<Persisted> p = DecodePersisted("future_key = 1\nday = '2025-03-07'\n[[sessions]]\nmode = 1\n");
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p.value.day, "2025-03-07");
    ASSERT_EQ(p.value.segments.size(), 1u);
    EXPECT_EQ(p.value.segments[0].mode, 1);
}

// A state file of today: Focus running since 09:00, read back at 10:00.
std::string todayAtNine(const std::string& lastAlive, const std::string& extra = "") {
    return "day = '2025-03-07'\nmode = 0\nwork_total = '1h0m0s'\nrest_total = '15m0s'\n"
           "segment_start = '2025-03-07T09:00:00+08:00'\nlast_alive_at = '" +
           lastAlive + "'\n" + extra +
           "[[sessions]]\nmode = 1\nstart = '2025-03-07T07:45:00+08:00'\nend = '2025-03-07T08:00:00+08:00'\n"
           "[[sessions]]\nmode = 0\nstart = '2025-03-07T08:00:00+08:00'\nend = '2025-03-07T09:00:00+08:00'\n"
           "[[sessions]]\nmode = 0\nstart = '2025-03-07T09:00:00+08:00'\nend = ''\n";
}

TEST(StateLoad, RestartOnTheSameDayContinuesTheSavedSegment) {
    TrackerHarness h("2025-03-07T10:00:00+08:00");
    h.WriteState(todayAtNine("2025-03-07T09:40:00+08:00"));
    h.Start();
    Snapshot s = h.Snap();
    EXPECT_EQ(s.Mode, ModeFocus);
    EXPECT_TRUE(s.SegmentSince.Equal(At("2025-03-07T09:00:00+08:00")));
    EXPECT_EQ(s.FocusTotal, 1h);
    EXPECT_EQ(s.BreakTotal, 15min);
    EXPECT_EQ(s.Segments.size(), 3u);
    // Past its 30-minute target at start-up: counted as reminded at 09:30, so the next comes at 09:40.
    EXPECT_TRUE(s.LastNotifyAt.Equal(At("2025-03-07T09:30:00+08:00")));
}

TEST(StateLoad, SystemRestartClosesTheSegmentAtTheLastAliveMoment) {
    struct Case {
        const char* name;
        const char* lastAlive;
        Duration focusTotal;
        std::size_t entries;      // closed entries kept before the new Focus segment
        const char* lastKeptEnd;  // end of the last of them
    } cases[] = {
        {"alive before the restart credits up to that moment", "2025-03-07T09:40:00+08:00", 1h + 40min, 3,
         "2025-03-07T09:40:00+08:00"},
        {"no alive moment gives the segment nothing and drops it", "", 1h, 2, "2025-03-07T09:00:00+08:00"},
        {"an alive moment after the restart is not believed", "2025-03-07T09:50:00+08:00", 1h, 2,
         "2025-03-07T09:00:00+08:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        h.boot = At("2025-03-07T09:45:00+08:00");
        h.WriteState(todayAtNine(c.lastAlive));
        h.Start();
        Snapshot s = h.Snap();
        EXPECT_EQ(s.FocusTotal, c.focusTotal);
        ASSERT_EQ(s.Segments.size(), c.entries + 1);
        EXPECT_TRUE(s.Segments[c.entries - 1].End.Equal(At(c.lastKeptEnd)));
        const Segment& last = s.Segments.back();
        EXPECT_EQ(last.Mode, ModeFocus);
        EXPECT_TRUE(last.Start.Equal(At("2025-03-07T10:00:00+08:00")));
        EXPECT_TRUE(last.End.IsZero());
        EXPECT_TRUE(s.LastNotifyAt.IsZero());
        // Healing is written at once.
        EXPECT_EQ(h.State().segment_start, "2025-03-07T10:00:00+08:00");
    }
}

TEST(StateLoad, WithoutABootTimeNothingIsHealed) {
    TrackerHarness h("2025-03-07T10:00:00+08:00");
    h.boot = At("2025-03-07T09:45:00+08:00");
    h.bootError = Error("boot time: unavailable");
    h.WriteState(todayAtNine("2025-03-07T09:40:00+08:00"));
    h.Start();
    EXPECT_TRUE(h.Snap().SegmentSince.Equal(At("2025-03-07T09:00:00+08:00")));
}

TEST(StateLoad, ValuesThatCannotBeTrustedFallBack) {
    struct Case {
        const char* name;
        std::string file;
        const char* segmentSince;
        const char* lastNotifyAt;  // empty: not set
    } cases[] = {
        {"a segment start in the future (clock set back) becomes now",
         "day = '2025-03-07'\nsegment_start = '2025-03-07T11:00:00+08:00'\n"
         "[[sessions]]\nmode = 0\nstart = '2025-03-07T11:00:00+08:00'\nend = ''\n",
         "2025-03-07T10:00:00+08:00", ""},
        {"a reminder before the segment start is dropped",
         "day = '2025-03-07'\nsegment_start = '2025-03-07T09:50:00+08:00'\n"
         "last_notify_at = '2025-03-07T09:40:00+08:00'\n"
         "[[sessions]]\nmode = 0\nstart = '2025-03-07T09:50:00+08:00'\nend = ''\n",
         "2025-03-07T09:50:00+08:00", ""},
        {"an older file's alerted flag means reminded at start plus target",
         "day = '2025-03-07'\nsegment_start = '2025-03-07T09:00:00+08:00'\nalerted = true\nlast_notify_at = "
         "''\n"
         "[[sessions]]\nmode = 0\nstart = '2025-03-07T09:00:00+08:00'\nend = ''\n",
         "2025-03-07T09:00:00+08:00", "2025-03-07T09:30:00+08:00"},
        {"the open entry's start wins over a different segment start",
         "day = '2025-03-07'\nsegment_start = '2025-03-07T09:00:00+08:00'\n"
         "[[sessions]]\nmode = 0\nstart = '2025-03-07T09:55:00+08:00'\nend = ''\n",
         "2025-03-07T09:55:00+08:00", ""},
        {"unparsable entries are dropped and the list rebuilt from the segment start",
         "day = '2025-03-07'\nsegment_start = 'garbage'\n[[sessions]]\nmode = 0\nstart = 'x'\nend = ''\n",
         "2025-03-07T10:00:00+08:00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        h.WriteState(c.file);
        h.Start();
        Snapshot s = h.Snap();
        EXPECT_TRUE(s.SegmentSince.Equal(At(c.segmentSince))) << s.SegmentSince.Rfc3339();
        if (*c.lastNotifyAt == '\0') {
            EXPECT_TRUE(s.LastNotifyAt.IsZero()) << s.LastNotifyAt.Rfc3339();
        } else {
            EXPECT_TRUE(s.LastNotifyAt.Equal(At(c.lastNotifyAt))) << s.LastNotifyAt.Rfc3339();
        }
        ASSERT_FALSE(s.Segments.empty());
        EXPECT_TRUE(s.Segments.back().End.IsZero());
    }
}

// A damaged file can hold totals no day has: the longest duration there is would overflow,
// and go negative, at the first switch that adds the running segment to it.
TEST(StateLoad, TotalsNoDayCanHoldCountAsZero) {
    struct Case {
        const char* saved;
        Duration loaded;
    } cases[] = {
        {"2562047h47m16.854775807s", Duration::zero()},
        {"26h", Duration::zero()},
        {"-5m0s", Duration::zero()},
        {"25h0m0s", 25h},
        {"3h0m0s", 3h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        h.WriteState(std::string("day = '2025-03-07'\nwork_total = '") + c.saved + "'\nrest_total = '" +
                     c.saved +
                     "'\nsegment_start = '2025-03-07T09:00:00+08:00'\n"
                     "[[sessions]]\nmode = 0\nstart = '2025-03-07T09:00:00+08:00'\nend = ''\n");
        h.Start();
        EXPECT_EQ(h.Snap().FocusTotal, c.loaded);
        EXPECT_EQ(h.Snap().BreakTotal, c.loaded);
        h.tracker->StartBreak();
        EXPECT_EQ(h.Snap().FocusTotal, c.loaded + 1h) << "the hour since 09:00 is added";
        EXPECT_EQ(DecodePersisted(h.StateText()).value.work_total, config::FormatDuration(c.loaded + 1h));
    }
}

TEST(StateLoad, AFileThatIsNotTodaysOrNotReadableLeavesAFreshDay) {
    const std::string files[] = {
        todayAtNine("2025-03-07T09:40:00+08:00").replace(7, 10, "2025-03-06"),  // yesterday
        "day = '2025-03-07'\nmode = 1\n",                                       // no segments
        "day = '2025-03-07'\nmode = 'rest'\n",                                  // wrong type
        "\x01\x02 not toml",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        h.WriteState(file);
        h.Start();
        Snapshot s = h.Snap();
        EXPECT_EQ(s.Mode, ModeFocus);
        EXPECT_EQ(s.FocusTotal + s.BreakTotal, 0s);
        ASSERT_EQ(s.Segments.size(), 1u);
        EXPECT_TRUE(s.SegmentSince.Equal(At("2025-03-07T10:00:00+08:00")));
        h.tracker->Tick(h.clock.Now());  // the next save replaces the file
        EXPECT_EQ(h.State().day, "2025-03-07");
        EXPECT_EQ(h.State().segments.size(), 1u);
    }
}

TEST(StateLoad, OnlyALegacyJsonFileWritesAFreshStateToml) {
    TrackerHarness h("2025-03-07T10:00:00+08:00");
    const std::string legacy =
        R"({"day":"2025-03-07","mode":1,"work_ns":600000000000,"rest_ns":0,"alerted":true,"segment_ns":1})";
    testing::WriteText(h.dir.path() / kLegacyStateFileName, legacy);
    h.Start();
    Persisted p = h.State();
    EXPECT_EQ(p.mode, 0);
    EXPECT_EQ(p.work_total, "0s");
    ASSERT_EQ(p.segments.size(), 1u);
    EXPECT_EQ(p.segments[0].start, "2025-03-07T10:00:00+08:00");
    EXPECT_EQ(testing::ReadText(h.dir.path() / kLegacyStateFileName), legacy);  // left as it was
}

TEST(StateLoad, BrokenLegacyJsonWritesNothing) {
    for (const char* legacy : {"{not json", R"({"mode":"rest"})"}) {
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        testing::WriteText(h.dir.path() / kLegacyStateFileName, legacy);
        h.Start();
        EXPECT_FALSE(std::filesystem::exists(h.StatePath())) << legacy;
    }
}

TEST(StateSave, AWriteFailureLeavesTheInMemoryStateInCharge) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    // A regular file where the state directory should be makes every write fail.
    std::filesystem::path blocked = h.dir.path() / "blocked";
    testing::WriteText(blocked, "");
    h.tracker = std::make_unique<Tracker>(
        nullptr, h.cfg,
        TrackerEnv{&h.clock,
                   nullptr,
                   [&] {
                       return Result<std::filesystem::path>{blocked / "vantrel", {}};
                   },
                   testing::PlainWriteFile,
                   testing::PlainWriteFile,
                   {},
                   {}});
    h.SetTime("2025-03-07T09:10:00+08:00");
    h.tracker->StartBreak();
    EXPECT_EQ(h.tracker->Snapshot().FocusTotal, 10min);
}

TEST(StateSave, RepeatedFailuresAreLoggedOnceAndSoIsTheRecovery) {
    TrackerHarness h("2025-03-07T09:00:00+08:00");
    int refused = 0;
    h.writeFile = [&](const std::filesystem::path&, std::string_view) {
        ++refused;
        return Error("disk full");
    };
    testing::LogCapture log;
    h.Start();
    for (int i = 0; i < 10; ++i) {  // alive saves every 30 s, and a switch
        h.clock.Advance(30s);
        h.tracker->Tick(h.clock.Now());
    }
    h.tracker->StartBreak();
    EXPECT_GE(refused, 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("state.toml"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("disk full"), std::string::npos) << log.lines[0];

    h.writeFile = testing::PlainWriteFile;
    h.tracker->StartFocus();
    h.tracker->ToggleManual();
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("succeeded again after " + std::to_string(refused) + " failed attempts"),
              std::string::npos)
        << log.lines[1];
    EXPECT_EQ(h.State().mode, 1);  // the in-memory state reached the disk once it could
}

TEST(StateLoad, ADamagedFileIsLoggedButAnotherDaysIsNot) {
    struct Case {
        std::string file;
        bool logged;
    } cases[] = {
        {"day = '2025-03-07'\nmode = 'rest'\n", true},
        {"\x01\x02 not toml", true},
        {todayAtNine("2025-03-07T09:40:00+08:00").replace(7, 10, "2025-03-06"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TrackerHarness h("2025-03-07T10:00:00+08:00");
        h.WriteState(c.file);
        testing::LogCapture log;
        h.Start();
        ASSERT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_NE(log.lines[0].find("state"), std::string::npos) << log.lines[0];
        }
    }
}

}  // namespace
}  // namespace vantrel::timer
