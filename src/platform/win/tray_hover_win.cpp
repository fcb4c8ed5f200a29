// Subclassed with the common controls' SetWindowSubclass, which keeps a chain of
// subclasses in order, so removing ours never cuts out one added after it.
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string_view>
#include <utility>

#include "platform/win/tray_hover.h"
#include "platform/win/win32_error.h"

#ifndef NIN_POPUPOPEN
#define NIN_POPUPOPEN (WM_USER + 6)
#endif

namespace vantrel::platform {
namespace {

constexpr UINT_PTR kSubclassId = 0x56544831;  // "VTH1"

bool isTrayMessageWindow(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return length > 0 &&
           std::wstring_view(name, length).find(L"TrayIconMessageWindowClass") != std::wstring_view::npos;
}

BOOL CALLBACK takeTrayMessageWindow(HWND window, LPARAM found) {
    if (!isTrayMessageWindow(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The toolkit's tray message window, made by this (the main) thread: a hidden top-level
// window whose class name holds that text (Qt may prefix it with its name and version), or
// a message-only one.
HWND findTrayMessageWindow() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &takeTrayMessageWindow, reinterpret_cast<LPARAM>(&found));
    if (found != nullptr) return found;
    const DWORD thread = GetCurrentThreadId();
    HWND window = nullptr;
    while ((window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr) {
        if (GetWindowThreadProcessId(window, nullptr) == thread && isTrayMessageWindow(window)) return window;
    }
    return nullptr;
}

class HoverListener final : public TrayHover {
public:
    HoverListener(HWND window, std::function<void()> onHover) : window(window), onHover(std::move(onHover)) {}
    ~HoverListener() override {
        if (attached && IsWindow(window))
            RemoveWindowSubclass(window, &HoverListener::procedure, kSubclassId);
    }
    HoverListener(const HoverListener&) = delete;
    HoverListener& operator=(const HoverListener&) = delete;

    Error Attach() {
        if (!SetWindowSubclass(window, &HoverListener::procedure, kSubclassId,
                               reinterpret_cast<DWORD_PTR>(this)))
            return Error("tray hover: subclassing the tray icon's window failed");
        attached = true;
        return {};
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data) {
        // The icon's callback message is one the toolkit chose in the application range; with
        // NOTIFYICON_VERSION_4 the event is in the low word of lParam (the whole of it before).
        if (message >= WM_APP && message < 0xC000) {
            const UINT event = LOWORD(lParam);
            if (event == WM_MOUSEMOVE || event == NIN_POPUPOPEN)
                reinterpret_cast<HoverListener*>(data)->onHover();
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND window;
    std::function<void()> onHover;
    bool attached = false;
};

}  // namespace

Result<std::unique_ptr<TrayHover>> ListenForTrayHover(std::function<void()> onHover) {
    HWND window = findTrayMessageWindow();
    if (window == nullptr)
        return {nullptr, Error("tray hover: the tray icon's message window was not found")};
    auto listener = std::make_unique<HoverListener>(window, std::move(onHover));
    if (Error e = listener->Attach()) return {nullptr, e};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
