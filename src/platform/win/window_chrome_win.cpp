#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/window_chrome.h"

namespace vantrel::platform {

namespace {

// Attributes of DwmSetWindowAttribute that only Windows 11 knows; named here because
// older SDK headers (MinGW's among them) lack them.
constexpr DWORD kWindowCornerPreference = 33;  // DWMWA_WINDOW_CORNER_PREFERENCE
constexpr DWORD kDoNotRound = 1;               // DWMWCP_DONOTROUND
constexpr DWORD kBorderColor = 34;             // DWMWA_BORDER_COLOR
constexpr DWORD kColorNone = 0xFFFFFFFE;       // DWMWA_COLOR_NONE

using SetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// dwmapi is looked up on first use, from the system directory only, so that a DLL of that
// name beside the program can never be loaded in its place.
SetWindowAttribute setWindowAttribute() {
    static const SetWindowAttribute fn = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dwm == nullptr) return SetWindowAttribute{};
        return reinterpret_cast<SetWindowAttribute>(GetProcAddress(dwm, "DwmSetWindowAttribute"));
    }();
    return fn;
}

std::string hresultText(HRESULT hr) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(hr));
    return hex;
}

}  // namespace

Error ClearPanelChrome(std::uintptr_t nativeHandle) {
    if (nativeHandle == 0) return Error("window chrome: no window");
    const SetWindowAttribute set = setWindowAttribute();
    if (set == nullptr) return Error("window chrome: DwmSetWindowAttribute is unavailable");
    HWND hwnd = reinterpret_cast<HWND>(nativeHandle);
    const DWORD corners = kDoNotRound;
    const DWORD border = kColorNone;
    const HRESULT cornersResult = set(hwnd, kWindowCornerPreference, &corners, sizeof corners);
    const HRESULT borderResult = set(hwnd, kBorderColor, &border, sizeof border);
    if (FAILED(cornersResult) || FAILED(borderResult)) {
        return Error("window chrome: corner preference " + hresultText(cornersResult) + ", border colour " +
                     hresultText(borderResult));
    }
    return Error();
}

}  // namespace vantrel::platform
