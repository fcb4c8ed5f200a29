// Windows' system-wide hotkeys (RegisterHotKey). They belong to the thread that registers
// them: each press arrives as a WM_HOTKEY thread message in that thread's queue, which the
// thread's message loop hands to HandleMessage (the application does so from a Qt native
// event filter). Windows only: X11 grabs its keys through Qt's own X connection, so that
// side lives in platform/qt/linux.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/hotkey/shortcut_service.h"

namespace vantrel::platform {

class GlobalHotkeys final : public hotkey::ShortcutService {
public:
    GlobalHotkeys() = default;
    ~GlobalHotkeys() override;
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

    // Registers for the calling thread, without auto-repeat (MOD_NOREPEAT). A combination
    // that another program, or another registration, holds is refused with the system's
    // words. onPress runs inside HandleMessage.
    Error Register(const std::string& accelerator, std::function<void()> onPress) override;
    // Must run on the thread that registered. Failures are logged: a hotkey that cannot be
    // released stays with the system until the process ends.
    void UnregisterAll() override;

    // message is a MSG* taken from the registering thread's queue. True when it was the
    // press of a hotkey registered here (its onPress has then run); false for anything else,
    // which the caller dispatches as usual.
    bool HandleMessage(const void* message);

private:
    struct Registration {
        int id;
        std::function<void()> onPress;
    };
    std::vector<Registration> registrations;
};

}  // namespace vantrel::platform
