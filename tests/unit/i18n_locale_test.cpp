#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/i18n/catalog.h"
#include "core/i18n/locale.h"
#include "core/i18n/option_labels.h"
#include "core/i18n/system_locale.h"
#include "core/i18n/toolkit_locale.h"
#include "test_support.h"

namespace vantrel::i18n {
namespace {

using vantrel::testing::ScopedEnv;

constexpr const char* kUnset = nullptr;

// Clears the three locale variables and any OS source, and puts back the current
// locale afterwards, so each case sees only what it sets up.
class SystemLocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        SetSystemLocaleNameSource(nullptr);
        SetLocale(saved);
    }

    void osReports(std::optional<std::string> name) {
        SetSystemLocaleNameSource([name] { return name; });
    }

    Locale saved = CurrentLocale();
    ScopedEnv lcAll{"LC_ALL", kUnset};
    ScopedEnv lang{"LANG", kUnset};
    ScopedEnv language{"LANGUAGE", kUnset};
};

TEST(ParseLocale, KnowsExactSpellingsAfterTrimmingOnly) {
    struct Case {
        const char* text;
        std::optional<Locale> locale;
    } cases[] = {
        {"en", Locale::EnUS},      {"en_US", Locale::EnUS},       {"en-US", Locale::EnUS},
        {"zh", Locale::ZhCN},      {"zh_CN", Locale::ZhCN},       {"zh-CN", Locale::ZhCN},
        {"zh-Hans", Locale::ZhCN}, {"  zh-Hans\t", Locale::ZhCN}, {"\nen_US \r", Locale::EnUS},
        {"ZH_CN", std::nullopt},   {"zh_cn", std::nullopt},       {"EN", std::nullopt},
        {"zh-hans", std::nullopt}, {"zh_TW", std::nullopt},       {"zh-Hant", std::nullopt},
        {"en_GB", std::nullopt},   {"zh_CN.UTF-8", std::nullopt}, {"z h", std::nullopt},
        {"", std::nullopt},        {"   ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseLocale(c.text), c.locale) << '"' << c.text << '"';
}

// Every place that meets a language by one of its names finds the same language: the
// setting, its select, the system's locale name, the toolkit and the catalogs.
TEST_F(SystemLocaleTest, EveryLanguageIsKnownByEachOfItsNamesEverywhere) {
    std::vector<std::string> labels;
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(std::string(language.ConfigName));
        EXPECT_EQ(LocaleOfConfigName(language.ConfigName), language.Locale);
        EXPECT_EQ(LocaleName(language.Locale), language.ConfigName);
        for (std::string_view spelling : {language.Prefix, language.ConfigName, language.ToolkitTag})
            EXPECT_EQ(ParseLocale(spelling), language.Locale) << spelling;
        EXPECT_EQ(ToolkitLanguageTag(language.Locale), language.ToolkitTag);
        osReports(std::string(language.Prefix) + "-XX");
        EXPECT_EQ(SystemLocale(), language.Locale);

        const std::span<const std::string_view> values = LanguageConfigValues();
        EXPECT_NE(std::find(values.begin(), values.end(), language.ConfigName), values.end());
        ASSERT_TRUE(FindMessage(Locale::EnUS, language.LabelKey).has_value());
        SetLocale(Locale::EnUS);
        labels.push_back(LanguageOptionLabel(language.ConfigName));
        EXPECT_EQ(LanguageFromSelectLabel(labels.back()), std::string(language.ConfigName));
    }
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()).size(), labels.size())
        << "two rows read alike";
    // A setting is a config name exactly, or it follows the system.
    EXPECT_EQ(LocaleOfConfigName(" zh_CN"), std::nullopt);
    EXPECT_EQ(LocaleOfConfigName("zh-CN"), std::nullopt);
    EXPECT_EQ(LocaleOfConfigName(""), std::nullopt);
}

TEST(LocaleName, IsTheSettingTextThatParsesBackToTheSameLocale) {
    EXPECT_EQ(LocaleName(Locale::EnUS), "en_US");
    EXPECT_EQ(LocaleName(Locale::ZhCN), "zh_CN");
    for (Locale l : {Locale::EnUS, Locale::ZhCN})
        EXPECT_EQ(ParseLocale(LocaleName(l)), l);
}

