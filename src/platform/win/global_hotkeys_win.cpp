#include <windows.h>

#include <atomic>
#include <utility>

#include "core/hotkey/parse_accelerator.h"
#include "core/log/log.h"
#include "platform/win/global_hotkeys.h"
#include "platform/win/hotkey_keys_win.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

// Hotkey ids of an application must stay below 0xC000 (the range above is for shared
// DLLs). One counter for the process, so two services on a thread never share an id; after
// some 49,000 registrations it starts again from the bottom, whose ids were long released.
constexpr unsigned kFirstId = 1;
constexpr unsigned kIdLimit = 0xC000;
std::atomic<unsigned> registrationCount{0};

int newId() {
    return static_cast<int>(kFirstId + registrationCount.fetch_add(1) % (kIdLimit - kFirstId));
}

}  // namespace

GlobalHotkeys::~GlobalHotkeys() {
    UnregisterAll();
}

Error GlobalHotkeys::Register(const std::string& accelerator, std::function<void()> onPress) {
    const Result<hotkey::Accelerator> parsed = hotkey::ParseAccelerator(accelerator);
    if (!parsed.ok()) return parsed.error;
    const Win32Hotkey key = ToWin32Hotkey(parsed.value);
    const int id = newId();
    if (!RegisterHotKey(nullptr, id, key.modifiers, key.virtualKey)) {
        const DWORD code = GetLastError();
        return Error("shortcut " + hotkey::QuoteAccelerator(accelerator) + ": " + Win32ErrorText(code));
    }
    registrations.push_back({id, std::move(onPress)});
    return {};
}

void GlobalHotkeys::UnregisterAll() {
    for (const Registration& r : registrations) {
        if (!UnregisterHotKey(nullptr, r.id)) {
            log::Write("global hotkey " + std::to_string(r.id) +
                       " was not released: " + Win32ErrorText(GetLastError()));
        }
    }
    registrations.clear();
}

bool GlobalHotkeys::HandleMessage(const void* message) {
    const MSG* msg = static_cast<const MSG*>(message);
    // Registered without a window: the presses are thread messages.
    if (msg == nullptr || msg->message != WM_HOTKEY || msg->hwnd != nullptr) return false;
    for (const Registration& r : registrations) {
        if (static_cast<WPARAM>(r.id) != msg->wParam) continue;
        // A copy: onPress may unregister everything, this registration included.
        const std::function<void()> onPress = r.onPress;
        if (onPress) onPress();
        return true;
    }
    return false;
}

}  // namespace vantrel::platform
