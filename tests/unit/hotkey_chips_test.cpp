// A stored shortcut as the user sees it on the record control: its chips, their tooltips
// and the control's own tooltip, in both languages and for hand-written texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hotkey/chips.h"
#include "core/i18n/locale.h"

namespace vantrel::hotkey {
namespace {

class HotkeyChipsTest : public ::testing::Test {
protected:
    void SetUp() override { i18n::SetLocale(i18n::Locale::EnUS); }
    void TearDown() override { i18n::SetLocale(saved); }
    i18n::Locale saved = i18n::CurrentLocale();
};

// "Label/Tip" per chip, space-separated.
std::string Chips(std::string_view accelerator) {
    std::string out;
    for (const HotkeyChip& chip : hotkeyDisplayChips(accelerator)) {
        if (!out.empty()) out += " ";
        out += chip.Label + "/" + chip.Tip;
    }
    return out;
}

TEST_F(HotkeyChipsTest, EverySpellingOfAModifierShowsItsChipAndTheLastPartIsTheKey) {
    struct Case {
        const char* accelerator;
        const char* chips;
    };
    const Case cases[] = {
        {"CmdOrCtrl+Shift+B", "Ctrl/Control Shift/Shift B/B"},
        // Hand-written in config.toml: a longer key name keeps its case.
        {"alt+f5", "Alt/Alt f5/f5"},
        {"CmdOrCtrl+Escape", "Ctrl/Control Escape/Escape"},
        {"meta+k", "Win/Windows K/K"},
        {"Super+Alt+Space", "Win/Windows Alt/Alt Space/Space"},
        {"command+option+del", "Ctrl/Control Alt/Alt del/Forward Delete"},
        {"control+opt+win+return", "Ctrl/Control Alt/Alt Win/Windows return/Return"},
        {"  ctrl + +shift+  backspace ", "Ctrl/Control Shift/Shift backspace/Delete"},
        // An unknown part before the key is shown as written, not as a key.
        {"Hyper+x+CmdOrCtrl+-", "Hyper/Hyper x/x Ctrl/Control -/-"},
        {"CmdOrCtrl+", "Ctrl/Control"},
        {"", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accelerator);
        EXPECT_EQ(Chips(c.accelerator), c.chips);
    }
}

TEST_F(HotkeyChipsTest, KeyTooltipsNameTheSpecialKeysInTheCurrentLanguage) {
    struct Case {
        const char* part;
        const char* en;
        const char* zh;
    };
    const Case cases[] = {
        {"Del", "Forward Delete", "向前删除"},
        {"DELETE", "Forward Delete", "向前删除"},
        {"esc", "Escape", "Escape"},
        {"Tab", "Tab", "Tab"},
        {"Enter", "Return", "Return"},
        {"space", "Space", "空格"},
        {"Backspace", "Delete", "删除"},
        {"k", "K", "K"},
        {"f5", "f5", "f5"},
        {"PageUp", "PageUp", "PageUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        i18n::SetLocale(i18n::Locale::EnUS);
        EXPECT_EQ(hotkeyKeyTooltip(c.part), c.en);
        i18n::SetLocale(i18n::Locale::ZhCN);
        EXPECT_EQ(hotkeyKeyTooltip(c.part), c.zh);
    }
    EXPECT_EQ(hotkeyKeyDisplay("k"), "K");
    EXPECT_EQ(hotkeyKeyDisplay("space"), "space");
}

TEST_F(HotkeyChipsTest, RecordButtonTooltipReadsTheShortcutOrWhatToDo) {
    EXPECT_EQ(hotkeyRecordButtonTooltip(false, "CmdOrCtrl+Shift+B"), "Control + Shift + B");
    EXPECT_EQ(hotkeyRecordButtonTooltip(false, ""), "Click to record");
    EXPECT_EQ(hotkeyRecordButtonTooltip(false, " + "), "Click to record");
    EXPECT_EQ(hotkeyRecordButtonTooltip(true, "CmdOrCtrl+Shift+B"), "Press a shortcut…");

    i18n::SetLocale(i18n::Locale::ZhCN);
    EXPECT_EQ(hotkeyRecordButtonTooltip(false, "alt+space"), "Alt + 空格");
    EXPECT_EQ(hotkeyRecordButtonTooltip(false, ""), "点击录制");
    EXPECT_EQ(hotkeyRecordButtonTooltip(true, ""), "请按下快捷键…");
}

}  // namespace
}  // namespace vantrel::hotkey
