#include <windows.h>

#include "platform/mod_keys.h"

namespace vantrel::platform {

triggers::ModKeys CurrentModKeys() {
    // The low bit only says the key went down since the last call, in any process; the top
    // bit is the state now.
    auto held = [](int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; };
    triggers::ModKeys mods = 0;
    if (held(VK_CONTROL)) mods |= triggers::ModCtrl;
    if (held(VK_SHIFT)) mods |= triggers::ModShift;
    if (held(VK_MENU)) mods |= triggers::ModAlt;
    return mods;
}

std::optional<PointerState> CurrentPointer() {
    POINT p;
    // Fails while another desktop (the secure one of a lock or an elevation prompt) has input.
    if (!GetCursorPos(&p)) return std::nullopt;
    return PointerState{{static_cast<int>(p.x), static_cast<int>(p.y)}, CurrentModKeys()};
}

}  // namespace vantrel::platform
