// How the strip keeps its look at rest with the fewest frames. Its breathing opacity moves
// in even steps of its swing, each shown when the breath reaches it: a frame per step, and
// none while the breath lingers at its faintest or strongest, so the steps are all the same
// small size (a quarter of 0.12 below the target) where frames at fixed times would make
// the middle ones the largest. Its liquid is held to whole pixels of the strip's height and
// rises by one when the Focus segment reaches it.
#pragma once

#include <optional>

#include "core/time/instant.h"
#include "core/timer/snapshot.h"

namespace vantrel::edgepulse {

// Steps of one swing of the breath, from its faintest to its strongest: each costs a frame
// (a wake-up and, where the desktop does not blend the window's opacity, a repaint), so
// a breath below the target takes about 4 frames a second.
inline constexpr int kBreathSteps = 4;

// StripOpacity (strip_body.h) held to the nearest of its steps: its faintest, its strongest
// and the steps between them. 1 with no target running.
float BreathOpacity(int phase, float m, Instant now);

// How long from now until BreathOpacity shows its next step (the breath is a pure function
// of the wall clock's milliseconds, so this is exact); nothing in phase 0.
std::optional<Duration> UntilBreathStep(int phase, Instant now);

// The ratio r held to the nearest whole pixel of the strip's height (halves up).
double RatioOnPixels(double r);

// How long from now until the liquid of the running Focus segment has reached its next
// pixel (RatioOnPixels of its ratio changes), and a millisecond more; nothing in a Break,
// without a target, or once the ratio passed the highest one the strip shows.
std::optional<Duration> UntilLiquidStep(const timer::Snapshot& s, Instant now);

}  // namespace vantrel::edgepulse
