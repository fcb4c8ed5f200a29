#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/time/instant.h"
#include "test_support.h"

namespace vantrel {
namespace {

using vantrel::testing::At;
using vantrel::testing::ScopedEnv;

constexpr std::int32_t kHour = 3600;

// UTC nanoseconds of a civil UTC time, computed independently of the code under test.
std::int64_t Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, std::int64_t ns = 0) {
    using namespace std::chrono;
    sys_days day{year{y} / month{mo} / d};
    return duration_cast<nanoseconds>(day.time_since_epoch() + hours{h} + minutes{mi} + seconds{s}).count() +
           ns;
}

TEST(InstantText, IsWrittenInTheInstantsOwnZoneWithTheShortestFraction) {
    struct Case {
        std::int64_t utcNs;
        std::int32_t offset;
        const char* text;
    } cases[] = {
        {0, 0, "1970-01-01T00:00:00Z"},
        {Utc(2025, 3, 7, 1, 30, 12, 500'000'000), 8 * kHour, "2025-03-07T09:30:12.5+08:00"},
        {Utc(2025, 3, 7, 9, 30, 12, 120'000'000), 0, "2025-03-07T09:30:12.12Z"},
        {Utc(2025, 3, 7, 9, 30, 12, 1), 0, "2025-03-07T09:30:12.000000001Z"},
        {Utc(2025, 3, 7, 9, 30, 12, 123'456'789), 0, "2025-03-07T09:30:12.123456789Z"},
        {Utc(2025, 3, 1, 16), 8 * kHour, "2025-03-02T00:00:00+08:00"},
        {Utc(2025, 1, 1, 2), -(3 * kHour + 30 * 60), "2024-12-31T22:30:00-03:30"},
        {Utc(2025, 1, 1, 2), 5 * kHour + 45 * 60, "2025-01-01T07:45:00+05:45"},
        {Utc(2024, 2, 28, 23, 59, 59), 1 * kHour, "2024-02-29T00:59:59+01:00"},
        {-1, 0, "1969-12-31T23:59:59.999999999Z"},
    };
    for (const Case& c : cases) {
        Instant t = Instant::FromUtc(c.utcNs, c.offset);
        EXPECT_EQ(t.Rfc3339(), c.text);
        std::optional<Instant> back = Instant::ParseRfc3339(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->UtcNanos(), c.utcNs) << c.text;
        EXPECT_EQ(back->OffsetSeconds(), c.offset) << c.text;
    }
}

TEST(InstantText, ReadingKeepsTheWrittenOffsetAndAcceptsAnyFractionLength) {
    struct Case {
        const char* text;
        std::int64_t utcNs;
        std::int32_t offset;
        const char* rewritten;
    } cases[] = {
        {"2025-06-01T12:00:00+02:00", Utc(2025, 6, 1, 10), 2 * kHour, "2025-06-01T12:00:00+02:00"},
        {"2025-06-01T12:00:00-03:30", Utc(2025, 6, 1, 15, 30), -(3 * kHour + 30 * 60),
         "2025-06-01T12:00:00-03:30"},
        {"2025-06-01T12:00:00+00:00", Utc(2025, 6, 1, 12), 0, "2025-06-01T12:00:00Z"},
        {"2025-06-01T12:00:00.500+02:00", Utc(2025, 6, 1, 10, 0, 0, 500'000'000), 2 * kHour,
         "2025-06-01T12:00:00.5+02:00"},
        {"2025-06-01T12:00:00.000Z", Utc(2025, 6, 1, 12), 0, "2025-06-01T12:00:00Z"},
        {"2024-02-29T23:59:59Z", Utc(2024, 2, 29, 23, 59, 59), 0, "2024-02-29T23:59:59Z"},
    };
    for (const Case& c : cases) {
        std::optional<Instant> t = Instant::ParseRfc3339(c.text);
        ASSERT_TRUE(t) << c.text;
        EXPECT_FALSE(t->IsZero());
        EXPECT_EQ(t->UtcNanos(), c.utcNs) << c.text;
        EXPECT_EQ(t->OffsetSeconds(), c.offset) << c.text;
        EXPECT_EQ(t->Rfc3339(), c.rewritten);
    }
    EXPECT_TRUE(At("2025-06-01T12:00:00+02:00").Equal(At("2025-06-01T10:00:00Z")));
}

TEST(InstantText, MalformedTextIsRejected) {
    for (const char* text : {
             "",
             "2025-06-01T12:00:00",         // no zone
             "2025-06-01",                  // no time
             "2025-02-30T12:00:00Z",        // no such day
             "2025-02-29T12:00:00Z",        // not a leap year
             "2025-13-01T12:00:00Z",        // no such month
             "2025-00-10T12:00:00Z",        //
             "2025-06-00T12:00:00Z",        //
             "2025-06-01T24:00:00Z",        // hour 24
             "2025-06-01T12:60:00Z",        //
             "2025-06-01T12:00:00.Z",       // fraction without digits
             "2025-06-01T12:00:00Zjunk",    // trailing text
             "2025-06-01T12:00:00+02:00 ",  //
             "2025-06-01T12:00:00+0200",    // offset without colon
             "2025-06-01T12:00:00+2:00",    //
             "2025-6-01T12:00:00Z",         // short month
             "2025-06-01X12:00:00Z",        //
             "2025-06-01T12:00Z",           // no seconds
             "2025-06-01T12:00:00+24:00",   // offset out of range
         }) {
        EXPECT_FALSE(Instant::ParseRfc3339(text)) << '"' << text << '"';
    }
}

// Nanoseconds since 1970 hold the years 1678 to 2261 only: a moment outside them (a damaged
// state file) is refused rather than wrapped around.
TEST(InstantText, MomentsBeyondTheNanosecondRangeAreRejected) {
    for (const char* text : {"9999-12-31T23:59:59+14:00", "2262-04-11T23:47:16Z", "1000-01-01T00:00:00Z",
                             "0000-01-01T00:00:00Z"}) {
        EXPECT_FALSE(Instant::ParseRfc3339(text)) << '"' << text << '"';
    }
    for (const char* text : {"2260-12-31T23:59:59.999999999Z", "1679-01-01T00:00:00-14:00"}) {
        std::optional<Instant> t = Instant::ParseRfc3339(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(t->Rfc3339(), text);
    }
}

TEST(InstantDate, IsTheCalendarDayInTheInstantsOwnZone) {
    const std::int64_t lateEvening = Utc(2025, 3, 1, 23, 30);
    const std::int64_t earlyMorning = Utc(2025, 3, 2, 2);
    struct Case {
        std::int64_t utcNs;
        std::int32_t offset;
        const char* date;
    } cases[] = {
        {lateEvening, 0, "2025-03-01"},
        {lateEvening, 8 * kHour, "2025-03-02"},
        {lateEvening, -(3 * kHour + 30 * 60), "2025-03-01"},
        {earlyMorning, 0, "2025-03-02"},
        {earlyMorning, -(3 * kHour + 30 * 60), "2025-03-01"},
        {earlyMorning, -2 * kHour, "2025-03-02"},  // exactly midnight belongs to the new day
        {Utc(2025, 1, 1) - 1, 0, "2024-12-31"},
        {Utc(2025, 1, 1), 0, "2025-01-01"},
        {-1, 0, "1969-12-31"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Instant::FromUtc(c.utcNs, c.offset).DateText(), c.date) << c.utcNs << ' ' << c.offset;
}

TEST(InstantArithmetic, KeepsTheZone) {
    Instant t = At("2025-06-01T23:30:00+08:00");
    EXPECT_EQ((t + 1h).Rfc3339(), "2025-06-02T00:30:00+08:00");
    EXPECT_EQ((t - 90min).Rfc3339(), "2025-06-01T22:00:00+08:00");
    EXPECT_EQ(At("2025-06-02T00:30:00+08:00") - t, 1h);
    EXPECT_TRUE(Instant().IsZero());
    EXPECT_FALSE(Instant::FromUtc(0, 0).IsZero());
}

TEST(InstantLocal, FollowsTheLocalZoneRulesAtThatMoment) {
#ifdef _WIN32
    GTEST_SKIP() << "zone names in TZ are read only by the POSIX C library";
#else
    ScopedEnv tz("TZ", "Europe/Berlin");
    struct Case {
        std::int64_t utcNs;
        std::int32_t offset;
        const char* text;
    } cases[] = {
        {Utc(2025, 1, 15, 12), 1 * kHour, "2025-01-15T13:00:00+01:00"},
        {Utc(2025, 7, 15, 12), 2 * kHour, "2025-07-15T14:00:00+02:00"},
        // Summer time starts at 01:00 UTC on the last Sunday of March.
        {Utc(2025, 3, 30, 0, 59, 59), 1 * kHour, "2025-03-30T01:59:59+01:00"},
        {Utc(2025, 3, 30, 1), 2 * kHour, "2025-03-30T03:00:00+02:00"},
    };
    for (const Case& c : cases) {
        Instant t = Instant::Local(c.utcNs);
        EXPECT_EQ(t.OffsetSeconds(), c.offset) << c.text;
        EXPECT_EQ(t.Rfc3339(), c.text);
    }
#endif
}

}  // namespace
}  // namespace vantrel
