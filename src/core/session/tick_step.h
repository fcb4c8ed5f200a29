// The one-second step of the running program, on the main thread: the tracker ticks (its
// report asks for the desk refresh that moves every view on), and a reminder that fell due
// goes to the alerter.
// The reminder schedule moves on only once a delivery was accepted, so a declined one is
// tried again at the next tick instead of being lost.
#pragma once

#include <functional>
#include <stop_token>

#include "core/session/session.h"

namespace vantrel::session {

struct TickHooks {
    // Hands a due reminder on; false when it was declined (a cooldown, no alerter yet).
    std::function<bool(bool playSound)> DeliverAuto;
    // The user is away (locked, asleep) or a wake-up is still being recorded; may be empty.
    std::function<bool()> Away;
};

// Does nothing once `stop` was requested: the program is ending.
void TickStep(Session& sess, Instant t, const std::stop_token& stop, const TickHooks& hooks);

}  // namespace vantrel::session
