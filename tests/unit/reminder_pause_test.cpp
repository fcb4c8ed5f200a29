// Pausing reminders: how long a pause lasts, across midnight and a clock set back or
// forward, and the small file that keeps it across a restart.
#include <gtest/gtest.h>

#include "core/reminder/pause_file.h"
#include "core/reminder/reminder_pause.h"
#include "test_support.h"

namespace vantrel::reminder {
namespace {

using testing::At;

std::string text(const Instant& t) {
    return t.IsZero() ? "-" : t.Rfc3339();
}

TEST(ReminderPause, EachChoiceEndsWhereTheUserExpects) {
    struct Case {
        const char* name;
        PauseLength length;
        const char* now;
        const char* until;
    } cases[] = {
        {"30 minutes", PauseLength::Minutes30, "2025-03-07T14:00:00+08:00", "2025-03-07T14:30:00+08:00"},
        {"1 hour across midnight", PauseLength::Hour1, "2025-03-07T23:30:00+08:00",
         "2025-03-08T00:30:00+08:00"},
        {"2 hours", PauseLength::Hours2, "2025-03-07T09:15:20+08:00", "2025-03-07T11:15:20+08:00"},
        {"until tomorrow", PauseLength::UntilTomorrow, "2025-03-07T14:00:00+08:00",
         "2025-03-08T00:00:00+08:00"},
        {"until tomorrow in the last second", PauseLength::UntilTomorrow, "2025-03-07T23:59:59+08:00",
         "2025-03-08T00:00:00+08:00"},
        {"until tomorrow at midnight itself", PauseLength::UntilTomorrow, "2025-03-08T00:00:00+08:00",
         "2025-03-09T00:00:00+08:00"},
        {"until tomorrow west of UTC", PauseLength::UntilTomorrow, "2025-03-07T22:00:00-05:00",
         "2025-03-08T00:00:00-05:00"},
        {"until tomorrow at the year's end", PauseLength::UntilTomorrow, "2025-12-31T08:00:00Z",
         "2026-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReminderPause p = StartPause(c.length, At(c.now));
        EXPECT_TRUE(p.Since.Equal(At(c.now)));
        EXPECT_TRUE(p.Until.Equal(At(c.until))) << text(p.Until);
        EXPECT_EQ(p.UntilTomorrow, c.length == PauseLength::UntilTomorrow);
    }
}

TEST(ReminderPause, LastsUntilItsEndAndASetBackNeverMakesItLonger) {
    struct Case {
        const char* name;
        PauseLength length;
        const char* since;
        const char* now;
        const char* since2;  // "-" when the pause is over
        const char* until2;
    } cases[] = {
        {"within", PauseLength::Hour1, "2025-03-07T14:00:00+08:00", "2025-03-07T14:59:59+08:00",
         "2025-03-07T14:00:00+08:00", "2025-03-07T15:00:00+08:00"},
        {"at its end", PauseLength::Hour1, "2025-03-07T14:00:00+08:00", "2025-03-07T15:00:00+08:00", "-",
         "-"},
        {"clock set forward past its end", PauseLength::Hours2, "2025-03-07T14:00:00+08:00",
         "2025-03-09T10:00:00+08:00", "-", "-"},
        {"clock set back: the full length from the set-back", PauseLength::Minutes30,
         "2025-03-07T14:00:00+08:00", "2025-03-07T12:10:00+08:00", "2025-03-07T12:10:00+08:00",
         "2025-03-07T12:40:00+08:00"},
        {"until tomorrow, clock set back a day: the midnight after the set-back", PauseLength::UntilTomorrow,
         "2025-03-07T14:00:00+08:00", "2025-03-06T21:00:00+08:00", "2025-03-06T21:00:00+08:00",
         "2025-03-07T00:00:00+08:00"},
        {"until tomorrow, past midnight", PauseLength::UntilTomorrow, "2025-03-07T23:00:00+08:00",
         "2025-03-08T00:00:01+08:00", "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReminderPause p = PauseAt(StartPause(c.length, At(c.since)), At(c.now));
        EXPECT_EQ(text(p.Since), std::string(c.since2) == "-" ? "-" : At(c.since2).Rfc3339());
        EXPECT_EQ(text(p.Until), std::string(c.until2) == "-" ? "-" : At(c.until2).Rfc3339());
        EXPECT_EQ(p.Active(), std::string(c.until2) != "-");
    }
    // A rebased pause is stable: the same clock reading leaves it as it is.
    const ReminderPause back = PauseAt(StartPause(PauseLength::Hour1, At("2025-03-07T14:00:00+08:00")),
                                       At("2025-03-07T13:00:00+08:00"));
    EXPECT_EQ(PauseAt(back, At("2025-03-07T13:00:00+08:00")), back);
    EXPECT_FALSE(PauseAt({}, At("2025-03-07T13:00:00+08:00")).Active());
}

TEST(PauseFile, KeepsAPauseAndForgetsItWhenOver) {
    testing::TempDir dir;
    const ReminderPause p = StartPause(PauseLength::UntilTomorrow, At("2025-03-07T14:00:00+08:00"));
    ASSERT_FALSE(SavePause(dir.path(), p, testing::PlainWriteFile));
    Result<ReminderPause> back = LoadPause(dir.path());
    ASSERT_TRUE(back.ok()) << back.error.Message();
    EXPECT_EQ(back.value, p);

    ASSERT_FALSE(SavePause(dir.path(), {}, testing::PlainWriteFile));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / kPauseFileName));
    back = LoadPause(dir.path());
    EXPECT_TRUE(back.ok());
    EXPECT_FALSE(back.value.Active());
    // Nothing to remove is no failure either.
    EXPECT_FALSE(SavePause(dir.path(), {}, testing::PlainWriteFile));
}

TEST(PauseFile, AFileThisProgramCouldNotHaveWrittenIsNoPause) {
    const char* cases[] = {
        "since = '2025-03-07T14:00:00+08:00'\nuntil = [\n",
        "since = '2025-03-07T14:00:00+08:00'\n",
        "since = '2025-03-07T14:00:00+08:00'\nuntil = 'later'\n",
        "since = '2025-03-07T14:00:00+08:00'\nuntil = '2025-03-07T13:00:00+08:00'\n",
        "since = '2025-03-07T14:00:00+08:00'\nuntil = '2025-03-07T14:00:00+08:00'\n",
        // Longer than any pause: reminders must not stay silent for good.
        "since = '2025-03-07T14:00:00+08:00'\nuntil = '2099-01-01T00:00:00+08:00'\n",
    };
    for (const char* content : cases) {
        SCOPED_TRACE(content);
        Result<ReminderPause> got = DecodePause(content);
        EXPECT_FALSE(got.ok());
        EXPECT_FALSE(got.value.Active());
    }
}

}  // namespace
}  // namespace vantrel::reminder
