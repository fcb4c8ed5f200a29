// Accelerator texts, the form config.toml stores the global hotkey in: modifiers and one
// key joined by "+", as in "CmdOrCtrl+Shift+B", "Super+Alt+Space" or "CmdOrCtrl+-". Each
// desktop's shortcut service turns the parsed value into its own key codes.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/error.h"

namespace vantrel::hotkey {

// The keys a hotkey can end in: what the recorder writes, plus the few that a hand-written
// file may name (Escape, Delete, Backspace, Insert).
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Enter, Tab, Space, Home, End, PageUp, PageDown, Left, Right, Up, Down,
    Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash, Grave,
    Escape, Delete, Backspace, Insert,
    // clang-format on
};

// A set of these is an accelerator's modifiers. "CmdOrCtrl" is Ctrl wherever this program
// runs; Super is the Windows key.
enum Modifier : std::uint8_t {
    ModifierCtrl = 1,
    ModifierShift = 2,
    ModifierAlt = 4,
    ModifierSuper = 8,
};

struct Accelerator {
    std::uint8_t modifiers = 0;  // Modifier bits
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
