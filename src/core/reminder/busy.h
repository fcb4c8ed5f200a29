// Why the user is busy, as the system tells it: a reminder that falls due then is held until
// the user is free again.
#pragma once

namespace vantrel::reminder {

enum class BusyReason {
    None,
    FullScreen,    // a full-screen window has the focus: a game, a video, a shared screen
    Presentation,  // the system's presentation mode
    DoNotDisturb,  // do-not-disturb, quiet hours or Focus Assist
};

}  // namespace vantrel::reminder
