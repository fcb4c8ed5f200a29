// Windows: a named mutex marks the running copy and a named auto-reset event carries the
// show request, both in the logon session's "Local\" namespace, so another user's session
// runs its own copy. The system closes both when the process ends, however it ends.
#include <windows.h>

#include <memory>
#include <mutex>

#include "platform/single_instance.h"
#include "platform/win/utf16.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

constexpr DWORD kWaitSliceMs = 500;
// MB_ICONINFORMATION | MB_SETFOREGROUND | MB_TOPMOST: the box is not hidden behind the
// window the user started the program from.
constexpr UINT kMessageBoxStyle = 0x00050040;

// The event created by TryRunLock, for the watcher; null when this process holds no lock.
struct ShowEvent {
    std::mutex mutex;
    HANDLE handle = nullptr;
};

ShowEvent& showEvent() {
    static ShowEvent e;
    return e;
}

Error win32Error(const std::string& what, DWORD code) {
    return Error(what + ": " + Win32ErrorText(code));
}

// Invalid UTF-8 is an error rather than a text with replacement marks.
Result<std::wstring> wide(std::string_view utf8) {
    std::optional<std::wstring> out = Utf8ToUtf16(utf8);
    if (!out) return {{}, Error("text is not valid UTF-8")};
    return {std::move(*out), {}};
}

Result<std::wstring> mutexName(std::string_view appId) {
    return wide("Local\\" + std::string(appId));
}

Result<std::wstring> eventName(std::string_view appId) {
    return wide("Local\\" + std::string(appId) + ".show");
}

// The handles the release function closes. Only release closes them: a release function
// dropped without a call keeps the lock until the process ends.
struct HeldLock {
    std::mutex mutex;
    HANDLE mutexHandle = nullptr;
    HANDLE eventHandle = nullptr;

    void release() {
        std::lock_guard guard(mutex);
        if (mutexHandle == nullptr) return;
        {
            std::lock_guard g(showEvent().mutex);
            if (showEvent().handle == eventHandle) showEvent().handle = nullptr;
        }
        CloseHandle(eventHandle);
        CloseHandle(mutexHandle);
        mutexHandle = eventHandle = nullptr;
    }
};

}  // namespace

Result<std::function<void()>> TryRunLock(std::string_view appId) {
    Result<std::wstring> name = mutexName(appId);
    if (!name.ok()) return {{}, Error("instance mutex: " + name.error.Message())};
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.value.c_str());
    const DWORD mutexError = GetLastError();
    if (mutexError == ERROR_ALREADY_EXISTS) {
        if (mutex != nullptr) CloseHandle(mutex);
        return {{}, ErrAlreadyRunning()};
    }
    if (mutex == nullptr) return {{}, win32Error("instance mutex", mutexError)};

    Result<std::wstring> event = eventName(appId);
    if (!event.ok()) {
        CloseHandle(mutex);
        return {{}, Error("show event: " + event.error.Message())};
    }
    // Auto-reset, not signalled. An event that already exists (held open by a copy that is
    // just ending) is used as it is.
    HANDLE show = CreateEventW(nullptr, FALSE, FALSE, event.value.c_str());
    if (show == nullptr) {
        const Error e = win32Error("show event", GetLastError());
        CloseHandle(mutex);
        return {{}, e};
    }

    auto held = std::make_shared<HeldLock>();
    held->mutexHandle = mutex;
    held->eventHandle = show;
    {
        std::lock_guard guard(showEvent().mutex);
        showEvent().handle = show;
    }
    return {[held] { held->release(); }, {}};
}

bool SignalShowPanel(std::string_view appId) {
    Result<std::wstring> name = eventName(appId);
    if (!name.ok()) return false;
    HANDLE show = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.value.c_str());
    if (show == nullptr) return false;
    const bool set = SetEvent(show) != 0;
    CloseHandle(show);
    return set;
}

Error WatchShowPanel(std::stop_token stop, const std::function<void()>& callback) {
    if (!callback) return {};
    // A handle of its own: the release function may close the original while this waits.
    HANDLE show = nullptr;
    {
        std::lock_guard guard(showEvent().mutex);
        if (showEvent().handle == nullptr)
            return Error("show-panel watch: this process holds no instance lock");
        if (!DuplicateHandle(GetCurrentProcess(), showEvent().handle, GetCurrentProcess(), &show,
                             SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, 0))
            return win32Error("show-panel watch", GetLastError());
    }
    Error result;
    while (!stop.stop_requested()) {
        const DWORD waited = WaitForSingleObject(show, kWaitSliceMs);
        if (waited == WAIT_OBJECT_0) {
            callback();  // the wait has reset the event: requests from now on count again
        } else if (waited == WAIT_FAILED) {
            result = win32Error("show-panel watch", GetLastError());
            break;
        } else if (waited != WAIT_TIMEOUT) {
            result = Error("show-panel watch: unexpected wait result " + std::to_string(waited));
            break;
        }
    }
    CloseHandle(show);
    return result;
}

bool NotifyAlreadyRunning(std::string_view caption, std::string_view text) {
    Result<std::wstring> wideCaption = wide(caption);
    Result<std::wstring> wideText = wide(text);
    if (!wideCaption.ok() || !wideText.ok()) return false;
    return MessageBoxW(nullptr, wideText.value.c_str(), wideCaption.value.c_str(), kMessageBoxStyle) != 0;
}

}  // namespace vantrel::platform
