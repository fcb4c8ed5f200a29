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
    // The key state is that of the physical buttons: the primary one is the right one
    // while the buttons are swapped.
    const int primary = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
    const bool primaryHeld = (GetAsyncKeyState(primary) & 0x8000) != 0;
    return PointerState{{static_cast<int>(p.x), static_cast<int>(p.y)}, CurrentModKeys(), primaryHeld};
}

}  // namespace vantrel::platform
