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
// DLLs). One counter for the process, so two services never share an id; after some
// 49,000 registrations it starts again from the bottom, whose ids were long released.
constexpr unsigned kFirstId = 1;
constexpr unsigned kIdLimit = 0xC000;
std::atomic<unsigned> registrationCount{0};

int newId() {
    return static_cast<int>(kFirstId + registrationCount.fetch_add(1) % (kIdLimit - kFirstId));
}

LRESULT CALLBACK hotkeyWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HOTKEY) {
        if (auto* self = reinterpret_cast<GlobalHotkeys*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            self->Pressed(static_cast<unsigned long long>(wParam));
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

Result<HWND> makeWindow(GlobalHotkeys* owner) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = hotkeyWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = GlobalHotkeys::kWindowClass;
    // Registered once per process; a second service finds it there.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return {nullptr, Error("the hotkeys' window class: " + Win32ErrorText(GetLastError()))};
    HWND hwnd = CreateWindowExW(0, GlobalHotkeys::kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                instance, nullptr);
    if (hwnd == nullptr) return {nullptr, Error("the hotkeys' window: " + Win32ErrorText(GetLastError()))};
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return {hwnd, {}};
}

}  // namespace

GlobalHotkeys::~GlobalHotkeys() {
    UnregisterAll();
    if (window != nullptr) {
        HWND hwnd = static_cast<HWND>(window);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (!DestroyWindow(hwnd))
            log::Write("the hotkeys' window was not destroyed: " + Win32ErrorText(GetLastError()));
    }
}

Error GlobalHotkeys::Register(const std::string& accelerator, std::function<void()> onPress) {
    const Result<hotkey::Accelerator> parsed = hotkey::ParseAccelerator(accelerator);
    if (!parsed.ok()) return parsed.error;
    if (window == nullptr) {
        Result<HWND> made = makeWindow(this);
        if (!made.ok())
            return Error("shortcut " + hotkey::QuoteAccelerator(accelerator) + ": " + made.error.Message());
        window = made.value;
    }
    const Win32Hotkey key = ToWin32Hotkey(parsed.value);
    const int id = newId();
    if (!RegisterHotKey(static_cast<HWND>(window), id, key.modifiers, key.virtualKey)) {
        const DWORD code = GetLastError();
        return Error("shortcut " + hotkey::QuoteAccelerator(accelerator) + ": " + Win32ErrorText(code));
    }
    registrations.push_back({id, std::move(onPress)});
    return {};
}

void GlobalHotkeys::UnregisterAll() {
    for (const Registration& r : registrations) {
        if (!UnregisterHotKey(static_cast<HWND>(window), r.id)) {
            log::Write("global hotkey " + std::to_string(r.id) +
                       " was not released: " + Win32ErrorText(GetLastError()));
        }
    }
    registrations.clear();
}

void GlobalHotkeys::Pressed(unsigned long long id) {
    for (const Registration& r : registrations) {
        if (static_cast<unsigned long long>(r.id) != id) continue;
        // A copy: onPress may unregister everything, this registration included.
        const std::function<void()> onPress = r.onPress;
        if (onPress) onPress();
        return;
    }
}

}  // namespace vantrel::platform
