// Qt's key events in the recorder's terms: which modifiers are held and which key it is.
#pragma once

#include <Qt>

#include "core/hotkey/record_keys.h"

namespace vantrel::hotkey {

// Ctrl, the Windows (Meta) key, Alt and Shift; the keypad and group-switch flags are not
// modifiers a user holds, so they are left out.
Modifiers ModifiersOf(Qt::KeyboardModifiers mods);

// The key of a Qt key code. With Shift held Qt names the shifted symbol ("!" for 1, "_"
// for minus, Backtab for Tab); those are taken back to their key as on a US keyboard, so
// that Ctrl+Shift+1 records as a combination of 1 and not as nothing. The keypad's digits
// and symbols are keys of their own, which a hotkey of the main row's keys would not
// answer to, so they are Other; its Enter and navigation keys are the same keys.
Key KeyOf(int qtKey, Qt::KeyboardModifiers mods);

}  // namespace vantrel::hotkey
