// The four things the system tells about the user being away from the desk.
#pragma once

namespace vantrel::inactivity {

enum class PowerEvent { Lock, Unlock, Suspend, Resume };

// Whether the user is away after the event: locked or asleep.
constexpr bool AwayAfter(PowerEvent e) {
    return e == PowerEvent::Lock || e == PowerEvent::Suspend;
}

// The event's name in diagnostics: "lock", "unlock", "suspend", "resume".
constexpr const char* PowerEventName(PowerEvent e) {
    switch (e) {
        case PowerEvent::Lock:
            return "lock";
        case PowerEvent::Unlock:
            return "unlock";
        case PowerEvent::Suspend:
            return "suspend";
        case PowerEvent::Resume:
            return "resume";
    }
    return "?";
}

}  // namespace vantrel::inactivity
