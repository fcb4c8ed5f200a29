#include "core/hotkey/parse_accelerator.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::hotkey {
namespace {

constexpr std::uint8_t kCtrl = ModCtrl, kShift = ModShift, kAlt = ModAlt, kSuper = ModWin;

TEST(Accelerator, ReadsWhatTheRecorderWritesAndHandWrittenSpellings) {
    struct Case {
        const char* text;
        std::uint8_t modifiers;
        Key key;
    };
    const Case cases[] = {
        // As the recorder writes them.
        {"CmdOrCtrl+Shift+B", kCtrl | kShift, Key::B},
        {"Alt+F5", kAlt, Key::F5},
        {"Super+Alt+Space", kSuper | kAlt, Key::Space},
        {"CmdOrCtrl+Super+Shift+Left", kCtrl | kSuper | kShift, Key::Left},
        {"CmdOrCtrl+Alt+Shift+PageDown", kCtrl | kAlt | kShift, Key::PageDown},
        {"Alt+Shift+0", kAlt | kShift, Key::Digit0},
        {"CmdOrCtrl+9", kCtrl, Key::Digit9},
        {"Super+A", kSuper, Key::A},
        {"Super+Z", kSuper, Key::Z},
        {"Alt+F1", kAlt, Key::F1},
        {"Alt+F10", kAlt, Key::F10},
        {"Alt+F12", kAlt, Key::F12},
        {"CmdOrCtrl+Enter", kCtrl, Key::Enter},
        {"CmdOrCtrl+Tab", kCtrl, Key::Tab},
        {"CmdOrCtrl+Home", kCtrl, Key::Home},
        {"CmdOrCtrl+End", kCtrl, Key::End},
        {"CmdOrCtrl+PageUp", kCtrl, Key::PageUp},
        {"CmdOrCtrl+Right", kCtrl, Key::Right},
        {"CmdOrCtrl+Up", kCtrl, Key::Up},
        {"CmdOrCtrl+Down", kCtrl, Key::Down},
        // The punctuation keys are single characters; "+" only separates.
        {"CmdOrCtrl+-", kCtrl, Key::Minus},
        {"CmdOrCtrl+=", kCtrl, Key::Equals},
        {"CmdOrCtrl+,", kCtrl, Key::Comma},
        {"CmdOrCtrl+.", kCtrl, Key::Period},
        {"CmdOrCtrl+/", kCtrl, Key::Slash},
        {"CmdOrCtrl+;", kCtrl, Key::Semicolon},
        {"CmdOrCtrl+'", kCtrl, Key::Apostrophe},
        {"CmdOrCtrl+[", kCtrl, Key::LeftBracket},
        {"CmdOrCtrl+]", kCtrl, Key::RightBracket},
        {"CmdOrCtrl+\\", kCtrl, Key::Backslash},
        {"CmdOrCtrl+`", kCtrl, Key::Grave},
        // Written by hand: other names, any case, spaces, any order, a modifier twice.
        {"alt+f5", kAlt, Key::F5},
        {"meta+k", kSuper, Key::K},
        {"Win+Option+x", kSuper | kAlt, Key::X},
        {"Control+Opt+Return", kCtrl | kAlt, Key::Enter},
        {"Cmd+Command+SHIFT+b", kCtrl | kShift, Key::B},
        {"  ctrl +  shift + b ", kCtrl | kShift, Key::B},
        {"B+Ctrl", kCtrl, Key::B},
        {"Ctrl++B", kCtrl, Key::B},
        {"Ctrl+Escape", kCtrl, Key::Escape},
        {"Ctrl+esc", kCtrl, Key::Escape},
        {"Ctrl+Delete", kCtrl, Key::Delete},
        {"Ctrl+Del", kCtrl, Key::Delete},
        {"Ctrl+Backspace", kCtrl, Key::Backspace},
        {"Ctrl+Insert", kCtrl, Key::Insert},
        // A key alone parses; the caller decides whether to allow it.
        {"F9", 0, Key::F9},
    };
    for (const Case& c : cases) {
        const Result<Accelerator> parsed = ParseAccelerator(c.text);
        ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error.Message();
        EXPECT_EQ(parsed.value, (Accelerator{c.modifiers, c.key})) << c.text;
    }
}

TEST(Accelerator, RefusesTextsWithoutExactlyOneKnownKeyNamingTheText) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", R"(shortcut "": no key)"},
        {"   ", R"(shortcut "   ": no key)"},
        {"CmdOrCtrl+Shift", R"(shortcut "CmdOrCtrl+Shift": no key)"},
        {"Ctrl++", R"(shortcut "Ctrl++": no key)"},
        {"Ctrl+A+B", R"(shortcut "Ctrl+A+B": two keys, "A" and "B")"},
        {"Ctrl+F5+-", R"(shortcut "Ctrl+F5+-": two keys, "F5" and "-")"},
        {"Hyper+B", R"(shortcut "Hyper+B": "Hyper" is neither a modifier nor a key)"},
        {"Ctrl+AB", R"(shortcut "Ctrl+AB": "AB" is neither a modifier nor a key)"},
        {"Alt+F13", R"(shortcut "Alt+F13": "F13" is neither a modifier nor a key)"},
        {"Alt+F0", R"(shortcut "Alt+F0": "F0" is neither a modifier nor a key)"},
        {"Alt+F01", R"(shortcut "Alt+F01": "F01" is neither a modifier nor a key)"},
        {"Alt+F1x", R"(shortcut "Alt+F1x": "F1x" is neither a modifier nor a key)"},
        {"Ctrl+Plus", R"(shortcut "Ctrl+Plus": "Plus" is neither a modifier nor a key)"},
        {"Ctrl+é", R"(shortcut "Ctrl+é": "é" is neither a modifier nor a key)"},
        // Quotes and backslashes are escaped, so the message stays one quoted name.
        {"Ctrl+\"", R"(shortcut "Ctrl+\"": "\"" is neither a modifier nor a key)"},
        {"Ctrl+\\+A", R"(shortcut "Ctrl+\\+A": two keys, "\\" and "A")"},
    };
    for (const Case& c : cases) {
        const Result<Accelerator> parsed = ParseAccelerator(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error.Message(), c.message);
    }
}

}  // namespace
}  // namespace vantrel::hotkey
