// The listening window: one per listener, of a class registered once per process.
#include <windows.h>

#include <utility>

#include "core/log/log.h"
#include "platform/clock_changes.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

class ClockWindow final : public ClockChanges {
public:
    explicit ClockWindow(std::function<void()> onSet) : onSet(std::move(onSet)) {}
    ~ClockWindow() override {
        if (window == nullptr) return;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        if (!DestroyWindow(window))
            log::Write("clock changes: destroying the window: " + Win32ErrorText(GetLastError()));
    }
    ClockWindow(const ClockWindow&) = delete;
    ClockWindow& operator=(const ClockWindow&) = delete;

    int Descriptor() const override { return -1; }
    bool Readable() override { return true; }

    Error Create() {
        const DWORD classError = registerClass();
        if (classError != ERROR_SUCCESS)
            return Error("clock changes: window class: " + Win32ErrorText(classError));
        // Top-level (no parent, not HWND_MESSAGE) and never shown: WM_TIMECHANGE is
        // broadcast to top-level windows only.
        window = CreateWindowExW(WS_EX_TOOLWINDOW, kClockWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), this);
        if (window == nullptr) return Error("clock changes: window: " + Win32ErrorText(GetLastError()));
        return {};
    }

private:
    static DWORD registerClass() {
        static const DWORD error = [] {
            WNDCLASSEXW c{};
            c.cbSize = sizeof c;
            c.lpfnWndProc = &ClockWindow::procedure;
            c.hInstance = GetModuleHandleW(nullptr);
            c.lpszClassName = kClockWindowClass;
            if (RegisterClassExW(&c) != 0) return DWORD{ERROR_SUCCESS};
            const DWORD e = GetLastError();
            return e == ERROR_CLASS_ALREADY_EXISTS ? DWORD{ERROR_SUCCESS} : e;
        }();
        return error;
    }

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<ClockWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == WM_TIMECHANGE) {
            if (self->onSet) self->onSet();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::function<void()> onSet;
    HWND window = nullptr;
};

}  // namespace

Result<std::unique_ptr<ClockChanges>> ListenForClockChanges(std::function<void()> onSet) {
    auto listener = std::make_unique<ClockWindow>(std::move(onSet));
    if (Error e = listener->Create()) return {nullptr, std::move(e)};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
