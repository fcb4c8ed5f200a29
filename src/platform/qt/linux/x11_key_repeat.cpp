#include "platform/qt/linux/x11_key_repeat.h"

namespace vantrel::platform {

// A release that never arrives (another client took the keyboard while the key was held)
// costs one press: that press is taken for a repeat, and its own release clears the key.
bool X11KeyRepeat::Press(std::uint8_t keycode, std::uint32_t time) {
    KeyState& key = keys[keycode];
    // Server times are milliseconds; a real release and a new press never share one.
    const bool repeat = key.down || (key.released && key.releasedAt == time);
    key.down = true;
    return !repeat;
}

void X11KeyRepeat::Release(std::uint8_t keycode, std::uint32_t time) {
    keys[keycode] = {false, true, time};
}

void X11KeyRepeat::Clear() {
    keys = {};
}

}  // namespace vantrel::platform
