// Hands a hotkey press to the main loop instead of running it inside the native event
// filter that caught it, where Qt is in the middle of dispatching: whatever the press
// does (switch modes, show a window, unregister every shortcut) then runs as an ordinary
// step. Presses still queued when the shortcuts are unregistered, or when the service is
// destroyed, are dropped: they belong to registrations that no longer exist.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <cstdint>
#include <functional>
#include <utility>

namespace vantrel::platform {

class PressPoster {
public:
    // Posts onPress to the main loop, to run there unless Forget comes first.
    void Post(const std::function<void()>& onPress) {
        QMetaObject::invokeMethod(
            &context,
            [this, generation = generation, onPress] {
                if (generation == this->generation && onPress) onPress();
            },
            Qt::QueuedConnection);
    }
    // Drops every press posted so far.
    void Forget() { ++generation; }

private:
    QObject context;  // queued steps die with it
    std::uint64_t generation = 0;
};

}  // namespace vantrel::platform
