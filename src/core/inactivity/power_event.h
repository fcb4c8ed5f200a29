// The four things the system tells about the user being away from the desk.
#pragma once

namespace vantrel::inactivity {

enum class PowerEvent { Lock, Unlock, Suspend, Resume };

// Whether the user is away after the event: locked or asleep.
constexpr bool AwayAfter(PowerEvent e) {
    return e == PowerEvent::Lock || e == PowerEvent::Suspend;
}

}  // namespace vantrel::inactivity
