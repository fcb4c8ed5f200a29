#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/config/options.h"
#include "test_support.h"

namespace vantrel::config {
namespace {

using vantrel::testing::ScopedEnv;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct TextCase {
    const char* in;
    const char* out;
};

TEST(TextNormalisers, TriggerActionKnowsRestAndFocusAndTogglesOtherwise) {
    const TextCase cases[] = {
        {"rest", "rest"},       {"focus", "focus"},   {"toggle", "toggle"}, {" Rest ", "rest"},
        {"\tFOCUS\n", "focus"}, {"", "toggle"},       {"pause", "toggle"},  {"rest now", "toggle"},
        {"re st", "toggle"},    {"TOGGLE", "toggle"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeTriggerAction(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextNormalisers, HotCornerKeepsTheFourCornersAndTurnsTheRestOff) {
    const TextCase cases[] = {
        {"top_left", "top_left"},
        {"top_right", "top_right"},
        {"bottom_left", "bottom_left"},
        {"bottom_right", "bottom_right"},
        {" Bottom_Right\t", "bottom_right"},
        {"TOP_LEFT", "top_left"},
        {"off", "off"},
        {"", "off"},
        {"top-left", "off"},
        {"topleft", "off"},
        {"centre", "off"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeHotCorner(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextNormalisers, HotCornerModifierFoldsSpellingsOntoFourValues) {
    const TextCase cases[] = {
        {"alt", "alt"},
        {"opt", "alt"},
        {"option", "alt"},
        {" Option ", "alt"},
        {"OPT", "alt"},
        {"cmd", "cmdorctrl"},
        {"ctrl", "cmdorctrl"},
        {"command", "cmdorctrl"},
        {"control", "cmdorctrl"},
        {"cmdorctrl", "cmdorctrl"},
        {"CmdOrCtrl", "cmdorctrl"},
        {"\tControl\r\n", "cmdorctrl"},
        {"shift", "shift"},
        {"SHIFT ", "shift"},
        {"off", "off"},
        {"", "off"},
        {"meta", "off"},
        {"win", "off"},
        {"super", "off"},
        {"alt+shift", "off"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeHotCornerModifier(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextNormalisers, EdgePulseSideIsRightUnlessLeft) {
    const TextCase cases[] = {
        {"left", "left"}, {" LEFT ", "left"}, {"Left\n", "left"}, {"right", "right"},
        {"", "right"},    {"top", "right"},   {"lft", "right"},   {"le ft", "right"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeEdgePulseSide(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextNormalisers, HotkeyShortcutIsTrimmedButKeepsItsCase) {
    EXPECT_EQ(NormalizeHotkeyConfig("  Ctrl+Alt+P \t", " REST "),
              std::make_pair(std::string("Ctrl+Alt+P"), std::string("rest")));
    EXPECT_EQ(NormalizeHotkeyConfig(" \n ", "bogus"), std::make_pair(std::string(), std::string("toggle")));
    EXPECT_EQ(NormalizeHotkeyConfig("cmdorctrl+shift+b", "Focus"),
              std::make_pair(std::string("cmdorctrl+shift+b"), std::string("focus")));
}

TEST(TextNormalisers, GroupedConfigsNormaliseEachPart) {
    EXPECT_EQ(NormalizeHotCornerConfig(" Top_Left", "Focus ", "Command"),
              std::make_tuple(std::string("top_left"), std::string("focus"), std::string("cmdorctrl")));
    EXPECT_EQ(NormalizeHotCornerConfig("middle", "", "win"),
              std::make_tuple(std::string("off"), std::string("toggle"), std::string("off")));

    struct Case {
        bool enabled;
        const char* side;
        std::int64_t offset;
        bool wantEnabled;
        const char* wantSide;
        std::int64_t wantOffset;
    } cases[] = {
        {true, "LEFT ", -10, true, "left", 0},
        {false, "up", 80, false, "right", 80},
        {true, "right", 0, true, "right", 0},
        {false, "left", std::numeric_limits<std::int64_t>::min(), false, "left", 0},
        {true, "", 5000, true, "right", 5000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NormalizeEdgePulseConfig(c.enabled, c.side, c.offset),
                  std::make_tuple(c.wantEnabled, std::string(c.wantSide), c.wantOffset))
            << c.side << ' ' << c.offset;
    }
}

TEST(OptionTables, FocusTargetTableGainsTwoMinutesOnlyWhileDebugIsOn) {
    const std::vector<Duration> plain{10min, 15min, 20min, 25min, 30min, 40min, 50min, 60min, 90min};
    std::vector<Duration> withDebug = plain;
    withDebug.insert(withDebug.begin(), 2min);
    {
        ScopedEnv env("VANTREL_DEBUG", nullptr);
        EXPECT_EQ(FocusTargetOptions(), plain);
    }
    {
        ScopedEnv env("VANTREL_DEBUG", "1");
        EXPECT_EQ(FocusTargetOptions(), withDebug);
        EXPECT_EQ(FocusTargetSliderIndex(30min), 5);
        EXPECT_EQ(FocusTargetSliderIndex(2min), 0);
        EXPECT_EQ(FocusTargetAtSliderIndex(0), std::make_pair(Duration(2min), true));
        EXPECT_EQ(NormalizeFocusTarget(2min + 59s), 2min);
    }
    {
        ScopedEnv env("VANTREL_DEBUG", "0");
        EXPECT_EQ(FocusTargetOptions(), plain);
        EXPECT_EQ(FocusTargetSliderIndex(30min), 4);
        EXPECT_EQ(FocusTargetSliderIndex(2min), 4);
        EXPECT_EQ(FocusTargetAtSliderIndex(0), std::make_pair(Duration(10min), true));
        EXPECT_EQ(NormalizeFocusTarget(2min), 30min);
    }
    EXPECT_EQ(RepeatNotifyOptions(), (std::vector<Duration>{1min, 2min, 5min, 10min, 15min, 20min}));
    EXPECT_EQ(FullscreenUnlockOptions(), (std::vector<Duration>{0ms, 200ms, 500ms, 1s, 1500ms, 2s}));
}

TEST(OptionTables, GranularityDropsTheRemainderAndTakesNegativesAsZero) {
    struct Case {
        Duration a, b;
        bool minutes, millis;
    } cases[] = {
        {30min + 59s, 30min, true, false},
        {30min + 59s + 999ms, 30min, true, false},
        {31min, 30min + 59s + 999ms, false, false},
        {-5min, 0s, true, true},
        {-5min, 59s, true, false},
        {-1ns, 1min, false, false},
        {200ms + 999us, 200ms, true, true},
        {200ms - 1ns, 200ms, true, false},
        {-1ms, 0ms, true, true},
        {-1ms, 999us, true, true},
        {1500ms, 1500ms, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameWholeMinutes(c.a, c.b), c.minutes) << c.a.count() << " vs " << c.b.count();
        EXPECT_EQ(SameWholeMinutes(c.b, c.a), c.minutes) << c.b.count() << " vs " << c.a.count();
        EXPECT_EQ(SameWholeMillis(c.a, c.b), c.millis) << c.a.count() << " vs " << c.b.count();
    }
}

TEST(OptionTables, SliderPositionIsTheMatchingOptionOrTheDefaultEntry) {
    ScopedEnv env("VANTREL_DEBUG", nullptr);
    struct Case {
        double (*index)(Duration);
        Duration d;
        double want;
    } cases[] = {
        {FocusTargetSliderIndex, 10min, 0},
        {FocusTargetSliderIndex, 90min, 8},
        {FocusTargetSliderIndex, 30min + 59s, 4},
        {FocusTargetSliderIndex, 45min, 4},  // out of the table: where 30 min sits
        {FocusTargetSliderIndex, 0s, 4},
        {FocusTargetSliderIndex, -1h, 4},
        {RepeatNotifySliderIndex, 1min, 0},
        {RepeatNotifySliderIndex, 2min + 30s, 1},
        {RepeatNotifySliderIndex, 20min, 5},
        {RepeatNotifySliderIndex, 7min, 3},
        {RepeatNotifySliderIndex, -5min, 3},
        {FullscreenUnlockSliderIndex, 0s, 0},
        {FullscreenUnlockSliderIndex, 200ms + 900us, 1},
        {FullscreenUnlockSliderIndex, 1500ms, 4},
        {FullscreenUnlockSliderIndex, 2s, 5},
        {FullscreenUnlockSliderIndex, 250ms, 1},
        {FullscreenUnlockSliderIndex, -1ms, 0},  // a negative is taken as zero, which is in the table
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.index(c.d), c.want) << c.d.count();
}

TEST(OptionTables, SliderValueRoundsHalvesAwayFromZeroAndClamps) {
    ScopedEnv env("VANTREL_DEBUG", nullptr);
    using At = std::pair<Duration, bool> (*)(double);
    struct Case {
        At at;
        double x;
        Duration want;
    } cases[] = {
        {RepeatNotifyAtSliderIndex, 2.5, 10min},  // position 3, not the even position 2
        {RepeatNotifyAtSliderIndex, 1.5, 5min},       {RepeatNotifyAtSliderIndex, 2.4999, 5min},
        {RepeatNotifyAtSliderIndex, 0.49, 1min},      {RepeatNotifyAtSliderIndex, 0.5, 2min},
        {RepeatNotifyAtSliderIndex, -0.5, 1min},      {RepeatNotifyAtSliderIndex, -1, 1min},
        {RepeatNotifyAtSliderIndex, 4.5, 20min},      {RepeatNotifyAtSliderIndex, 99, 20min},
        {RepeatNotifyAtSliderIndex, kInf, 20min},     {RepeatNotifyAtSliderIndex, -kInf, 1min},
        {FocusTargetAtSliderIndex, 4, 30min},         {FocusTargetAtSliderIndex, 7.5, 90min},
        {FocusTargetAtSliderIndex, 1e300, 90min},     {FullscreenUnlockAtSliderIndex, 0, 0ms},
        {FullscreenUnlockAtSliderIndex, 3.5, 1500ms}, {FullscreenUnlockAtSliderIndex, 5.49, 2s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.at(c.x), std::make_pair(c.want, true)) << c.x;

    // Not a position at all: still one of the options, never a read past the table.
    for (At at :
         {At(RepeatNotifyAtSliderIndex), At(FocusTargetAtSliderIndex), At(FullscreenUnlockAtSliderIndex)}) {
        std::pair<Duration, bool> r = at(kNaN);
        EXPECT_TRUE(r.second);
        EXPECT_LE(r.first, 90min);
        EXPECT_GE(r.first, 0ms);
    }
}

// The snooze select shows the nearest of its entries; on a tie the shorter one.
TEST(OptionTables, SnoozeSelectShowsTheNearestEntry) {
    struct Case {
        Duration stored, shown;
    } cases[] = {
        {1min, 1min}, {30min, 30min}, {2min, 1min},   {4min, 3min},         {4min + 1s, 5min},
        {7min, 5min}, {8min, 10min},  {60min, 30min}, {22min + 30s, 15min}, {23min, 30min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestSnoozeOption(c.stored), c.shown) << c.stored.count();
    }
}

// The idle select: off shows as off, and a kept length never rounds to off.
TEST(OptionTables, IdleAfterSelectShowsOffOrTheNearestLength) {
    struct Case {
        Duration stored, shown;
    } cases[] = {
        {0min, 0min},      {1min, 2min},       {2min, 2min},   {4min, 3min},
        {4min + 1s, 5min}, {7min + 30s, 5min}, {60min, 30min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestIdleAfterOption(c.stored), c.shown) << c.stored.count();
    }
}

TEST(OptionTables, StoredDurationsSnapToTheFirstOptionOfTheSameUnit) {
    ScopedEnv env("VANTREL_DEBUG", nullptr);
    struct Case {
        Duration (*normalise)(Duration);
        Duration in, want;
    } cases[] = {
        {NormalizeFocusTarget, 30min + 59s, 30min},  {NormalizeFocusTarget, 10min, 10min},
        {NormalizeFocusTarget, 90min + 30s, 90min},  {NormalizeFocusTarget, 9min + 59s, 30min},
        {NormalizeFocusTarget, 45min, 30min},        {NormalizeFocusTarget, 0s, 30min},
        {NormalizeFocusTarget, -10min, 30min},       {NormalizeFocusTarget, 2min, 30min},
        {NormalizeRepeatNotify, 5min + 30s, 5min},   {NormalizeRepeatNotify, 20min, 20min},
        {NormalizeRepeatNotify, 7min, 10min},        {NormalizeRepeatNotify, 30s, 10min},
        {NormalizeRepeatNotify, 0s, 10min},          {NormalizeRepeatNotify, -5min, 10min},
        {NormalizeFullscreenUnlock, 1500ms, 1500ms}, {NormalizeFullscreenUnlock, 1500ms + 999us, 1500ms},
        {NormalizeFullscreenUnlock, 250ms, 200ms},   {NormalizeFullscreenUnlock, 0s, 0s},
        {NormalizeFullscreenUnlock, 999us, 0s},      {NormalizeFullscreenUnlock, 3s, 200ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.normalise(c.in), c.want) << c.in.count();
}

}  // namespace
}  // namespace vantrel::config
