#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/win/busy_state.h"

namespace vantrel::platform {
namespace {

using reminder::BusyReason;

// WNF_SHEL_QUIETHOURS_ACTIVE_PROFILE_CHANGED: the state the shell publishes Focus Assist's
// active profile in, whether the user or an automatic rule chose it.
constexpr std::uint64_t kQuietHoursProfileState = 0x0D83063EA3BF1C75ull;

using NtQueryWnfStateData = LONG(NTAPI*)(const std::uint64_t* stateName, const void* typeId,
                                         const void* explicitScope, ULONG* changeStamp, void* buffer,
                                         ULONG* bufferSize);

std::string hex(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", value);
    return text;
}

class SystemReader final : public BusyStateReader {
public:
    SystemReader() {
        // ntdll is in every process; the function only in Windows 10 and later (and not in
        // every Wine). Resolved once: the module is never unloaded.
        if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll"))
            queryWnf = reinterpret_cast<NtQueryWnfStateData>(
                reinterpret_cast<void (*)()>(GetProcAddress(ntdll, "NtQueryWnfStateData")));
    }

    Result<ShellNotificationState> NotificationState() const override {
        QUERY_USER_NOTIFICATION_STATE state{};
        const HRESULT hr = SHQueryUserNotificationState(&state);
        if (FAILED(hr))
            return {
                {},
                Error("SHQueryUserNotificationState failed (" + hex(static_cast<unsigned long>(hr)) + ")")};
        return {static_cast<ShellNotificationState>(state), {}};
    }

    Result<FocusAssistProfile> FocusAssist() const override {
        if (queryWnf == nullptr) return {{}, Error("ntdll has no NtQueryWnfStateData")};
        // The state is one 32-bit number; room for more, in case a later system adds to it.
        unsigned char data[16] = {};
        ULONG size = sizeof data;
        ULONG stamp = 0;
        const LONG status = queryWnf(&kQuietHoursProfileState, nullptr, nullptr, &stamp, data, &size);
        if (status < 0)
            return {
                {},
                Error("NtQueryWnfStateData failed (status " + hex(static_cast<unsigned long>(status)) + ")")};
        // Never published since the system started: Focus Assist was never turned on.
        if (size == 0) return {FocusAssistProfile::Off, {}};
        if (size < sizeof(std::uint32_t))
            return {{}, Error("Focus Assist's state has " + std::to_string(size) + " bytes, not 4")};
        std::uint32_t profile = 0;
        std::memcpy(&profile, data, sizeof profile);
        return {static_cast<FocusAssistProfile>(profile), {}};
    }

    bool OwnWindowInFront() const override {
        HWND front = GetForegroundWindow();
        DWORD process = 0;
        return front != nullptr && GetWindowThreadProcessId(front, &process) != 0 &&
               process == GetCurrentProcessId();
    }

private:
    NtQueryWnfStateData queryWnf = nullptr;
};

void debugLine(const std::string& line) {
    if (debug::Enabled()) log::Write("busy state: " + line);
}

BusyReason fromShell(const Result<ShellNotificationState>& state) {
    if (!state.ok()) {
        debugLine(state.error.Message() + "; counted as not busy");
        return BusyReason::None;
    }
    switch (state.value) {
        case ShellNotificationState::Busy:
        case ShellNotificationState::RunningD3DFullScreen:
            return BusyReason::FullScreen;
        case ShellNotificationState::PresentationMode:
            return BusyReason::Presentation;
        case ShellNotificationState::QuietTime:
            return BusyReason::DoNotDisturb;
        case ShellNotificationState::NotPresent:
        case ShellNotificationState::AcceptsNotifications:
        case ShellNotificationState::App:
            return BusyReason::None;
    }
    debugLine("the shell's notification state " + std::to_string(static_cast<int>(state.value)) +
              " is not one this program knows; counted as not busy");
    return BusyReason::None;
}

BusyReason fromFocusAssist(const Result<FocusAssistProfile>& profile) {
    if (!profile.ok()) {
        debugLine("Focus Assist: " + profile.error.Message() + "; counted as off");
        return BusyReason::None;
    }
    switch (profile.value) {
        case FocusAssistProfile::PriorityOnly:
        case FocusAssistProfile::AlarmsOnly:
            return BusyReason::DoNotDisturb;
        case FocusAssistProfile::Off:
            return BusyReason::None;
    }
    debugLine("Focus Assist's profile " + std::to_string(static_cast<std::uint32_t>(profile.value)) +
              " is not one this program knows; counted as off");
    return BusyReason::None;
}

}  // namespace

std::unique_ptr<BusyStateReader> NewSystemBusyStateReader() {
    return std::make_unique<SystemReader>();
}

BusyReason ReadBusyReason(const BusyStateReader& reader) {
    BusyReason shell = fromShell(reader.NotificationState());
    if (shell == BusyReason::FullScreen && reader.OwnWindowInFront()) {
        debugLine("the full-screen window in front is this program's own; not counted");
        shell = BusyReason::None;
    }
    // Full screen and presentation say more than do-not-disturb: Focus Assist is not read then.
    if (shell == BusyReason::FullScreen || shell == BusyReason::Presentation) return shell;
    const BusyReason focus = fromFocusAssist(reader.FocusAssist());
    return focus != BusyReason::None ? focus : shell;
}

}  // namespace vantrel::platform
