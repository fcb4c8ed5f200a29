// Windows' system-wide hotkeys (RegisterHotKey), the program's one global-shortcut service
// there. They are registered for a message-only window of the service's own, made on the
// thread that first registers: each press arrives as a WM_HOTKEY posted to that window,
// which the thread's message loop (Qt's event dispatcher, on the main thread) dispatches to
// it like any other window message, so no event filter is needed and a press runs as an
// ordinary step of the loop. A press still queued when its hotkey is unregistered finds no
// registration and is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/hotkey/shortcut_service.h"

namespace vantrel::platform {

class GlobalHotkeys final : public hotkey::ShortcutService {
public:
    // The window class of the service's windows; tests find a service's window by it.
    static constexpr const wchar_t* kWindowClass = L"VantrelGlobalHotkeys";

    GlobalHotkeys() = default;
    ~GlobalHotkeys() override;
    GlobalHotkeys(const GlobalHotkeys&) = delete;
    GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

    // Registers without auto-repeat (MOD_NOREPEAT). A combination that another program, or
    // another registration, holds is refused with the system's words. onPress runs on the
    // registering thread, when its message loop dispatches the press.
    Error Register(const std::string& accelerator, std::function<void()> onPress) override;
    // Must run on the thread that registered. Failures are logged: a hotkey that cannot be
    // released stays with the system until the process ends.
    void UnregisterAll() override;

    // Runs the press of the hotkey with this id, if it is still registered here.
    void Pressed(unsigned long long id);

private:
    struct Registration {
        int id;
        std::function<void()> onPress;
    };
    void* window = nullptr;  // HWND, made at the first registration
    std::vector<Registration> registrations;
};

}  // namespace vantrel::platform
