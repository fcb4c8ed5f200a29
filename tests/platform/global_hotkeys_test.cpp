// Windows' system-wide hotkeys, run under Wine: what RegisterHotKey is given, a combination
// held elsewhere being refused by name, and a press dispatched as WM_HOTKEY to the service's
// window.
#ifdef _WIN32
#include "platform/win/global_hotkeys.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/mod_keys.h"
#include "platform/win/hotkey_keys_win.h"

namespace vantrel::platform {
namespace {

TEST(Win32Hotkey, CarriesTheModifiersWithoutRepeatAndTheUsLayoutKey) {
    struct Case {
        const char* accelerator;
        unsigned modifiers;
        unsigned virtualKey;
    };
    const Case cases[] = {
        {"CmdOrCtrl+Shift+B", MOD_CONTROL | MOD_SHIFT, 'B'},
        {"Super+Alt+Space", MOD_WIN | MOD_ALT, VK_SPACE},
        {"CmdOrCtrl+Super+Shift+Left", MOD_CONTROL | MOD_WIN | MOD_SHIFT, VK_LEFT},
        {"Alt+F5", MOD_ALT, VK_F5},
        {"Alt+F1", MOD_ALT, VK_F1},
        {"Alt+F12", MOD_ALT, VK_F12},
        {"Alt+A", MOD_ALT, 'A'},
        {"Alt+Z", MOD_ALT, 'Z'},
        {"Alt+0", MOD_ALT, '0'},
        {"Alt+9", MOD_ALT, '9'},
        {"Alt+Enter", MOD_ALT, VK_RETURN},
        {"Alt+Tab", MOD_ALT, VK_TAB},
        {"Alt+Home", MOD_ALT, VK_HOME},
        {"Alt+End", MOD_ALT, VK_END},
        {"Alt+PageUp", MOD_ALT, VK_PRIOR},
        {"Alt+PageDown", MOD_ALT, VK_NEXT},
        {"Alt+Right", MOD_ALT, VK_RIGHT},
        {"Alt+Up", MOD_ALT, VK_UP},
        {"Alt+Down", MOD_ALT, VK_DOWN},
        {"CmdOrCtrl+-", MOD_CONTROL, VK_OEM_MINUS},
        {"CmdOrCtrl+=", MOD_CONTROL, VK_OEM_PLUS},
        {"CmdOrCtrl+,", MOD_CONTROL, VK_OEM_COMMA},
        {"CmdOrCtrl+.", MOD_CONTROL, VK_OEM_PERIOD},
        {"CmdOrCtrl+/", MOD_CONTROL, VK_OEM_2},
        {"CmdOrCtrl+;", MOD_CONTROL, VK_OEM_1},
        {"CmdOrCtrl+'", MOD_CONTROL, VK_OEM_7},
        {"CmdOrCtrl+[", MOD_CONTROL, VK_OEM_4},
        {"CmdOrCtrl+]", MOD_CONTROL, VK_OEM_6},
        {"CmdOrCtrl+\\", MOD_CONTROL, VK_OEM_5},
        {"CmdOrCtrl+`", MOD_CONTROL, VK_OEM_3},
        {"CmdOrCtrl+Esc", MOD_CONTROL, VK_ESCAPE},
        {"CmdOrCtrl+Delete", MOD_CONTROL, VK_DELETE},
        {"CmdOrCtrl+Backspace", MOD_CONTROL, VK_BACK},
        {"CmdOrCtrl+Insert", MOD_CONTROL, VK_INSERT},
    };
    for (const Case& c : cases) {
        const Result<hotkey::Accelerator> parsed = hotkey::ParseAccelerator(c.accelerator);
        ASSERT_TRUE(parsed.ok()) << c.accelerator;
        const Win32Hotkey key = ToWin32Hotkey(parsed.value);
        EXPECT_EQ(key.modifiers, c.modifiers | MOD_NOREPEAT) << c.accelerator;
        EXPECT_EQ(key.virtualKey, c.virtualKey) << c.accelerator;
    }
}

// Registers on a thread of its own, as another program would, and holds it until the end.
class OtherThread {
public:
    explicit OtherThread(const std::string& accelerator) {
        thread = std::thread([this, accelerator] {
            GlobalHotkeys hotkeys;
            const Error error = hotkeys.Register(accelerator, [] {});
            {
                std::lock_guard lock(mutex);
                result = error.Message();
                registered = !error;
                done = true;
            }
            changed.notify_all();
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return release; });
        });
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return done; });
    }
    ~OtherThread() {
        {
            std::lock_guard lock(mutex);
            release = true;
        }
        changed.notify_all();
        thread.join();
    }
    bool Registered() const { return registered; }
    const std::string& Message() const { return result; }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false, release = false, registered = false;
    std::string result;
    std::thread thread;
};

// Presses keys as a user would, through the system's input queue.
void press(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT down{};
        down.type = INPUT_KEYBOARD;
        down.ki.wVk = key;
        inputs.push_back(down);
    }
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it) {
        INPUT up{};
        up.type = INPUT_KEYBOARD;
        up.ki.wVk = *it;
        up.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(up);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// Dispatches this thread's queued messages, as Qt's event dispatcher does; the number of
// WM_HOTKEY among them.
int pump() {
    int hotkeyMessages = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_HOTKEY) ++hotkeyMessages;
        DispatchMessageW(&msg);
    }
    return hotkeyMessages;
}

