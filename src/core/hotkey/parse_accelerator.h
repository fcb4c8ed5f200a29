// Accelerator texts, the form config.toml stores the global hotkey in: modifiers and one
// key joined by "+", as in "CmdOrCtrl+Shift+B", "Super+Alt+Space" or "CmdOrCtrl+-". Each
// desktop's shortcut service turns the parsed value into its own key codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/error.h"
#include "core/hotkey/record_keys.h"

namespace vantrel::hotkey {

struct Accelerator {
    Modifiers modifiers = ModNone;
    Key key = Key::A;

    bool operator==(const Accelerator&) const = default;
};

// Reads an accelerator text. Parts are split on "+", trimmed and compared without regard
// to case; empty parts are skipped, so "CmdOrCtrl+-" is Ctrl with the minus key. Modifiers:
// "CmdOrCtrl", "Ctrl", "Control", "Cmd", "Command"; "Super", "Win", "Meta"; "Alt",
// "Option", "Opt"; "Shift". Keys: a letter, a digit, "F1" to "F12", the names "Enter"
// ("Return"), "Tab", "Space", "Home", "End", "PageUp", "PageDown", "Left", "Right", "Up",
// "Down", "Escape" ("Esc"), "Delete" ("Del"), "Backspace", "Insert", and the characters
// - = , . / ; ' [ ] \ `.
//
// Lenient where the meaning stays plain: parts may come in any order and a modifier named
// twice counts once. A text without a key, with two keys or with a part that is neither a
// modifier nor a key is an error whose message quotes the whole text. A key without
// modifiers is accepted: whether to allow one is the caller's choice.
Result<Accelerator> ParseAccelerator(std::string_view text);

// The text in double quotes, with backslashes and double quotes escaped, for messages that
// name a shortcut: "CmdOrCtrl+\\" for Ctrl with the backslash key.
std::string QuoteAccelerator(std::string_view text);

}  // namespace vantrel::hotkey
