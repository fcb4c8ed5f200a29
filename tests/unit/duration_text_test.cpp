#include <gtest/gtest.h>

#include "core/config/duration_text.h"

namespace vantrel::config {
namespace {

using namespace std::chrono_literals;

TEST(DurationText, WritesTheShortestExactForm) {
    struct Case {
        Duration d;
        const char* text;
    } cases[] = {
        {0ns, "0s"},
        {1ns, "1ns"},
        {1500ns, "1.5\xC2\xB5s"},
        {200ms, "200ms"},
        {1500us, "1.5ms"},
        {1s, "1s"},
        {1500ms, "1.5s"},
        {10min, "10m0s"},
        {30min, "30m0s"},
        {90min, "1h30m0s"},
        {2min + 3250ms, "2m3.25s"},
        {-5min, "-5m0s"},
        {Duration(INT64_MIN), "-2562047h47m16.854775808s"},
        {Duration(INT64_MAX), "2562047h47m16.854775807s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.d), c.text) << c.d.count();
}

TEST(DurationText, ReadsEveryUnitSignAndFraction) {
    struct Case {
        const char* text;
        Duration d;
    } cases[] = {
        {"0", 0ns},
        {"+0", 0ns},
        {"-0", 0ns},
        {"0s", 0ns},
        {"30m", 30min},
        {"90m", 90min},
        {"1h", 1h},
        {"1.5s", 1500ms},
        {"1h15m30.5s", 1h + 15min + 30500ms},
        {"200ms", 200ms},
        {"3us", 3us},
        {"3\xC2\xB5s", 3us},
        {"3\xCE\xBCs", 3us},
        {"7ns", 7ns},
        {"-5m", -5min},
        {"+2m", 2min},
        {".5s", 500ms},
        {"1.s", 1s},
        {"1m1m", 2min},
        {"-9223372036854775808ns", Duration(INT64_MIN)},
        {"9223372036854775807ns", Duration(INT64_MAX)},
    };
    for (const Case& c : cases) {
        auto d = ParseDuration(c.text);
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_EQ(*d, c.d) << c.text;
    }
}

TEST(DurationText, RejectsEverythingElse) {
    for (const char* text : {"",
                             "+",
                             "-",
                             "5",
                             "00",
                             "1",
                             "m",
                             ".s",
                             "1.5",
                             "1 m",
                             " 1m",
                             "1m ",
                             "1d",
                             "1M",
                             "1h-5m",
                             "9223372036854775808ns",
                             "2562048h",
                             "1e3s",
                             "--1s",
                             "\xC2s",
                             "9223372036854775808ns9223372036854775808ns",
                             "2562047h2562047h"}) {
        EXPECT_FALSE(ParseDuration(text).has_value()) << text;
    }
}

TEST(DurationText, RoundTripsWrittenValues) {
    for (Duration d : {Duration(1), Duration(999), Duration(1001), Duration(123456789),
                       Duration(3723000000001), Duration(-42), Duration(INT64_MIN), Duration(INT64_MAX)}) {
        auto back = ParseDuration(FormatDuration(d));
        ASSERT_TRUE(back.has_value()) << FormatDuration(d);
        EXPECT_EQ(*back, d);
    }
}

}  // namespace
}  // namespace vantrel::config
