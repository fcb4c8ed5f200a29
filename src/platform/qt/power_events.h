// The system's word that the user left the desk or came back: the screen was locked or
// unlocked, the computer went to sleep or woke up. Only the sources; what the program
// does with the events is the inactivity watcher's business.
//
// Linux: logind on the system bus (PrepareForSleep, and this login session's Lock, Unlock
// and LockedHint) and the screensaver services on the session bus (ActiveChanged).
// Windows: session-change and power-broadcast messages to a hidden window of our own.
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"
#include "core/inactivity/power_event.h"

namespace vantrel::platform {

// Listening lasts as long as this object; destroying it (on the main thread) ends it.
class PowerEvents {
public:
    virtual ~PowerEvents() = default;
};

// Starts listening. Call it on the main thread with its event loop running or about to
// run: onEvent is called there, once per event, in the order the system told them. A
// desktop may tell one lock twice (logind's hint and the screensaver both speak): each is
// passed on. Sources that this system does not have are no error, they stay silent (and
// debug mode logs which sources are heard); the error comes only when nothing at all can
// be listened to, such as when neither bus can be reached.
[[nodiscard]] Result<std::unique_ptr<PowerEvents>> WatchPowerEvents(
    std::function<void(inactivity::PowerEvent)> onEvent);

}  // namespace vantrel::platform
