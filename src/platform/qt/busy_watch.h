// Whether the user is busy (a full-screen window, a presentation, do-not-disturb), as this
// system can tell it. Followed only while a reminder waits for an answer: nothing of this
// wakes the program otherwise.
//
// Linux: the active window's full-screen state (X11 property events), the notification
// server's Inhibited property and GNOME's show-banners setting (through the desktop
// portal's settings). Windows: SHQueryUserNotificationState and Focus Assist, read when asked.
#pragma once

#include <functional>
#include <memory>

#include "core/reminder/busy.h"

namespace vantrel::platform {

// Lives on the main thread; destroying it stops following.
class BusyWatch {
public:
    virtual ~BusyWatch() = default;
    // Starts following the sources; onChange runs on the main thread whenever the answer
    // of Current may have changed (never from inside Follow or Current). Following twice is
    // following once, with the later onChange. Windows tells no changes: there onChange is
    // never called, and the caller asks Current again while it waits.
    virtual void Follow(std::function<void()> onChange) = 0;
    // Stops following: no more onChange, no more wake-ups.
    virtual void Unfollow() = 0;
    // The busiest reason known now; None where nothing can be read (a source that fails
    // counts as not busy). While followed on Linux, what the events last told (right after
    // Follow it waits for the first answers, a quarter of a second at most); otherwise a
    // fresh read, bounded the same way.
    virtual reminder::BusyReason Current() = 0;
};

// The watch of this system; never null (where no source exists it always answers None).
std::unique_ptr<BusyWatch> MakeBusyWatch();

}  // namespace vantrel::platform
