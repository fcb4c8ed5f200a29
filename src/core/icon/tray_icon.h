// The live tray icon: how much of the ring the current segment's arc covers.
#pragma once

#include "core/timer/snapshot.h"

namespace vantrel::icon {

// How much of the ring the arc covers, 0 to 1. Break: 1. Focus: elapsed over the target
// (0 when there is no target); from the target on it blinks, 1 on even Unix seconds of
// now and 0 on odd ones. Any other mode: 0. elapsed is now minus the segment's start,
// clamped at 0 by the caller.
double trayProgress(Duration elapsed, Instant now, const timer::Snapshot& s);

}  // namespace vantrel::icon
