#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n/catalog.h"
#include "core/i18n/locale.h"
#include "core/i18n/translate.h"

namespace vantrel::i18n {
namespace {

// Puts back the current locale after a test that switches it.
class CatalogTest : public ::testing::Test {
protected:
    void TearDown() override { SetLocale(saved); }
    Locale saved = CurrentLocale();
};

std::map<std::string, std::string> catalogOf(Locale locale) {
    std::map<std::string, std::string> out;
    for (const Message& m : CatalogMessages(locale))
        out.emplace(m.key, m.text);
    return out;
}

// Each verb as (argument number from 0, verb letter), resolved the printf-with-index way
// and sorted, so a translation may reorder explicitly indexed arguments but not change them.
std::vector<std::pair<int, char>> argumentVerbs(const std::string& message) {
    static const std::regex verb(R"(%(?:\[(\d+)\])?([sdvqg%]))");
    std::vector<std::pair<int, char>> out;
    int next = 0;
    for (auto it = std::sregex_iterator(message.begin(), message.end(), verb); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        if (m[2] == "%") continue;
        const int index = m[1].matched ? std::stoi(m[1]) - 1 : next;
        next = index + 1;
        out.emplace_back(index, m[2].str()[0]);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// True when the UTF-8 text holds a character of the CJK Unified Ideographs block.
bool hasHanCharacter(const std::string& text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if (code >= 0x4E00 && code <= 0x9FFF) return true;
    }
    return false;
}

// The messages that read the same in English and Chinese.
const std::map<std::string, std::string>& sharedMessages() {
    static const std::map<std::string, std::string> shared{
        {"app.name", "Vantrel"},
        {"notify.break.title", "Vantrel"},
        {"settings.language.en", "English"},
        {"settings.language.zh", "中文"},
        {"settings.hotkey.tip.cmd", "Command"},
        {"settings.hotkey.tip.ctrl", "Control"},
        {"settings.hotkey.tip.win", "Windows"},
        {"settings.hotkey.tip.option", "Option"},
        {"settings.hotkey.tip.alt", "Alt"},
        {"settings.hotkey.tip.shift", "Shift"},
        {"settings.hotkey.tip.enter", "Return"},
        {"settings.hotkey.tip.escape", "Escape"},
        {"settings.hotkey.tip.tab", "Tab"},
        {"settings.hot_corner_modifier.cmd", "Command (⌘)"},
        {"settings.hot_corner_modifier.ctrl", "Ctrl"},
        {"settings.hot_corner_modifier.shift", "Shift (⇧)"},
        {"settings.hot_corner_modifier.option", "Option (⌥)"},
        {"settings.hot_corner_modifier.alt", "Alt"},
    };
    return shared;
}

TEST(Catalogs, BothHoldTheSame207DistinctDottedKeys) {
    const std::set<std::string> groups{"app",   "menu",   "help",    "settings", "edge_pulse", "break",
                                       "about", "debug",  "session", "target",   "repeat",     "notify",
                                       "error", "update", "build",   "reminder"};
    static const std::regex dotted(R"([a-z0-9_]+(\.[a-z0-9_]+)+)");
    std::set<std::string> keysOf[2];
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        std::set<std::string>& keys = keysOf[locale == Locale::ZhCN];
        for (const Message& m : CatalogMessages(locale)) {
            const std::string key(m.key);
            EXPECT_TRUE(keys.insert(key).second) << "repeated key " << key;
            EXPECT_TRUE(std::regex_match(key, dotted)) << key;
            EXPECT_TRUE(groups.contains(key.substr(0, key.find('.')))) << key;
            EXPECT_FALSE(m.text.empty()) << key << " in " << LocaleName(locale);
        }
        EXPECT_EQ(keys.size(), 207u) << LocaleName(locale);
    }
    EXPECT_EQ(keysOf[0], keysOf[1]);
}

TEST(Catalogs, EveryTranslationUsesTheEnglishVerbsForTheSameArguments) {
    const auto english = catalogOf(Locale::EnUS);
    const auto chinese = catalogOf(Locale::ZhCN);
    int withVerbs = 0;
    for (const auto& [key, text] : english) {
        ASSERT_TRUE(chinese.contains(key)) << key;
        const auto verbs = argumentVerbs(text);
        EXPECT_EQ(argumentVerbs(chinese.at(key)), verbs) << key << ": " << chinese.at(key);
        withVerbs += !verbs.empty();
    }
    // The comparison means something only if it met the formatted messages.
    EXPECT_GE(withVerbs, 10);
}

TEST(Catalogs, QuotedChineseMessagesAreExact) {
    const std::pair<const char*, const char*> quoted[] = {
        {"settings.fullscreen_unlock.seconds", "%g 秒"},
        {"menu.about", "关于 Vantrel"},
        {"menu.start_rest", "开始休息"},
        {"menu.end_rest", "开始专注"},
        {"session.mode.work", "专注"},
        {"session.mode.rest", "休息"},
        {"error.autostart", "自启动配置失败: %s"},
        {"update.uptodate.msg", "%[1]s %[2]s 已经是最新版本。"},
        {"update.route.stale", "更新源已过时"},
    };
    for (const auto& [key, text] : quoted)
        EXPECT_EQ(FindMessage(Locale::ZhCN, key), text) << key;
}

TEST(Catalogs, SharedMessagesAreIdenticalAndEveryOtherChineseMessageIsChinese) {
    const auto english = catalogOf(Locale::EnUS);
    const auto chinese = catalogOf(Locale::ZhCN);
    for (const auto& [key, expected] : sharedMessages()) {
        ASSERT_TRUE(english.contains(key)) << key;
        EXPECT_EQ(chinese.at(key), english.at(key)) << key;
        EXPECT_EQ(english.at(key), expected) << key;
    }
    for (const auto& [key, text] : chinese) {
        if (sharedMessages().contains(key)) continue;
        EXPECT_TRUE(hasHanCharacter(text)) << key << ": " << text;
        EXPECT_NE(text, english.at(key)) << key;
    }
}

TEST(Catalogs, HistoryTablesHoldTheSameKeysAndNoneOfTheMainCatalogs) {
    static const std::regex dotted(R"(history(\.[a-z0-9_]+)+)");
    std::set<std::string> mainKeys;
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        for (const Message& m : CatalogMessages(locale))
            mainKeys.emplace(m.key);
    }
    std::map<std::string, std::string> tables[2];
    for (Locale locale : {Locale::EnUS, Locale::ZhCN}) {
        std::map<std::string, std::string>& table = tables[locale == Locale::ZhCN];
        for (const Message& m : HistoryMessages(locale)) {
            const std::string key(m.key);
            EXPECT_TRUE(table.emplace(key, m.text).second) << "repeated key " << key;
            EXPECT_TRUE(std::regex_match(key, dotted)) << key;
            EXPECT_FALSE(mainKeys.contains(key)) << "also a main catalog key: " << key;
            EXPECT_FALSE(m.text.empty()) << key << " in " << LocaleName(locale);
            // Found where T looks, in this locale's own language.
            EXPECT_EQ(FindMessage(locale, key), m.text) << key;
        }
    }
    const auto& [english, chinese] = tables;
    ASSERT_FALSE(english.empty());
    for (const auto& [key, text] : english) {
        ASSERT_TRUE(chinese.contains(key)) << "no Chinese message for " << key;
        EXPECT_EQ(argumentVerbs(chinese.at(key)), argumentVerbs(text)) << key;
        EXPECT_TRUE(hasHanCharacter(chinese.at(key))) << key << ": " << chinese.at(key);
    }
    EXPECT_EQ(chinese.size(), english.size());
}

TEST_F(CatalogTest, LookupFollowsTheCurrentLocaleAndFallsBackToTheKey) {
    SetLocale(Locale::EnUS);
    EXPECT_EQ(T("menu.quit"), "Quit");
    EXPECT_EQ(T("app.name"), "Vantrel");
    EXPECT_EQ(T("menu.about"), "About Vantrel");
    EXPECT_EQ(T("no.such.key"), "no.such.key");
    EXPECT_EQ(T(""), "");
    SetLocale(Locale::ZhCN);
    EXPECT_EQ(T("menu.quit"), "退出");
    EXPECT_EQ(T("no.such.key"), "no.such.key");
    EXPECT_EQ(Tf("no.such.%s", "x"), "no.such.x");
}

TEST_F(CatalogTest, FormattedMessagesInBothLocales) {
    SetLocale(Locale::EnUS);
    EXPECT_EQ(Tf("settings.fullscreen_unlock.seconds", 0.2), "0.2 s");
    EXPECT_EQ(Tf("settings.fullscreen_unlock.seconds", 1.0), "1 s");
    EXPECT_EQ(Tf("update.uptodate.msg", "Vantrel", "0.6.5"), "Vantrel 0.6.5 is already the newest version.");
    // The one message with a bare "%" keeps it, whether read with T or Tf.
    EXPECT_EQ(T("debug.edge_pulse_pct"), "Debug strip %");
    EXPECT_EQ(Tf("debug.edge_pulse_pct"), "Debug strip %");

    SetLocale(Locale::ZhCN);
    EXPECT_EQ(Tf("settings.fullscreen_unlock.seconds", 0.2), "0.2 秒");
    EXPECT_EQ(Tf("update.uptodate.msg", "Vantrel", std::string("0.6.5")), "Vantrel 0.6.5 已经是最新版本。");
    EXPECT_EQ(Tf("error.autostart", "access denied"), "自启动配置失败: access denied");
    EXPECT_EQ(Tf("debug.edge_pulse_pct"), "调试进度条 %");
}

}  // namespace
}  // namespace vantrel::i18n
