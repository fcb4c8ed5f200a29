// Windows: whether the user is busy, as the shell and Focus Assist tell it. Both are read
// when asked, never followed: the shell has no change notification for its state, and the
// program asks only while a reminder waits.
//
// The shell's answer is SHQueryUserNotificationState. Focus Assist (do-not-disturb) has no
// documented interface: its active profile is a WNF state that ntdll's NtQueryWnfStateData
// reads, looked up at run time, so a system without it, or one that changed it, reads as
// not busy.
#pragma once

#include <cstdint>
#include <memory>

#include "core/error.h"
#include "core/reminder/busy.h"

namespace vantrel::platform {

// The shell's QUERY_USER_NOTIFICATION_STATE values (shellapi.h), spelt here so the mapping
// below can be tested with any value, known or not.
enum class ShellNotificationState : int {
    NotPresent = 1,            // QUNS_NOT_PRESENT: screen saver, locked, switched away
    Busy = 2,                  // QUNS_BUSY: a full-screen app, or presentation settings
    RunningD3DFullScreen = 3,  // QUNS_RUNNING_D3D_FULL_SCREEN
    PresentationMode = 4,      // QUNS_PRESENTATION_MODE
    AcceptsNotifications = 5,  // QUNS_ACCEPTS_NOTIFICATIONS
    QuietTime = 6,             // QUNS_QUIET_TIME: the first hour after a new sign-in or upgrade
    App = 7,                   // QUNS_APP: a Store app in front
};

// Focus Assist's active profile as the WNF state holds it.
enum class FocusAssistProfile : std::uint32_t {
    Off = 0,
    PriorityOnly = 1,
    AlarmsOnly = 2,
};

// The two reads; the system's reader, or one a test makes up.
class BusyStateReader {
public:
    virtual ~BusyStateReader() = default;
    // SHQueryUserNotificationState's answer, or why there is none.
    [[nodiscard]] virtual Result<ShellNotificationState> NotificationState() const = 0;
    // Focus Assist's active profile, or why it cannot be read.
    [[nodiscard]] virtual Result<FocusAssistProfile> FocusAssist() const = 0;
    // Whether the window in front is one of this program's (its full-screen prompt makes the
    // shell say "busy" too).
    virtual bool OwnWindowInFront() const = 0;
};

// The reader of this system: shell32 and ntdll, read on the calling thread.
std::unique_ptr<BusyStateReader> NewSystemBusyStateReader();

// The busiest reason the reader gives (a full-screen app, then presentation, then
// do-not-disturb); a full-screen window of this program's own is no other work to wait for.
// A read that fails, or a value this program does not know, counts as not
// busy; debug mode logs it.
reminder::BusyReason ReadBusyReason(const BusyStateReader& reader);

}  // namespace vantrel::platform
