// Hears the wall clock being set: by the user, by a time server stepping it, by the system
// after a wake. What the program planned by that clock (its next step) is then planned
// again at once, instead of when the old plan comes due.
//
// Linux: a timerfd armed for the far future with TFD_TIMER_CANCEL_ON_SET, which the kernel
// cancels, making it readable, whenever the realtime clock is set. The caller watches its
// descriptor in its own event loop and calls Readable when it can be read.
// Windows: a hidden top-level window of our own class gets WM_TIMECHANGE, which is sent to
// top-level windows only; the message loop of the thread that made it dispatches it.
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"

namespace vantrel::platform {

// The listening window's class on Windows; tests find the window by it.
inline constexpr wchar_t kClockWindowClass[] = L"VantrelClockChanges";

// Listening lasts as long as this object. Destroy it on the thread that made it.
class ClockChanges {
public:
    virtual ~ClockChanges() = default;
    // The descriptor to watch for reading (Linux); -1 where messages arrive by themselves.
    virtual int Descriptor() const = 0;
    // The descriptor became readable: tells a change, if there was one, and listens again.
    // False when it cannot listen again (told in the log): stop watching the descriptor,
    // which would otherwise stay readable.
    virtual bool Readable() = 0;
};

// onSet runs on the thread that calls Readable (Linux) or that made the listener
// (Windows); it must not destroy the listener. An error when the system offers no way to
// hear it.
[[nodiscard]] Result<std::unique_ptr<ClockChanges>> ListenForClockChanges(std::function<void()> onSet);

}  // namespace vantrel::platform
