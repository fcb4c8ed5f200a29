// The keys and modifier sets a recorded global hotkey may be made of, and each key's name
// in the accelerator text that config.toml stores.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vantrel::hotkey {

// The modifiers held with a key, as a set of bits; sets compare whole, never by subset.
using Modifiers = std::uint8_t;

inline constexpr Modifiers ModNone = 0;
inline constexpr Modifiers ModCtrl = 1;
inline constexpr Modifiers ModWin = 2;
inline constexpr Modifiers ModAlt = 4;
inline constexpr Modifiers ModShift = 8;

// Every key the recorder tells apart. The record keys come first, in the order a press is
// matched; Escape, Backspace and Delete steer the recorder; Other is any key it ignores
// (the modifiers themselves, media keys...).
enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Tab,
    Minus, Equals, Comma, Period, Slash, Semicolon, Apostrophe, LeftBracket, RightBracket, Backslash,
    Grave,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Home, End, PageUp, PageDown,
    // clang-format on
    Escape,
    Backspace,
    Delete,
    Insert,  // never recorded; a hand-written file may name it
    Other,
};

inline constexpr std::size_t kRecordKeyCount = static_cast<std::size_t>(Key::PageDown) + 1;

// The 70 keys a hotkey may end in, in matching order: A-Z, 0-9, Space, Enter, Tab, the
// eleven punctuation keys, F1-F12, the arrows, Home, End, PageUp, PageDown.
const std::array<Key, kRecordKeyCount>& recordKeys();
bool IsRecordKey(Key key);

// The modifier sets a hotkey may be recorded with, in matching order: each needs Ctrl, Win
// or Alt, so that a plain typing key never becomes a system-wide hotkey.
const std::array<Modifiers, 12>& recordModifierSets();

// The key's name in an accelerator ("B", "7", "F5", "PageUp", "-"); empty for a key that
// is never recorded.
std::string acceleratorKeyName(Key key);

}  // namespace vantrel::hotkey