TEST(GlobalHotkeys, APressIsDispatchedToTheServicesWindowAndRunsOnPress) {
    GlobalHotkeys hotkeys;
    int presses = 0;
    ASSERT_FALSE(hotkeys.Register("CmdOrCtrl+Shift+B", [&] { ++presses; }));
    press({VK_CONTROL, VK_SHIFT, 'B'});
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(presses, 1);
}

TEST(GlobalHotkeys, ACombinationHeldElsewhereIsRefusedByNameUntilReleased) {
    {
        OtherThread other("CmdOrCtrl+Shift+B");
        ASSERT_TRUE(other.Registered()) << other.Message();
        GlobalHotkeys hotkeys;
        const Error refused = hotkeys.Register("ctrl+shift+b", [] {});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused.Message().rfind(R"(shortcut "ctrl+shift+b": )", 0), 0u) << refused.Message();
        // The system's words for ERROR_HOTKEY_ALREADY_REGISTERED, not a bare number.
        EXPECT_EQ(refused.Message().find("1409"), std::string::npos) << refused.Message();
        // A different combination is free.
        EXPECT_FALSE(hotkeys.Register("CmdOrCtrl+Alt+B", [] {}));
        EXPECT_EQ(hotkeys.Register("CmdOrCtrl+Foo", [] {}).Message(),
                  R"(shortcut "CmdOrCtrl+Foo": "Foo" is neither a modifier nor a key)");
    }
    // Released when the other thread's service went: this one may have it now.
    GlobalHotkeys hotkeys;
    EXPECT_FALSE(hotkeys.Register("CmdOrCtrl+Shift+B", [] {}));
    hotkeys.UnregisterAll();
    OtherThread after("CmdOrCtrl+Shift+B");
    EXPECT_TRUE(after.Registered()) << after.Message();
}

TEST(GlobalHotkeys, RunsOnlyItsOwnHotkeysAndNoneOnceUnregistered) {
    GlobalHotkeys hotkeys;
    int presses = 0;
    ASSERT_FALSE(hotkeys.Register("Super+Alt+Space", [&] { ++presses; }));
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, GlobalHotkeys::kWindowClass, nullptr);
    ASSERT_NE(window, nullptr);
    // An id this service never gave, at its window and as a thread message.
    ASSERT_TRUE(PostMessageW(window, WM_HOTKEY, 0xBFFF, MAKELPARAM(MOD_WIN | MOD_ALT, VK_SPACE)));
    ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_HOTKEY, 0xBFFE, 0));
    EXPECT_EQ(pump(), 2);
    EXPECT_EQ(presses, 0);
    press({VK_LWIN, VK_MENU, VK_SPACE});
    EXPECT_EQ(pump(), 1);
    EXPECT_EQ(presses, 1);
    // A press still queued when the hotkey goes is dropped, and the system sends no more.
    press({VK_LWIN, VK_MENU, VK_SPACE});
    hotkeys.UnregisterAll();
    pump();
    press({VK_LWIN, VK_MENU, VK_SPACE});
    EXPECT_EQ(pump(), 0);
    EXPECT_EQ(presses, 1);
}

TEST(CurrentModKeys, ReportsCtrlShiftAndAltWhileHeld) {
    using namespace triggers;
    struct Case {
        std::vector<WORD> keys;
        ModKeys mods;
    };
    const Case cases[] = {
        {{VK_SHIFT}, ModShift}, {{VK_CONTROL}, ModCtrl},
        {{VK_MENU}, ModAlt},    {{VK_CONTROL, VK_MENU, VK_SHIFT}, ModCtrl | ModAlt | ModShift},
        {{VK_LWIN}, 0},
    };
    auto send = [](const std::vector<WORD>& keys, DWORD flags) {
        std::vector<INPUT> inputs;
        for (WORD key : keys) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = flags;
            inputs.push_back(input);
        }
        return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentModKeys(), 0);
        ASSERT_EQ(send(c.keys, 0), c.keys.size());
        EXPECT_EQ(CurrentModKeys(), c.mods) << int(c.mods);
        ASSERT_EQ(send(c.keys, KEYEVENTF_KEYUP), c.keys.size());
    }
    EXPECT_EQ(CurrentModKeys(), 0);
}

TEST(CurrentPointer, ReportsWhereThePointerIs) {
    for (POINT p : {POINT{3, 3}, POINT{200, 150}}) {
        ASSERT_TRUE(SetCursorPos(p.x, p.y));
        const std::optional<PointerState> state = CurrentPointer();
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->Position.X, p.x);
        EXPECT_EQ(state->Position.Y, p.y);
        EXPECT_EQ(state->Mods, 0);
        EXPECT_FALSE(state->PrimaryHeld) << "no button is down";
    }
}

}  // namespace
}  // namespace vantrel::platform
#endif
