// Recording the global hotkey: which presses become which accelerator text, which steer
// the recorder, and what the application's hooks hear, in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/hotkey/accelerator.h"
#include "core/hotkey/record_keys.h"
#include "core/hotkey/recorder.h"
#include "test_support.h"

namespace vantrel::hotkey {
namespace {

constexpr Modifiers kCtrlShift = ModCtrl | ModShift;

TEST(RecordKeysTest, SeventyKeysInMatchingOrderWithTheirAcceleratorNames) {
    std::string names;
    for (Key key : recordKeys())
        names += acceleratorKeyName(key) + " ";
    EXPECT_EQ(names,
              "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z "
              "0 1 2 3 4 5 6 7 8 9 Space Enter Tab - = , . / ; ' [ ] \\ ` "
              "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Left Right Up Down Home End PageUp PageDown ");
    EXPECT_EQ(recordKeys().size(), 70u);
    // The steering keys and the rest are never part of a hotkey.
    for (Key key : {Key::Escape, Key::Backspace, Key::Delete, Key::Other}) {
        EXPECT_FALSE(IsRecordKey(key));
        EXPECT_EQ(acceleratorKeyName(key), "");
    }
}

TEST(RecordKeysTest, ModifierSetsEachNeedCtrlWinOrAltInMatchingOrder) {
    const std::vector<Modifiers> want{
        ModCtrl,          ModCtrl | ModShift,          ModCtrl | ModAlt, ModCtrl | ModAlt | ModShift,
        ModWin,           ModWin | ModShift,           ModWin | ModAlt,  ModWin | ModAlt | ModShift,
        ModWin | ModCtrl, ModWin | ModCtrl | ModShift, ModAlt,           ModAlt | ModShift,
    };
    const auto& sets = recordModifierSets();
    EXPECT_EQ(std::vector<Modifiers>(sets.begin(), sets.end()), want);
}

TEST(AcceleratorTest, ModifiersInFixedOrderThenTheKey) {
    struct Case {
        Modifiers mods;
        Key key;
        const char* text;
    };
    const Case cases[] = {
        {kCtrlShift, Key::B, "CmdOrCtrl+Shift+B"},
        {ModAlt, Key::F5, "Alt+F5"},
        {ModWin | ModAlt, Key::Space, "Super+Alt+Space"},
        {ModShift | ModWin | ModCtrl, Key::Left, "CmdOrCtrl+Super+Shift+Left"},
        {ModCtrl, Key::Minus, "CmdOrCtrl+-"},
        {ModShift | ModAlt | ModWin | ModCtrl, Key::Digit0, "CmdOrCtrl+Super+Alt+Shift+0"},
        // Nothing that a plain typing key or Shift alone would make, nothing without a name.
        {ModShift, Key::A, ""},
        {ModNone, Key::A, ""},
        {ModCtrl, Key::Escape, ""},
        {ModCtrl, Key::Other, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatRecordedAccelerator(c.mods, c.key), c.text);
    }
}

// A recorder wired to hooks that write down every call.
class RecorderTest : public ::testing::Test {
protected:
    RecorderTest() {
        recorder.Current = [this] { return stored; };
        recorder.Set = [this](const std::string& s) {
            calls.push_back("Set " + s);
            stored = s;
        };
        recorder.Suspend = [this] { calls.push_back("Suspend"); };
        recorder.Resume = [this] { calls.push_back("Resume"); };
        recorder.Refresh = [this] { calls.push_back("Refresh"); };
    }

    void Begin() {
        recorder.Begin();
        calls.clear();
    }

