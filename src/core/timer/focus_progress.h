// How far a Focus segment has come toward its target: the one rule behind the tray ring's
// arc, the Edge Pulse strip's liquid, the step schedule's wake-up at the target and the
// tracker's first reminder. Only a Focus segment with a target above zero has progress.
#pragma once

#include <optional>

#include "core/time/instant.h"
#include "core/timer/snapshot.h"

namespace vantrel::timer {

// A Focus segment whose target is above zero: the only kind that moves toward a target.
bool HasFocusTarget(Mode mode, Duration target);

// elapsed over the target, from the exact nanosecond counts (0.5 halfway, 1 at the target,
// above 1 past it); nothing when !HasFocusTarget.
std::optional<double> FocusRatio(Mode mode, Duration target, Duration elapsed);

// Whether elapsed has reached the target (reaching it counts), in whole nanoseconds, so a
// ratio that rounds to 1 a hair early never fires a reminder early; false when
// !HasFocusTarget.
bool FocusTargetReached(Mode mode, Duration target, Duration elapsed);

// The running segment's time at now: now minus its start, never negative.
Duration SegmentElapsed(Instant now, const Snapshot& s);

}  // namespace vantrel::timer
