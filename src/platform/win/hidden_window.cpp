#include "platform/win/hidden_window.h"

namespace vantrel::platform {

DWORD RegisterHiddenWindowClass(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = procedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = className;
    if (RegisterClassExW(&c) != 0) return ERROR_SUCCESS;
    const DWORD e = GetLastError();
    return e == ERROR_CLASS_ALREADY_EXISTS ? ERROR_SUCCESS : e;
}

HWND CreateHiddenWindow(const wchar_t* className, void* owner) {
    // No parent (not HWND_MESSAGE) and never shown.
    return CreateWindowExW(WS_EX_TOOLWINDOW, className, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), owner);
}

void* HiddenWindowOwner(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    return reinterpret_cast<void*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void ForgetHiddenWindowOwner(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

}  // namespace vantrel::platform
