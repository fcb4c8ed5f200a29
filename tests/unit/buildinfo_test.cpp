// The build time as the About window reads and shows it, and its two build lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/buildinfo/about_lines.h"
#include "core/buildinfo/build_stamp.h"
#include "core/buildinfo/build_time.h"
#include "core/i18n/locale.h"
#include "test_support.h"

namespace vantrel::buildinfo {
namespace {

using vantrel::testing::At;
using vantrel::testing::FakeClock;

// Sets the locale for one test and puts English back afterwards.
struct LocaleGuard {
    explicit LocaleGuard(i18n::Locale locale) { i18n::SetLocale(locale); }
    ~LocaleGuard() { i18n::SetLocale(i18n::Locale::EnUS); }
};

TEST(BuildTime, EveryAcceptedFormNamesTheSameMomentInUtc) {
    const char* forms[] = {
        "2026-11-24T04:19:03Z",          "2026-11-24T07:19:03+03:00",
        "2026-11-23T23:19:03-05:00",  // the day before, locally
        "2026-11-24T04:19:03.75Z",       "2026-11-24 04:19:03 UTC",       "2026-11-24 04:19:03 GMT",
        "  2026-11-24 04:19:03 UTC\n",   "2026-11-24 04:19:03 +0000",     "2026-11-24 07:49:03 +0330",
        "2026-11-24 04:19:03 +0000 UTC", "2026-11-23 20:19:03 -0800 PST",
    };
    const FakeClock clock(At("2030-01-01T00:00:00Z"));
    for (const char* text : forms) {
        const std::optional<Instant> t = parseBuildTime(text);
        ASSERT_TRUE(t.has_value()) << '"' << text << '"';
        EXPECT_EQ(t->UtcNanos() / 1'000'000'000, At("2026-11-24T04:19:03Z").UtcNanos() / 1'000'000'000)
            << text;
        EXPECT_EQ(UTCTimeLabel(text, clock), "2026-11-24 04:19:03 UTC") << '"' << text << '"';
    }
}

TEST(BuildTime, ATextInNoAcceptedFormIsShownAsItStands) {
    const char* texts[] = {
        "2026-11-24 04:19:03",               // no zone
        "2026-11-24 05:19:03 CET",           // a zone name alone: its offset is unknown
        "2026-11-24 04:19:03 utc",           // zone names are upper case
        "2026-11-24T07:19:03+0300",          // RFC 3339 needs the colon
        "2026-11-24 07:19:03 +03:00",        // the spaced form has none
        "2026-11-24 04:19:03 +0000 UTC+1",   // not a zone name
        "2026-11-24 04:19:03.5 UTC",         // two-digit seconds only
        "2026-02-30 04:19:03 UTC",           // no such day
        "2026-11-24 24:00:00 UTC",           // no such hour
        "2026-11-24 04:19:03 UTC and more",  // trailing text
        "24/11/2026 04:19",
        "nightly #418",
    };
    const FakeClock clock(At("2030-01-01T00:00:00Z"));
    for (const char* text : texts) {
        EXPECT_FALSE(parseBuildTime(text).has_value()) << '"' << text << '"';
        EXPECT_EQ(UTCTimeLabel(std::string(" ") + text + "\t", clock), text)
            << "trimmed, otherwise unchanged";
    }
}

TEST(BuildTime, WithoutABuildTimeTheLabelIsTheCurrentTimeInUtc) {
    const FakeClock clock(At("2026-12-01T09:05:07.9+08:00"));
    for (const char* empty : {"", "  \t\n"}) {
        EXPECT_FALSE(parseBuildTime(empty).has_value());
        EXPECT_EQ(UTCTimeLabel(empty, clock), "2026-12-01 01:05:07 UTC");
    }
}

TEST(AboutLines, AReleaseShowsItsVersionAndBuildTimeADevelopmentBuildSaysSo) {
    struct Case {
        const char* buildTime;
        i18n::Locale locale;
        const char* versionLine;
        const char* buildLine;
    };
    const Case cases[] = {
        {"2026-11-24 04:19:03 UTC", i18n::Locale::EnUS, "0.6.5", "Built 2026-11-24 04:19:03 UTC"},
        {"2026-11-24T07:19:03+03:00", i18n::Locale::EnUS, "0.6.5", "Built 2026-11-24 04:19:03 UTC"},
        {"2026-11-24 04:19:03 UTC", i18n::Locale::ZhCN, "0.6.5", "构建于 2026-11-24 04:19:03 UTC"},
        {" nightly #418 ", i18n::Locale::EnUS, "0.6.5", "Built nightly #418"},
        {"", i18n::Locale::EnUS, "0.6.5 · dev build", "Local dev build (no injected build time)"},
        {" \n", i18n::Locale::EnUS, "0.6.5 · dev build", "Local dev build (no injected build time)"},
        {"", i18n::Locale::ZhCN, "0.6.5 · 开发版", "本地开发版（未注入构建时间）"},
    };
    for (const Case& c : cases) {
        LocaleGuard locale(c.locale);
        EXPECT_EQ(AboutVersionLine("0.6.5", c.buildTime), c.versionLine) << '"' << c.buildTime << '"';
        EXPECT_EQ(AboutBuildLine(c.buildTime), c.buildLine) << '"' << c.buildTime << '"';
    }
}

TEST(AboutLines, TheCompiledInVersionIsTheProgramsAndTheLinesFollowTheCompiledInBuildTime) {
    EXPECT_EQ(Version(), "0.6.5");
    EXPECT_EQ(AboutVersionLine(), AboutVersionLine(Version(), BuildTime()));
    EXPECT_EQ(AboutBuildLine(), AboutBuildLine(BuildTime()));
}

}  // namespace
}  // namespace vantrel::buildinfo
