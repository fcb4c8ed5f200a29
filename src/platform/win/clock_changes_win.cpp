// The listening window (platform/win/hidden_window.h): one per listener.
#include <windows.h>

#include <utility>

#include "core/log/log.h"
#include "platform/clock_changes.h"
#include "platform/win/hidden_window.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

class ClockWindow final : public ClockChanges {
public:
    explicit ClockWindow(std::function<void()> onSet) : onSet(std::move(onSet)) {}
    ~ClockWindow() override {
        if (window == nullptr) return;
        ForgetHiddenWindowOwner(window);
        if (!DestroyWindow(window))
            log::Write("clock changes: destroying the window: " + Win32ErrorText(GetLastError()));
    }
    ClockWindow(const ClockWindow&) = delete;
    ClockWindow& operator=(const ClockWindow&) = delete;

    int Descriptor() const override { return -1; }
    bool Readable() override { return true; }

    Error Create() {
        // Once per process; later listeners reuse the class.
        static const DWORD classError = RegisterHiddenWindowClass(kClockWindowClass, &ClockWindow::procedure);
        if (classError != ERROR_SUCCESS)
            return Error("clock changes: window class: " + Win32ErrorText(classError));
        window = CreateHiddenWindow(kClockWindowClass, this);
        if (window == nullptr) return Error("clock changes: window: " + Win32ErrorText(GetLastError()));
        return {};
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<ClockWindow*>(HiddenWindowOwner(window, message, lParam));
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
