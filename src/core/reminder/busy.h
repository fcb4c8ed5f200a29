// Why the user is busy, as the system tells it: a reminder that falls due then is held until
// the user is free again.
#pragma once

#include <string_view>

namespace vantrel::reminder {

enum class BusyReason {
    None,
    FullScreen,    // a full-screen window has the focus: a game, a video, a shared screen
    Presentation,  // the system's presentation mode
    DoNotDisturb,  // do-not-disturb, quiet hours or Focus Assist
};

// The reason in English, as the diagnostics write it.
constexpr std::string_view BusyReasonName(BusyReason r) {
    switch (r) {
        case BusyReason::FullScreen:
            return "full-screen app";
        case BusyReason::Presentation:
            return "presentation";
        case BusyReason::DoNotDisturb:
            return "do not disturb";
        case BusyReason::None:
            break;
    }
    return "not busy";
}

}  // namespace vantrel::reminder
