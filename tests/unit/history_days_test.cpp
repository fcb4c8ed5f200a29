// The arithmetic behind the week chart, the day timeline and the export: which part of a
// segment falls on which local day, today's live list over the stored rows, and the CSV.
#include <gtest/gtest.h>

#include "core/history/csv.h"
#include "core/history/days.h"
#include "test_support.h"

namespace vantrel::history {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using testing::At;
using testing::FakeClock;
using timer::ModeBreak;
using timer::ModeFocus;

Date date(int y, unsigned m, unsigned d) {
    return Date{year{y}, month{m}, day{d}};
}

Segment seg(timer::Mode mode, const std::string& start, const std::string& end, bool automatic = false) {
    return Segment{mode, At(start), At(end), automatic, false, false};
}

TEST(HistoryDays, SegmentsAreSplitAtEachLocalMidnight) {
    FakeClock clock(At("2025-03-07T12:00:00+08:00"));
    const std::vector<Segment> rows = {
        seg(ModeFocus, "2025-03-05T09:00:00+08:00", "2025-03-05T10:30:00+08:00"),
        // Asleep from 23:00 to 07:00: 1 h on the 5th, 7 h on the 6th.
        seg(ModeBreak, "2025-03-05T23:00:00+08:00", "2025-03-06T07:00:00+08:00", true),
        // Written in another zone: it falls on the day of the clock's zone.
        seg(ModeFocus, "2025-03-06T20:00:00Z", "2025-03-06T21:00:00Z"),  // 04:00-05:00 on the 7th at +08
        // Before the first day shown: nothing of it counts.
        seg(ModeFocus, "2025-03-01T09:00:00+08:00", "2025-03-01T10:00:00+08:00"),
    };
    const std::vector<Day> days = SplitDays(rows, date(2025, 3, 7), 3, clock);
    ASSERT_EQ(days.size(), 3u);
    struct Want {
        Date date;
        Duration focus, rest;
        std::size_t spans;
    } want[] = {
        {date(2025, 3, 5), 90min, 1h, 2},
        {date(2025, 3, 6), 0s, 7h, 1},
        {date(2025, 3, 7), 1h, 0s, 1},
    };
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(days[i].Date, want[i].date);
        EXPECT_EQ(days[i].Length, 24h);
        EXPECT_EQ(days[i].Focus, want[i].focus);
        EXPECT_EQ(days[i].Break, want[i].rest);
        EXPECT_EQ(days[i].Spans.size(), want[i].spans);
    }
    EXPECT_EQ(days[0].Spans[1].From, 23h);
    EXPECT_EQ(days[0].Spans[1].To, 24h);
    EXPECT_TRUE(days[0].Spans[1].Automatic);
    EXPECT_EQ(days[1].Spans[0].From, 0s);
    EXPECT_EQ(days[1].Spans[0].To, 7h);
    EXPECT_EQ(days[2].Spans[0].From, 4h);
}

TEST(HistoryDays, DaysWhenTheClocksChangeAreTwentyThreeAndTwentyFiveHoursLong) {
#ifdef _WIN32
    GTEST_SKIP() << "the C runtime on Windows has no zone rules for TZ";
#else
    testing::ScopedEnv tz("TZ", "Europe/Berlin");
    FakeClock clock(At("2025-10-27T12:00:00+01:00"), /*followLocalZone=*/true);
    struct Case {
        Date date;
        Duration length;
        const char* start;
        // A segment from 01:00 to 04:00 local time.
        const char* from;
        const char* to;
        Duration inside;
    } cases[] = {
        {date(2025, 3, 30), 23h, "2025-03-30T00:00:00+01:00", "2025-03-30T01:00:00+01:00",
         "2025-03-30T04:00:00+02:00", 2h},
        {date(2025, 10, 26), 25h, "2025-10-26T00:00:00+02:00", "2025-10-26T01:00:00+02:00",
         "2025-10-26T04:00:00+01:00", 4h},
        {date(2025, 10, 27), 24h, "2025-10-27T00:00:00+01:00", "2025-10-27T01:00:00+01:00",
         "2025-10-27T04:00:00+01:00", 3h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(DayStart(c.date, clock).Rfc3339(), c.start);
        const std::vector<Day> days = SplitDays({seg(ModeFocus, c.from, c.to)}, c.date, 1, clock);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].Length, c.length);
        EXPECT_EQ(days[0].Focus, c.inside);
        ASSERT_EQ(days[0].Spans.size(), 1u);
        EXPECT_EQ(days[0].Spans[0].From, 1h);
        EXPECT_EQ(days[0].Spans[0].To - days[0].Spans[0].From, c.inside);
    }
#endif
}

TEST(HistoryDays, TodaysLiveListReplacesWhatWasStoredOfIt) {
    const std::vector<Segment> stored = {
        seg(ModeFocus, "2025-03-06T09:00:00+08:00", "2025-03-06T17:00:00+08:00"),
        // Kept at a quit while still running; it runs on today.
        Segment{ModeFocus, At("2025-03-07T08:00:00+08:00"), At("2025-03-07T08:30:00+08:00"), false, true,
                false},
        // A Break the program began, already written.
        seg(ModeBreak, "2025-03-07T09:00:00+08:00", "2025-03-07T09:20:00+08:00", true),
    };
    const std::vector<timer::Segment> live = {
        {ModeFocus, At("2025-03-07T08:00:00+08:00"), At("2025-03-07T09:00:00+08:00")},
        {ModeBreak, At("2025-03-07T09:00:00+08:00"), At("2025-03-07T09:20:00+08:00")},
        // Closed after the clock was set back: no length, nothing to keep.
        {ModeBreak, At("2025-03-07T09:30:00+08:00"), At("2025-03-07T09:20:00+08:00")},
        {ModeFocus, At("2025-03-07T09:20:00+08:00"), Instant{}},
    };
    const std::vector<Segment> all = WithLive(stored, live, At("2025-03-07T10:00:00+08:00"));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[1].End.Rfc3339(), "2025-03-07T09:00:00+08:00");  // the live close wins
    EXPECT_TRUE(all[2].Automatic);                                 // and keeps the stored mark
    EXPECT_TRUE(all[3].Running);
    EXPECT_EQ(all[3].End.Rfc3339(), "2025-03-07T10:00:00+08:00");

    FakeClock clock(At("2025-03-07T10:00:00+08:00"));
    const std::vector<Day> days = SplitDays(all, date(2025, 3, 7), 1, clock);
    EXPECT_EQ(days[0].Focus, 60min + 40min);
    EXPECT_EQ(days[0].Break, 20min);
    EXPECT_TRUE(days[0].Spans.back().Running);
}

TEST(HistoryCsv, OneRowPerClosedSegmentInTheOffsetItWasTakenIn) {
    std::vector<Segment> rows = {
        seg(ModeBreak, "2025-03-07T12:00:00.6+08:00", "2025-03-07T12:15:00+08:00", true),
        seg(ModeFocus, "2025-03-07T01:00:00Z", "2025-03-07T03:59:59.5Z"),
        Segment{ModeFocus, At("2025-03-07T12:15:00+08:00"), At("2025-03-07T12:20:00+08:00"), false, false,
                true},
    };
    EXPECT_EQ(ToCsv(rows),
              "mode,start,end,seconds,automatic\r\n"
              "focus,2025-03-07T01:00:00Z,2025-03-07T03:59:59.5Z,10800,false\r\n"
              "break,2025-03-07T12:00:00.6+08:00,2025-03-07T12:15:00+08:00,899,true\r\n");
}

}  // namespace
}  // namespace vantrel::history
