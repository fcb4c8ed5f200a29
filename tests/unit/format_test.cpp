#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

#include "core/timer/format.h"
#include "test_support.h"

namespace vantrel::timer {

// Found by argument-dependent lookup, so failures print the four values.
static void PrintTo(const Progress& p, std::ostream* os) {
    *os << "(" << p.Percent << ", " << p.Phase << ", " << p.Ratio << ", " << p.Fill << ")";
}

namespace {

using vantrel::testing::At;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr Duration kDay = 24h;

struct TextCase {
    Duration d;
    const char* text;
};

TEST(ClockText, MenubarLeavesTheLeadingFieldUnpaddedAndDropsFractions) {
    const TextCase cases[] = {
        {0s, "0:00"},
        {59900ms, "0:59"},
        {61s, "1:01"},
        {10min + 5s, "10:05"},
        {59min + 59s + 999ms, "59:59"},
        {3600s, "1:00:00"},
        {10h + 5min + 3s, "10:05:03"},
        {23h + 59min + 59s, "23:59:59"},
        {86399500ms, "23:59:59"},
        {86400s, "1d0s"},
        {25h, "1d1h"},
        {100h + 30s, "4d4h30s"},
        {-5s, "0:00"},
        {-25h, "0:00"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatElapsed(c.d), c.text) << c.d.count();
}

TEST(ClockText, TrayPadsEveryFieldToTwoDigits) {
    const TextCase cases[] = {
        {0s, "00:00"},
        {61s, "01:01"},
        {9min + 5s, "09:05"},
        {59900ms, "00:59"},
        {1h, "01:00:00"},
        {9h + 9min + 9s, "09:09:09"},
        {23h + 59min + 59s, "23:59:59"},
        {kDay, "1d0s"},
        {kDay + 1h + 1min, "1d1h1m"},
        {-1s, "00:00"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(FormatElapsedPadded(c.d), c.text) << c.d.count();
}

TEST(ClockText, DayFormOmitsZeroHoursAndMinutesButNeverAllFields) {
    const TextCase cases[] = {
        {kDay, "1d0s"},
        {25h, "1d1h"},
        {kDay + 1s, "1d1s"},
        {kDay + 1h + 1min + 1s, "1d1h1m1s"},
        {kDay + 1h + 1s, "1d1h1s"},
        {kDay + 1min, "1d1m"},
        {2 * kDay + 30min, "2d30m"},
        {kDay + 999ms, "1d0s"},
        {100 * kDay, "100d0s"},
        {0s, "0d0s"},
        {-1h, "0d0s"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(formatDayHMS(c.d), c.text) << c.d.count();
}

TEST(ClockText, FieldHelpersPadAndPrintIntegers) {
    EXPECT_EQ(pad2(0), "00");
    EXPECT_EQ(pad2(7), "07");
    EXPECT_EQ(pad2(10), "10");
    EXPECT_EQ(pad2(123), "123");
    EXPECT_EQ(itoa64(0), "0");
    EXPECT_EQ(itoa64(-42), "-42");
    EXPECT_EQ(itoa64(INT64_MIN), "-9223372036854775808");
    EXPECT_EQ(itoa64(INT64_MAX), "9223372036854775807");
}

TEST(EdgeProgress, RatioGivesPercentPhaseAndCappedFill) {
    struct Case {
        double ratio;
        Progress want;
    } cases[] = {
        {0.5, {50, 1, 0.5, 0.5}},
        {1, {100, 2, 1, 1}},
        {1.234, {123, 2, 1.234, 1}},
        {12, {1000, 2, 12, 1}},
        {0, {0, 1, 0, 0}},
        {0.125, {13, 1, 0.125, 0.125}},   // 12.5 rounds away from zero
        {0.996, {100, 1, 0.996, 0.996}},  // shows 100 % but the target is not reached yet
        {9.99, {999, 2, 9.99, 1}},
        {9.995, {1000, 2, 9.995, 1}},  // 999.5 is above 999
        {-3, {0, 1, 0, 0}},
        {kNaN, {0, 1, 0, 0}},
        {kInf, {0, 1, 0, 0}},
        {-kInf, {0, 1, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EdgeProgressFromRatio(c.ratio), c.want) << c.ratio;
}

TEST(EdgeProgress, OnlyARunningFocusSegmentShowsProgress) {
    const Instant since = At("2025-06-01T09:00:00+02:00");
    struct Case {
        Mode mode;
        Duration target;
        Instant now;
        Progress want;
    } cases[] = {
        {ModeFocus, 30min, since + 15min, {50, 1, 0.5, 0.5}},
        {ModeFocus, 30min, since + 45min, {150, 2, 1.5, 1}},
        {ModeFocus, 30min, since, {0, 1, 0, 0}},
        {ModeFocus, 30min, since - 10min, {0, 1, 0, 0}},  // clock set back
        {ModeFocus, 30min, At("2025-06-01T07:15:00Z"), {50, 1, 0.5, 0.5}},
        {ModeBreak, 30min, since + 15min, {}},
        {Mode(2), 30min, since + 15min, {}},
        {ModeFocus, 0s, since + 15min, {}},
        {ModeFocus, -30min, since + 15min, {}},
    };
    for (const Case& c : cases) {
        Snapshot s;
        s.Mode = c.mode;
        s.FocusTarget = c.target;
        s.SegmentSince = since;
        EXPECT_EQ(EdgePulseProgress(c.now, s), c.want) << c.mode << ' ' << c.now.Rfc3339();
    }
}

TEST(DayTotals, RunningSegmentCountsTowardItsModeAndNeverBackwards) {
    const Instant since = At("2025-06-01T09:00:00+02:00");
    struct Case {
        Mode mode;
        Instant now;
        Duration work, rest;
    } cases[] = {
        {ModeFocus, since + 5min, 65min, 20min},
        {ModeBreak, since + 5min, 60min, 25min},
        {ModeFocus, At("2025-06-01T07:05:00Z"), 65min, 20min},  // same moment, other zone
        {ModeFocus, since - 10min, 60min, 20min},
        {ModeBreak, since - 10min, 60min, 20min},
        {Mode(2), since + 5min, 65min, 20min},  // anything but Break counts as Focus
    };
    for (const Case& c : cases) {
        Snapshot s;
        s.Mode = c.mode;
        s.FocusTotal = 60min;
        s.BreakTotal = 20min;
        s.SegmentSince = since;
        EXPECT_EQ(DayTotals(c.now, s), std::make_pair(c.work, c.rest)) << c.mode << ' ' << c.now.Rfc3339();
    }
}

TEST(EdgeProgress, PercentTextShowsInfinityAboveNineHundredNinetyNine) {
    struct Case {
        int percent;
        const char* text;
    } cases[] = {
        {INT_MIN, "0%"},
        {-5, "0%"},
        {0, "0%"},
        {1, "1%"},
        {42, "42%"},
        {999, "999%"},
        {1000, "\xE2\x88\x9E%"},
        {INT_MAX, "\xE2\x88\x9E%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEdgePulsePercent(c.percent), c.text) << c.percent;
}

}  // namespace
}  // namespace vantrel::timer