TEST_F(SystemLocaleTest, CurrentLocaleOnlyEverHoldsALocaleWithACatalog) {
    SetLocale(Locale::ZhCN);
    EXPECT_EQ(CurrentLocale(), Locale::ZhCN);
    SetLocale(static_cast<Locale>(7));
    EXPECT_EQ(CurrentLocale(), Locale::EnUS);
}

TEST_F(SystemLocaleTest, TheOperatingSystemDecidesByLanguagePrefixBeforeTheEnvironment) {
    struct Case {
        std::optional<std::string> os;
        const char* lang;
        Locale expected;
    } cases[] = {
        {"zh-CN", kUnset, Locale::ZhCN},
        {"ZH-Hant-TW", kUnset, Locale::ZhCN},
        {"en-GB", "zh_CN.UTF-8", Locale::EnUS},
        {"EN-us", "zh_CN.UTF-8", Locale::EnUS},
        // A name the catalogs do not know hands over to the environment.
        {"fr-FR", "zh_CN.UTF-8", Locale::ZhCN},
        {"fr-FR", kUnset, Locale::EnUS},
        {"de-DE", "de_DE.UTF-8", Locale::EnUS},
        {"", "zh_CN.UTF-8", Locale::ZhCN},
        {std::nullopt, "zh_CN.UTF-8", Locale::ZhCN},
        {std::nullopt, kUnset, Locale::EnUS},
    };
    for (const Case& c : cases) {
        osReports(c.os);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(SystemLocale(), c.expected)
            << c.os.value_or("(none)") << " / " << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(SystemLocaleTest, EnvironmentIsReadInOrderTrimmedAndInAnyCase) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
        Locale expected;
    } cases[] = {
        // The first variable is skipped, the second begins with "en" and beats the third.
        {"C", "en_GB.UTF-8", "zh_CN", Locale::EnUS}, {"  ZH_cn.utf8 ", "en_US.UTF-8", kUnset, Locale::ZhCN},
        {"", "   ", "zh_CN:en_US", Locale::ZhCN},    {"de_DE.UTF-8", "fr_FR.UTF-8", "zh", Locale::ZhCN},
        {"POSIX", kUnset, "EN", Locale::EnUS},       {"de_DE.UTF-8", "fr_FR.UTF-8", "ja_JP", Locale::EnUS},
    };
    osReports(std::nullopt);
    for (const Case& c : cases) {
        ScopedEnv a("LC_ALL", c.lcAll), b("LANG", c.lang), d("LANGUAGE", c.language);
        EXPECT_EQ(SystemLocale(), c.expected) << c.lcAll << " / " << (c.lang ? c.lang : "(unset)");
    }
}

TEST_F(SystemLocaleTest, WithoutAnOperatingSystemSourceTheEnvironmentDecides) {
    SetSystemLocaleNameSource(nullptr);
    ScopedEnv lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(SystemLocale(), Locale::ZhCN);
}

TEST_F(SystemLocaleTest, ResolveTakesAKnownSettingElseFollowsTheSystem) {
    struct Case {
        const char* language;
        const char* os;
        const char* lang;
        Locale expected;
    } cases[] = {
        {"", "zh-CN", kUnset, Locale::ZhCN},
        {"", "fr-FR", "zh_CN.UTF-8", Locale::ZhCN},
        {"", "fr-FR", kUnset, Locale::EnUS},
        {"  zh-Hans ", "en-US", kUnset, Locale::ZhCN},
        {"en_US", "zh-CN", kUnset, Locale::EnUS},
        // Case-sensitive: the upper-case text is unknown and the system decides.
        {"ZH_CN", "en-US", kUnset, Locale::EnUS},
        {"ZH_CN", "zh-CN", kUnset, Locale::ZhCN},
        {"klingon", "zh-CN", kUnset, Locale::ZhCN},
    };
    for (const Case& c : cases) {
        osReports(c.os);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(Resolve(c.language), c.expected) << '"' << c.language << "\" on " << c.os;
    }
}

TEST_F(SystemLocaleTest, ToolkitIsToldBothLanguagesAndTheActiveOneFollowsTheLocale) {
    EXPECT_EQ(kToolkitLanguageTags, (std::array<std::string_view, 2>{"en", "zh-Hans"}));
    SetLocale(Locale::ZhCN);
    EXPECT_EQ(ActiveToolkitLanguageTag(), "zh-Hans");
    SetLocale(Locale::EnUS);
    EXPECT_EQ(ActiveToolkitLanguageTag(), "en");
}

}  // namespace
}  // namespace vantrel::i18n
