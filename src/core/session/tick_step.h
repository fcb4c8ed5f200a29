// The one-second step of the running program, on the main thread: the tracker ticks (its
// report asks for the desk refresh that moves every view on), and a reminder that fell due
// goes to the alerter, unless reminders are paused or the user is busy: it then stays due
// and goes out once when that ends.
// The reminder schedule moves on only once a delivery was accepted, so a declined one is
// tried again at the next tick instead of being lost.
#pragma once

#include <functional>
#include <stop_token>

#include "core/reminder/busy.h"
#include "core/session/session.h"

namespace vantrel::session {

struct TickHooks {
    // Hands a due reminder on; false when it was declined (a cooldown, no alerter yet).
    std::function<bool(bool playSound)> DeliverAuto;
    // The user is away (locked, asleep) or a wake-up is still being recorded; may be empty.
    std::function<bool()> Away;
    // Why the user is busy now; may be empty (never busy). Asked only while a reminder is
    // due, with the hold setting on and reminders not paused.
    std::function<reminder::BusyReason()> Busy;
    // Follow the busy state (true) or stop (false): called when that need changes, so the
    // watch wakes nobody while no reminder waits for it. May be empty.
    std::function<void(bool follow)> FollowBusy;
};

// Whether the busy state must be followed: a reminder is due, the hold setting is on and
// reminders are not paused.
bool BusyWatchNeeded(Session& sess, bool paused);

// Does nothing once `stop` was requested: the program is ending.
void TickStep(Session& sess, Instant t, const std::stop_token& stop, const TickHooks& hooks);

}  // namespace vantrel::session
