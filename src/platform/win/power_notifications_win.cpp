// The listening window: one per listener, of a class registered once per process.
#include <windows.h>
#include <wtsapi32.h>

#include <utility>

#include "core/log/log.h"
#include "platform/win/hidden_window.h"
#include "platform/win/power_notifications.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

using inactivity::PowerEvent;

constexpr UINT_PTR kRetryTimer = 1;
constexpr UINT kRetryMs = 10000;

class PowerWindow final : public PowerNotifications {
public:
    explicit PowerWindow(std::function<void(PowerEvent)> onEvent) : onEvent(std::move(onEvent)) {}
    ~PowerWindow() override {
        if (window == nullptr) return;
        if (registered && !WTSUnRegisterSessionNotification(window))
            log::Write("power notifications: unregistering: " + Win32ErrorText(GetLastError()));
        // Messages sent while the window goes are not ours to handle any more.
        ForgetHiddenWindowOwner(window);
        if (!DestroyWindow(window))
            log::Write("power notifications: destroying the window: " + Win32ErrorText(GetLastError()));
    }
    PowerWindow(const PowerWindow&) = delete;
    PowerWindow& operator=(const PowerWindow&) = delete;

    bool HearsLock() const override { return registered; }

    Error Create() {
        // Once per process; later listeners reuse the class.
        static const DWORD classError = RegisterHiddenWindowClass(kPowerWindowClass, &PowerWindow::procedure);
        if (classError != ERROR_SUCCESS)
            return Error("power notifications: window class: " + Win32ErrorText(classError));
        window = CreateHiddenWindow(kPowerWindowClass, this);
        if (window == nullptr) return Error("power notifications: window: " + Win32ErrorText(GetLastError()));
        registerForSession();
        return {};
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<PowerWindow*>(HiddenWindowOwner(window, message, lParam));
        if (self != nullptr) {
            switch (message) {
                case WM_WTSSESSION_CHANGE:
                    self->sessionChanged(wParam);
                    return 0;
                case WM_POWERBROADCAST:
                    self->powerChanged(wParam);
                    return TRUE;
                case WM_TIMER:
                    if (wParam == kRetryTimer) {
                        self->registerForSession();
                        return 0;
                    }
                    break;
                default:
                    break;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void sessionChanged(WPARAM change) {
        if (change == WTS_SESSION_LOCK) onEvent(PowerEvent::Lock);
        if (change == WTS_SESSION_UNLOCK) onEvent(PowerEvent::Unlock);
    }

    void powerChanged(WPARAM change) {
        if (change == PBT_APMSUSPEND) {
            asleep = true;
            onEvent(PowerEvent::Suspend);
            return;
        }
        // Every wake brings the automatic resume; a wake by a person brings the user's
        // resume as well, before or after it. The first of them is the wake, and a resume
        // without a suspend before it (a critical sleep announces none) leaves nothing to
        // undo.
        if ((change == PBT_APMRESUMEAUTOMATIC || change == PBT_APMRESUMESUSPEND) && asleep) {
            asleep = false;
            onEvent(PowerEvent::Resume);
        }
    }

    // Early in a logon the session service may not run yet and the registration fails: it
    // is tried again on a timer until it works, told once when it fails and once when it
    // then works.
    void registerForSession() {
        if (registered) return;
        if (WTSRegisterSessionNotification(window, NOTIFY_FOR_THIS_SESSION)) {
            registered = true;
            if (retrying) {
                KillTimer(window, kRetryTimer);
                log::Write("power notifications: lock and unlock are heard now");
            }
            return;
        }
        const DWORD error = GetLastError();
        if (retrying) return;
        if (SetTimer(window, kRetryTimer, kRetryMs, nullptr) == 0) {
            log::Write("power notifications: lock and unlock cannot be heard: " + Win32ErrorText(error) +
                       " (and no retry: " + Win32ErrorText(GetLastError()) + ")");
            return;
        }
        retrying = true;
        log::Write("power notifications: lock and unlock cannot be heard yet: " + Win32ErrorText(error) +
                   "; retried every 10 s");
    }

    std::function<void(PowerEvent)> onEvent;
    HWND window = nullptr;
    bool registered = false;
    bool retrying = false;
    bool asleep = false;
};

}  // namespace

Result<std::unique_ptr<PowerNotifications>> ListenForPowerNotifications(
    std::function<void(PowerEvent)> onEvent) {
    auto listener = std::make_unique<PowerWindow>(std::move(onEvent));
    if (Error e = listener->Create()) return {nullptr, std::move(e)};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
