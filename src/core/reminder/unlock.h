// The unlock delay of the full-screen break prompt: how long its buttons, keys and close
// request stay locked after it appears, and how far the lock has run on a given frame.
#pragma once

#include <cstdint>

#include "core/config/config.h"
#include "core/time/instant.h"

namespace vantrel::session {
class FullscreenSession;
}

namespace vantrel::reminder {

// The configured delay when it is one of the unlock options (compared in whole
// milliseconds, negatives as 0), else 200 ms.
Duration unlockDuration(const config::Config& cfg);
// As above; 200 ms when there is no session to ask.
Duration unlockDuration(const session::FullscreenSession* session);

// What a prompt view remembers between frames: the presentation it is animating and the
// frame time of its first frame for it.
struct UnlockState {
    std::uint64_t Gen = 0;
    Duration Start{};
};

struct UnlockFrame {
    double Progress = 1;  // 0..1; 1 once unlocked
    bool Locked = false;  // while true the view wants another frame at once
    bool operator==(const UnlockFrame&) const = default;
};

// One frame of the unlock animation. gen counts presentations (0: none yet); frameTime
// is a monotonic reading. A presentation newer than state.Gen restarts the animation at
// this frame.
UnlockFrame unlockProgress(std::uint64_t gen, Duration delay, Duration frameTime, UnlockState& state);

// Whether a close request may hide the prompt: the delay has passed on the wall clock
// since the presentation began.
bool unlockPassed(Instant now, Instant unlockStart, Duration delay);

}  // namespace vantrel::reminder
