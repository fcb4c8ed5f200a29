// The live tray icon: the ring for the current segment, from the tracker's snapshot.
#pragma once

#include <cstdint>
#include <vector>

#include "core/timer/snapshot.h"

namespace vantrel::icon {

// How much of the ring the arc covers, 0 to 1. Break: 1. Focus: elapsed over the target
// (0 when there is no target); from the target on it blinks, 1 on even Unix seconds of
// now and 0 on odd ones. Any other mode: 0.
double trayProgress(Duration elapsed, Instant now, const timer::Snapshot& s);

// The PNG bytes of the tray icon. elapsed is now minus the segment's start, clamped at 0
// by the caller; size is the platform's tray icon size (platform::trayIconPixelSize), so
// that this stays free of OS calls. Only the snapshot's Mode and FocusTarget are read.
std::vector<std::uint8_t> TrayIconWindows(Duration elapsed, Instant now, const timer::Snapshot& s, int size);

}  // namespace vantrel::icon
