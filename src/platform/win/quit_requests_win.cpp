// The listening window (platform/win/hidden_window.h), and the console's control handler,
// which hands its events to that window so that they are handled on its thread as well.
#include <windows.h>

#include <atomic>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/quit_requests.h"
#include "platform/win/hidden_window.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

// A console control event, handed from the system's thread to the window: wParam is the event.
constexpr UINT kConsoleEvent = WM_APP + 1;
// How long the console's handler waits for the day to be kept before it returns: the system
// ends the process when it returns from the close, logoff and shutdown events, and by itself
// 5 s after the close event was sent.
constexpr DWORD kConsoleWaitMs = 4000;

// The listening window, for the console handler; null while nobody listens.
std::atomic<HWND> consoleTarget{nullptr};
// Set once the window has handled a console event. Made once and never closed: a handler
// still waiting when the listener goes must not wait on a closed handle.
HANDLE consoleHandled() {
    static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return event;
}

const char* consoleEventName(DWORD type) {
    switch (type) {
        case CTRL_C_EVENT:
            return "Ctrl+C in the console";
        case CTRL_BREAK_EVENT:
            return "Ctrl+Break in the console";
        case CTRL_CLOSE_EVENT:
            return "the console closing";
        case CTRL_LOGOFF_EVENT:
            return "the end of the session (console)";
        case CTRL_SHUTDOWN_EVENT:
            return "the shutdown (console)";
        default:
            return nullptr;
    }
}

BOOL WINAPI onConsoleEvent(DWORD type) {
    const HWND window = consoleTarget.load();
    if (window == nullptr || consoleEventName(type) == nullptr) return FALSE;
    const HANDLE handled = consoleHandled();
    if (handled != nullptr) ResetEvent(handled);
    if (!PostMessageW(window, kConsoleEvent, type, 0)) return FALSE;
    // After Ctrl+C and Ctrl+Break the process lives on: the quit follows in its loop.
    if (type == CTRL_C_EVENT || type == CTRL_BREAK_EVENT) return TRUE;
    if (handled != nullptr) WaitForSingleObject(handled, kConsoleWaitMs);
    return TRUE;
}

class SessionEndWindow final : public QuitRequests {
public:
    explicit SessionEndWindow(std::function<void(const QuitRequest&)> onRequest)
        : onRequest(std::move(onRequest)) {}
    ~SessionEndWindow() override {
        if (window == nullptr) return;
        if (consoleHandlerSet) {
            consoleTarget.store(nullptr);
            if (!SetConsoleCtrlHandler(onConsoleEvent, FALSE))
                log::Write("quit requests: removing the console handler: " + Win32ErrorText(GetLastError()));
        }
        ForgetHiddenWindowOwner(window);
        if (!DestroyWindow(window))
            log::Write("quit requests: destroying the window: " + Win32ErrorText(GetLastError()));
    }
    SessionEndWindow(const SessionEndWindow&) = delete;
    SessionEndWindow& operator=(const SessionEndWindow&) = delete;

    int Descriptor() const override { return -1; }
    bool Readable() override { return true; }

    Error Create() {
        if (consoleTarget.load() != nullptr) return Error("quit requests: already listened to");
        // Once per process; later listeners reuse the class.
        static const DWORD classError =
            RegisterHiddenWindowClass(kQuitWindowClass, &SessionEndWindow::procedure);
        if (classError != ERROR_SUCCESS)
            return Error("quit requests: window class: " + Win32ErrorText(classError));
        window = CreateHiddenWindow(kQuitWindowClass, this);
        if (window == nullptr) return Error("quit requests: window: " + Win32ErrorText(GetLastError()));
        // Without a console (a GUI program's usual case) there are no console events to hear,
        // but the handler costs nothing and is there should one be attached.
        consoleTarget.store(window);
        consoleHandlerSet = SetConsoleCtrlHandler(onConsoleEvent, TRUE) != FALSE;
        if (!consoleHandlerSet) {
            consoleTarget.store(nullptr);
            log::Write("quit requests: the console's events cannot be heard: " +
                       Win32ErrorText(GetLastError()));
        }
        return {};
    }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<SessionEndWindow*>(HiddenWindowOwner(window, message, lParam));
        if (self != nullptr) {
            switch (message) {
                case WM_QUERYENDSESSION:
                    // Never in the way of the session's end: the day is kept, and the answer is yes.
                    self->onRequest(QuitRequest{QuitRequestKind::SessionEnding, "the session is ending"});
                    return TRUE;
                case WM_ENDSESSION:
                    if (wParam != FALSE) {
                        self->onRequest(QuitRequest{QuitRequestKind::Quit, "the end of the session"});
                    } else if (debug::Enabled()) {
                        log::Write("quit requests: the end of the session was cancelled; running on");
                    }
                    return 0;
                case kConsoleEvent:
                    if (const char* name = consoleEventName(static_cast<DWORD>(wParam)); name != nullptr) {
                        self->onRequest(QuitRequest{QuitRequestKind::Quit, name});
                        if (const HANDLE handled = consoleHandled(); handled != nullptr) SetEvent(handled);
                    }
                    return 0;
                default:
                    break;
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    std::function<void(const QuitRequest&)> onRequest;
    HWND window = nullptr;
    bool consoleHandlerSet = false;
};

}  // namespace

Result<std::unique_ptr<QuitRequests>> ListenForQuitRequests(
    std::function<void(const QuitRequest&)> onRequest) {
    auto listener = std::make_unique<SessionEndWindow>(std::move(onRequest));
    if (Error e = listener->Create()) return {nullptr, std::move(e)};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
