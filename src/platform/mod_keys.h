// The modifier keys held now, for the hot corner's "only while a key is held" choice. The
// hot corner's polling thread asks about three times a second: cheap, and safe from any
// thread.
#pragma once

#include <optional>

#include "core/triggers/geometry.h"
#include "core/triggers/mod_keys.h"

namespace vantrel::platform {

// Where the pointer is, in the display server's own pixels (not scaled for high DPI), the
// modifier keys held and whether the primary button is held, read together. The primary
// button is the one the user presses to click (the right one where the buttons are swapped
// for the left hand).
struct PointerState {
    triggers::Point Position;
    triggers::ModKeys Mods = 0;
    bool PrimaryHeld = false;
};

// Read straight from the system, from any thread, without the toolkit's main thread (whose
// every wake-up costs): Windows GetCursorPos with the keys as below; X11 one query on the
// connection below. Nothing where the system does not tell (no X display, a locked desktop).
std::optional<PointerState> CurrentPointer();

// Windows: GetAsyncKeyState of Ctrl, Shift and Alt (VK_CONTROL, VK_SHIFT, VK_MENU), a key
// counting as held while the top bit of its state is set; the primary button likewise
// (VK_LBUTTON, or VK_RBUTTON while SM_SWAPBUTTON says the buttons are swapped).
// Linux: the X server's keyboard state, read on a connection of this function's own
// (Control, Shift, and Mod1 as Alt; logical button 1, after the server's button mapping, as
// the primary button). Without an X display (a Wayland session without
// XWayland) none is held; under XWayland only the keys pressed into its own windows are
// known, so none is held while a Wayland window has the keyboard.
triggers::ModKeys CurrentModKeys();

}  // namespace vantrel::platform
