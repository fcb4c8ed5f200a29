// The keyboard as the X server maps it now: which keycodes produce a keysym, and which
// modifier bit a key such as Num_Lock or Super_L sets. Read afresh for each registration,
// so a layout changed since the last one is followed.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "core/error.h"

namespace vantrel::platform {

class X11Keymap {
public:
    // Two round trips to the server; an error when it does not answer.
    static Result<X11Keymap> Read(xcb_connection_t* connection);

    // The keycodes whose unshifted symbol is keysym; when none, those that give it in any
    // other column (shifted, or another group). Empty when no key gives it.
    std::vector<xcb_keycode_t> KeycodesOf(xcb_keysym_t keysym) const;
    // The modifier bit (XCB_MOD_MASK_*) that a key giving keysym sets; 0 when none does.
    std::uint16_t ModifierMaskOf(xcb_keysym_t keysym) const;

private:
    struct Found {
        std::vector<xcb_keycode_t> unshifted;  // the keysym in the first column
        std::vector<xcb_keycode_t> other;
    };
    Found find(xcb_keysym_t keysym) const;

    xcb_keycode_t firstKeycode = 0;
    int keysymsPerKeycode = 0;
    std::vector<xcb_keysym_t> keysyms;            // keysymsPerKeycode per keycode from firstKeycode
    std::vector<xcb_keycode_t> modifierKeycodes;  // keycodesPerModifier per modifier, Shift to Mod5
    int keycodesPerModifier = 0;
};

}  // namespace vantrel::platform
