// How long the keyboard and mouse have been left alone, as the display server or the system
// tells it: once when the idle time reaches a threshold, and once when input comes again.
// Nothing wakes the program while the user types, nor while nobody does.
//
// X11: the SYNC extension's IDLETIME counter with two alarms, on an X connection of its own
// (the MIT-SCREEN-SAVER query, checked when the threshold could first be reached, where the
// server has no IDLETIME). Windows: GetLastInputInfo, checked when the threshold could first
// be reached and, once it was, every second until input comes. Elsewhere (a Wayland session
// without X) there is no source: MakeIdleWatch says so.
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"
#include "core/time/instant.h"

namespace vantrel::platform {

struct IdleEvents {
    // No input has come for at least the threshold; idleFor is how long ago the last one was.
    std::function<void(Duration idleFor)> Idle;
    // Input came again after Idle; sinceInput is how long ago (zero where it is told at once).
    std::function<void(Duration sinceInput)> Active;
};

// Lives on the main thread; its events run there. Destroying it stops watching.
class IdleWatch {
public:
    virtual ~IdleWatch() = default;
    // Watches for `after` of idle time, then for input, then again, and so on. Zero stops
    // watching. A new threshold starts over: Idle comes when the idle time reaches it, even
    // if the old one was reached already and no input came since.
    virtual void Watch(Duration after) = 0;
};

// The watch of this session, or why there is none: Qt runs on another platform than X11 (a
// Wayland session), the X server tells no idle time, or Windows refuses the first read. The
// caller logs the message and the settings say the feature is unavailable. Call it on the
// main thread, once the QGuiApplication exists.
Result<std::unique_ptr<IdleWatch>> MakeIdleWatch(IdleEvents events);

}  // namespace vantrel::platform
