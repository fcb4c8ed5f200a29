// Windows: lock, unlock, suspend and resume as the system tells a window. A hidden
// top-level window of our own class is registered for this session's changes
// (WTSRegisterSessionNotification) and receives the power broadcasts, which reach
// top-level windows only, never message-only ones. Its messages are dispatched by the
// message loop of the thread that made it (the toolkit's, on the main thread).
//
// Linux has no such window: lock and sleep come over D-Bus (platform/qt/power_events.h).
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"
#include "core/inactivity/power_event.h"

namespace vantrel::platform {

// The listening window's class; tests find the window by it.
inline constexpr wchar_t kPowerWindowClass[] = L"VantrelPowerEvents";

// Listening lasts as long as this object. Destroy it on the thread that made it.
class PowerNotifications {
public:
    virtual ~PowerNotifications() = default;
    // False while the system refuses to tell this session's lock and unlock (it does so
    // early in a logon, before its session service runs); the registration is retried
    // every 10 s meanwhile, and suspend and resume arrive regardless.
    virtual bool HearsLock() const = 0;
};

// Makes the window on the calling thread. onEvent runs on that thread as the messages are
// dispatched, and must not destroy the listener. One Resume per wake: the system tells a
// wake twice when a person caused it (the automatic resume, then the one for the user).
// An error when the window cannot be made.
[[nodiscard]] Result<std::unique_ptr<PowerNotifications>> ListenForPowerNotifications(
    std::function<void(inactivity::PowerEvent)> onEvent);

}  // namespace vantrel::platform
