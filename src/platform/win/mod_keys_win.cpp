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

}  // namespace vantrel::platform
