// The idle watch on an X server, over a connection of its own ($DISPLAY), never Qt's: its
// alarms' events are read by this watch alone.
//
// With the SYNC extension's IDLETIME counter (every X.Org server) one alarm is set at a time:
// first "the counter reached the threshold", then, once it did, "the counter fell back"
// (input came), then the first again. The connection's socket is watched on the main thread;
// the server writes to it only when an alarm fires, so nothing here wakes while the user types
// nor while nobody does. Without IDLETIME the MIT-SCREEN-SAVER extension's idle time is read
// when the threshold could first be reached, and every second once it was.
#pragma once

#include <memory>

#include "core/error.h"
#include "platform/qt/idle_watch.h"

namespace vantrel::platform {

enum class X11IdleSource {
    Best,             // IDLETIME where the server has it, else MIT-SCREEN-SAVER
    ScreenSaverOnly,  // the fallback, also where IDLETIME exists (for its tests)
};

// Fails where the display cannot be opened or its server has neither source.
Result<std::unique_ptr<IdleWatch>> OpenX11IdleWatch(IdleEvents events,
                                                    X11IdleSource source = X11IdleSource::Best);

}  // namespace vantrel::platform
