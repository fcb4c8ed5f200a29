#include <gtest/gtest.h>

#include <optional>

#include "core/debug/debug.h"
#include "test_support.h"

namespace vantrel::debug {
namespace {

using vantrel::testing::ScopedEnv;

TEST(DebugSwitch, AcceptsExactlyFourWordsInAnyCaseAndSpacing) {
    struct Case {
        const char* value;  // nullptr: the variable is unset
        bool enabled;
    } cases[] = {
        {"1", true},    {"on", true},     {"yes", true},    {"true", true}, {" Yes ", true},
        {"TRUE", true}, {"\tOn\n", true}, {nullptr, false}, {"", false},    {" ", false},
        {"0", false},   {"2", false},     {"off", false},   {"no", false},  {"enabled", false},
        {"y", false},   {"true1", false}, {"o n", false},   {"01", false},
    };
    for (const Case& c : cases) {
        ScopedEnv env("VANTREL_DEBUG", c.value);
        EXPECT_EQ(Enabled(), c.enabled) << (c.value ? c.value : "(unset)");
    }
}

TEST(DebugSwitch, FollowsTheEnvironmentOfTheMoment) {
    ScopedEnv off("VANTREL_DEBUG", nullptr);
    EXPECT_FALSE(Enabled());
    {
        ScopedEnv on("VANTREL_DEBUG", "on");
        EXPECT_TRUE(Enabled());
        vantrel::testing::SetEnv("VANTREL_DEBUG", "no");
        EXPECT_FALSE(Enabled());
        vantrel::testing::SetEnv("VANTREL_DEBUG", "yes");
        EXPECT_TRUE(Enabled());
    }
    EXPECT_FALSE(Enabled());
}

TEST(EdgePulseOverride, SetClearAndRatio) {
    ClearEdgePulsePercent();
    EXPECT_EQ(EdgePulsePercent(), -1);
    EXPECT_EQ(EdgePulseRatio(), std::nullopt);

    SetEdgePulsePercent(42);
    EXPECT_EQ(EdgePulsePercent(), 42);
    EXPECT_EQ(EdgePulseRatio(), 0.42);

    SetEdgePulsePercent(0);  // zero is an override, not its absence
    EXPECT_EQ(EdgePulsePercent(), 0);
    EXPECT_EQ(EdgePulseRatio(), 0.0);

    SetEdgePulsePercent(250);
    EXPECT_EQ(EdgePulseRatio(), 2.5);

    SetEdgePulsePercent(-7);  // a negative percentage is stored as 0, so it cannot clear by accident
    EXPECT_EQ(EdgePulsePercent(), 0);
    EXPECT_EQ(EdgePulseRatio(), 0.0);

    ClearEdgePulsePercent();
    EXPECT_EQ(EdgePulsePercent(), -1);
    EXPECT_EQ(EdgePulseRatio(), std::nullopt);
}

}  // namespace
}  // namespace vantrel::debug