    Recorder recorder;
    std::string stored = "CmdOrCtrl+Shift+B";
    std::vector<std::string> calls;
};

TEST_F(RecorderTest, PressWhileRecordingStoresAcceptedCombinationsOnly) {
    struct Case {
        const char* name;
        Modifiers held;
        Key key;
        std::vector<std::string> calls;  // what the hooks hear
        bool stillRecording;
    };
    const std::vector<Case> cases{
        {"Ctrl+Shift+B", kCtrlShift, Key::B, {"Set CmdOrCtrl+Shift+B"}, false},
        {"Alt+F5", ModAlt, Key::F5, {"Set Alt+F5"}, false},
        {"Win+Alt+Space", ModWin | ModAlt, Key::Space, {"Set Super+Alt+Space"}, false},
        {"Ctrl+Win+Shift+Left",
         ModCtrl | ModWin | ModShift,
         Key::Left,
         {"Set CmdOrCtrl+Super+Shift+Left"},
         false},
        {"Ctrl+minus", ModCtrl, Key::Minus, {"Set CmdOrCtrl+-"}, false},
        // The window's own close keys are a combination like any other while recording.
        {"Ctrl+W", ModCtrl, Key::W, {"Set CmdOrCtrl+W"}, false},
        {"Escape", ModNone, Key::Escape, {"Resume", "Refresh"}, false},
        // Clearing is a store of nothing: the application re-applies the triggers from it.
        {"Backspace", ModNone, Key::Backspace, {"Set "}, false},
        {"Delete", ModNone, Key::Delete, {"Set "}, false},
        // Taken, but neither recorded nor ending the recording.
        {"Shift+A", ModShift, Key::A, {}, true},
        {"A", ModNone, Key::A, {}, true},
        {"Ctrl+Escape", ModCtrl, Key::Escape, {}, true},
        {"Shift+Delete", ModShift, Key::Delete, {}, true},
        {"Ctrl+Insert", ModCtrl, Key::Other, {}, true},
        {"Ctrl+Win+Alt+K", ModCtrl | ModWin | ModAlt, Key::K, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        EXPECT_TRUE(recorder.Poll(c.held, c.key, false));
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(recorder.Recording(), c.stillRecording);
        recorder.Cancel();
    }
}

TEST_F(RecorderTest, IdleRecorderLeavesEveryKeyToTheWindow) {
    for (Key key : {Key::Escape, Key::Backspace, Key::B}) {
        EXPECT_FALSE(recorder.Poll(key == Key::B ? kCtrlShift : ModNone, key, false));
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(stored, "CmdOrCtrl+Shift+B");
}

TEST_F(RecorderTest, CombinationHeldDownIsStoredOnce) {
    Begin();
    // Repeats of a key already down before recording began are swallowed, Escape's too.
    EXPECT_TRUE(recorder.Poll(ModAlt, Key::F5, true));
    EXPECT_TRUE(recorder.Poll(ModNone, Key::Escape, true));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(recorder.Recording());

    EXPECT_TRUE(recorder.Poll(ModAlt, Key::F5, false));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(recorder.Poll(ModAlt, Key::F5, true));
    EXPECT_EQ(calls, std::vector<std::string>{"Set Alt+F5"});
}

TEST_F(RecorderTest, HooksRunInOrderAndMayBeAbsent) {
    recorder.Begin();
    EXPECT_TRUE(recorder.Recording());
    recorder.Cancel();
    recorder.Cancel();  // not recording any more: nothing
    recorder.Begin();
    recorder.Clear();  // the store re-applies the triggers, so no Resume
    recorder.Clear();  // while idle too: the empty shortcut is stored again
    EXPECT_EQ(calls, (std::vector<std::string>{"Suspend", "Refresh", "Resume", "Refresh", "Suspend",
                                               "Refresh", "Set ", "Set "}));
    EXPECT_EQ(stored, "");

    Recorder bare;
    bare.Set = [this](const std::string& s) { stored = s; };
    bare.Begin();
    EXPECT_TRUE(bare.Poll(kCtrlShift, Key::K, false));
    EXPECT_EQ(stored, "CmdOrCtrl+Shift+K");
    bare.Begin();
    bare.Cancel();
    EXPECT_FALSE(bare.Recording());
}

TEST_F(RecorderTest, ShortcutThatCannotBeStoredIsLogged) {
    testing::LogCapture log;
    recorder.Set = nullptr;
    Begin();
    EXPECT_TRUE(recorder.Poll(ModAlt, Key::K, false));
    EXPECT_FALSE(recorder.Recording());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Alt+K"), std::string::npos) << log.lines[0];
    // The view is redrawn to show the recording has ended.
    EXPECT_EQ(calls, std::vector<std::string>{"Refresh"});
}

}  // namespace
}  // namespace vantrel::hotkey
