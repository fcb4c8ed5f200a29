// The tray ring drawn in software: a track, a clockwise progress arc from 12 o'clock and a
// centre glyph (Focus or Break), anti-aliased into an RGBA buffer.
#pragma once

#include "core/icon/arc_angle.h"
#include "core/icon/rgba_image.h"
#include "core/timer/snapshot.h"

namespace vantrel::icon {

// The progress arc: clockwise from 12 o'clock over the given share of the turn.
ArcSpan trayArc(double progress);

// The ring for the mode at the given progress (0 no arc, 1 full ring), at
// trayRingSize(size) pixels square.
RgbaImage trayRingImage(timer::Mode mode, int size, double progress);

}  // namespace vantrel::icon
