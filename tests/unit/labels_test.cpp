#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/duration_text.h"
#include "core/config/options.h"
#include "core/i18n/locale.h"
#include "core/i18n/mode_labels.h"
#include "core/i18n/option_labels.h"
#include "test_support.h"

namespace vantrel::i18n {
namespace {

using namespace std::chrono_literals;
using vantrel::testing::ScopedEnv;

// Runs in a locale of the test's choosing and puts the previous one back afterwards.
class LabelsTest : public ::testing::Test {
protected:
    void TearDown() override { SetLocale(saved); }
    Locale saved = CurrentLocale();
};

// One kind of text option, with the operations a select needs.
struct TextOption {
    const char* name;
    std::span<const std::string_view> (*values)();
    std::string (*optionLabel)(std::string_view);
    std::vector<std::string> (*selectLabels)();
    std::optional<std::string> (*fromSelectLabel)(std::string_view);
};

const TextOption kTextOptions[] = {
    {"language", LanguageConfigValues, LanguageOptionLabel, LanguageSelectLabels, LanguageFromSelectLabel},
    {"reminder type", BreakReminderStyleValues, BreakReminderStyleOptionLabel, BreakReminderStyleSelectLabels,
     BreakReminderStyleFromSelectLabel},
    {"trigger action", TriggerActionValues, TriggerActionOptionLabel, TriggerActionSelectLabels,
     TriggerActionFromSelectLabel},
    {"hot corner", HotCornerValues, HotCornerOptionLabel, HotCornerSelectLabels, HotCornerFromSelectLabel},
    {"hot-corner modifier", HotCornerModifierValues, HotCornerModifierOptionLabel,
     HotCornerModifierSelectLabels, HotCornerModifierFromSelectLabel},
};

TEST_F(LabelsTest, DurationsShowTheirMinuteRowOrElseTheirDurationText) {
    ScopedEnv normalBuild("VANTREL_DEBUG", nullptr);
    SetLocale(Locale::EnUS);
    struct Case {
        std::string (*name)(Duration);
        Duration d;
        const char* label;
    } cases[] = {
        {FocusTargetDisplayName, 30min + 59s, "30 min (default)"},
        {FocusTargetDisplayName, 45min, "45m0s"},
        {FocusTargetDisplayName, 35min + 20s, "35m20s"},
        {FocusTargetDisplayName, 2min, "2 min (debug)"},
        {FocusTargetDisplayName, 90min, "90 min"},
        {FocusTargetDisplayName, 9min + 59s, "9m59s"},
        {FocusTargetDisplayName, -30s, "-30s"},
        {RepeatNotifyDisplayName, 90s, "Every 1 min"},
        {RepeatNotifyDisplayName, 30s, "30s"},
        {RepeatNotifyDisplayName, 10min, "Every 10 min (default)"},
        {RepeatNotifyDisplayName, 20min + 999ms, "Every 20 min"},
        {RepeatNotifyDisplayName, 30min, "30m0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name(c.d), c.label) << c.d.count();

    SetLocale(Locale::ZhCN);
    EXPECT_EQ(FocusTargetDisplayName(30min), "30 分钟（默认）");
    EXPECT_EQ(RepeatNotifyDisplayName(5min), "每 5 分钟");
    EXPECT_EQ(FocusTargetDisplayName(45min), "45m0s");
}

TEST_F(LabelsTest, EverySliderOptionHasALabelOfItsOwnInBothLocales) {
    ScopedEnv debugBuild("VANTREL_DEBUG", "1");
    struct Table {
        std::vector<Duration> options;
        std::string (*name)(Duration);
    } tables[] = {
        {config::FocusTargetOptions(), FocusTargetDisplayName},
        {config::RepeatNotifyOptions(), RepeatNotifyDisplayName},
        {config::FullscreenUnlockOptions(), FullscreenUnlockDisplayName},
    };
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        SetLocale(locale);
        for (const Table& t : tables) {
            std::set<std::string> seen;
            for (Duration d : t.options) {
                const std::string label = t.name(d);
                EXPECT_NE(label, config::FormatDuration(d)) << "no catalog row for " << label;
                EXPECT_TRUE(seen.insert(label).second) << "two options read " << label;
            }
        }
    }
}

TEST_F(LabelsTest, UnlockDelayShowsTheMatchingOptionElseTheDefault) {
    struct Case {
        Duration d;
        const char* en;
        const char* zh;
    } cases[] = {
        {0ms, "None (immediate)", "无（立即）"},
        {-5ms, "None (immediate)", "无（立即）"},
        {999us, "None (immediate)", "无（立即）"},
        {200ms, "0.2 s", "0.2 秒"},
        {200ms + 999us, "0.2 s", "0.2 秒"},
        {500ms, "0.5 s", "0.5 秒"},
        {1s, "1 s", "1 秒"},
        {1500ms, "1.5 s", "1.5 秒"},
        {2s, "2 s", "2 秒"},
        {300ms, "0.2 s", "0.2 秒"},
        {5s, "0.2 s", "0.2 秒"},
    };
    for (const Case& c : cases) {
        SetLocale(Locale::EnUS);
        EXPECT_EQ(FullscreenUnlockDisplayName(c.d), c.en) << c.d.count();
        SetLocale(Locale::ZhCN);
        EXPECT_EQ(FullscreenUnlockDisplayName(c.d), c.zh) << c.d.count();
    }
}

TEST_F(LabelsTest, TextValuesAreNormalisedBeforeTheyAreLabelled) {
    SetLocale(Locale::EnUS);
    struct Case {
        std::string (*name)(std::string_view);
        const char* value;
        const char* label;
    } cases[] = {
        {BreakReminderStyleDisplayName, "fullscreen", "Full-screen prompt"},
        {BreakReminderStyleDisplayName, " fullscreen", "System notification"},
        {BreakReminderStyleDisplayName, "Fullscreen", "System notification"},
        {BreakReminderStyleDisplayName, "", "System notification"},
        {LanguageOptionLabel, "en_US", "English"},
        {LanguageOptionLabel, "zh_CN", "中文"},
        {LanguageOptionLabel, "", "Follow system"},
        {LanguageOptionLabel, "en", "Follow system"},
        {LanguageOptionLabel, " zh_CN", "Follow system"},
        {TriggerActionDisplayName, " REST ", "Start Break"},
        {TriggerActionDisplayName, "focus", "Start Focus"},
        {TriggerActionDisplayName, "pause", "Toggle Focus / Break"},
        {HotCornerDisplayName, "Top_Left", "Top-left"},
        {HotCornerDisplayName, "bottom_right", "Bottom-right"},
        {HotCornerDisplayName, "middle", "Off"},
        {HotCornerModifierDisplayName, "Option", "Alt"},
        {HotCornerModifierDisplayName, "win", "None"},
        {HotCornerModifierDisplayName, "cmdorctrl", "Ctrl"},
        {HotCornerModifierDisplayName, "Command", "Ctrl"},
        {HotCornerModifierDisplayName, "shift", "Shift (⇧)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name(c.value), c.label) << '"' << c.value << '"';
}

TEST_F(LabelsTest, SelectsListTheirLabelsInTableOrder) {
    SetLocale(Locale::EnUS);
    using L = std::vector<std::string>;
    EXPECT_EQ(LanguageSelectLabels(), (L{"Follow system", "English", "中文"}));
    EXPECT_EQ(BreakReminderStyleSelectLabels(), (L{"System notification", "Full-screen prompt"}));
    EXPECT_EQ(TriggerActionSelectLabels(), (L{"Toggle Focus / Break", "Start Break", "Start Focus"}));
    EXPECT_EQ(HotCornerSelectLabels(), (L{"Off", "Top-left", "Top-right", "Bottom-left", "Bottom-right"}));
    EXPECT_EQ(HotCornerModifierSelectLabels(), (L{"None", "Ctrl", "Shift (⇧)", "Alt"}));
    SetLocale(Locale::ZhCN);
    EXPECT_EQ(LanguageSelectLabels(), (L{"跟随系统", "English", "中文"}));
    EXPECT_EQ(TriggerActionSelectLabels(), (L{"切换专注 / 休息", "开始休息", "开始专注"}));
}

TEST_F(LabelsTest, EveryLabelMapsBackToItsValueInTheLocaleThatMadeIt) {
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        SetLocale(locale);
        for (const TextOption& kind : kTextOptions) {
            const std::vector<std::string> labels = kind.selectLabels();
            ASSERT_EQ(labels.size(), kind.values().size()) << kind.name;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                const std::string value(kind.values()[i]);
                EXPECT_EQ(labels[i], kind.optionLabel(value)) << kind.name << ' ' << value;
                EXPECT_EQ(kind.fromSelectLabel(kind.optionLabel(value)), value)
                    << kind.name << ' ' << value << " in " << LocaleName(locale);
            }
        }
    }
}

TEST_F(LabelsTest, ALabelOfTheOtherLocaleIsNotFound) {
    SetLocale(Locale::EnUS);
    EXPECT_EQ(TriggerActionFromSelectLabel("Start Break"), "rest");
    SetLocale(Locale::ZhCN);
    EXPECT_EQ(TriggerActionFromSelectLabel("Start Break"), std::nullopt);

    // Every label that differs between the locales is unknown in the other one.
    for (const TextOption& kind : kTextOptions) {
        SetLocale(Locale::EnUS);
        const std::vector<std::string> english = kind.selectLabels();
        SetLocale(Locale::ZhCN);
        const std::vector<std::string> chinese = kind.selectLabels();
        for (std::size_t i = 0; i < english.size(); ++i) {
            if (english[i] == chinese[i]) continue;
            SetLocale(Locale::ZhCN);
            EXPECT_EQ(kind.fromSelectLabel(english[i]), std::nullopt) << kind.name << ' ' << english[i];
            SetLocale(Locale::EnUS);
            EXPECT_EQ(kind.fromSelectLabel(chinese[i]), std::nullopt) << kind.name << ' ' << chinese[i];
        }
    }
}

TEST_F(LabelsTest, ReverseLookupIsExactAndSharedLabelsWorkInBothLocales) {
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        SetLocale(locale);
        EXPECT_EQ(LanguageFromSelectLabel("English"), "en_US");
        EXPECT_EQ(LanguageFromSelectLabel("中文"), "zh_CN");
        EXPECT_EQ(HotCornerModifierFromSelectLabel("Ctrl"), "cmdorctrl");
    }
    SetLocale(Locale::EnUS);
    for (const char* near : {"start break", " Start Break", "Start Break ", "Start", ""})
        EXPECT_EQ(TriggerActionFromSelectLabel(near), std::nullopt) << '"' << near << '"';
    EXPECT_EQ(LanguageFromSelectLabel("Follow system"), "");
}

// The tray menu, the settings window and the strip's menu all name the switch this way: a
// mode this version does not know counts as Focus, as the tracker counts it.
TEST_F(LabelsTest, ModeNameAndToggleFollowTheModeInEitherLanguage) {
    struct Case {
        Locale locale;
        timer::Mode mode;
        const char* name;
        const char* toggle;
    } cases[] = {
        {Locale::EnUS, timer::ModeFocus, "Focus", "Start Break"},
        {Locale::EnUS, timer::ModeBreak, "Break", "Start Focus"},
        {Locale::EnUS, timer::Mode(2), "Focus", "Start Break"},
        {Locale::ZhCN, timer::ModeFocus, "专注", "开始休息"},
        {Locale::ZhCN, timer::ModeBreak, "休息", "开始专注"},
    };
    for (const Case& c : cases) {
        SetLocale(c.locale);
        EXPECT_EQ(ModeName(c.mode), c.name) << LocaleName(c.locale) << " mode " << int(c.mode);
        EXPECT_EQ(ToggleLabel(c.mode), c.toggle) << LocaleName(c.locale) << " mode " << int(c.mode);
    }
}

}  // namespace
}  // namespace vantrel::i18n
