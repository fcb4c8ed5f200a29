// The system's global-shortcut facility, as the hotkey trigger uses it. Each desktop
// has its own (see platform/qt/global_shortcuts.h); where there is none, Register says so.
#pragma once

#include <functional>
#include <string>

#include "core/error.h"

namespace vantrel::hotkey {

class ShortcutService {
public:
    virtual ~ShortcutService() = default;
    // Registers one accelerator text ("CmdOrCtrl+Shift+B", "Super+Alt+Space", "Alt+F5",
    // "CmdOrCtrl+-"). onPress runs on the main thread, once per press (held keys do not
    // repeat). A text that cannot be parsed, a shortcut the system refuses or a desktop
    // without global shortcuts gives an error whose message names the shortcut; nothing
    // is then registered for it. Main thread only.
    virtual Error Register(const std::string& accelerator, std::function<void()> onPress) = 0;
    // Removes every shortcut this service registered. Main thread only.
    virtual void UnregisterAll() = 0;
};

}  // namespace vantrel::hotkey
