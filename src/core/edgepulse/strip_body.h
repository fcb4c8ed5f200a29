// The strip's dark body with its liquid, and how the whole strip breathes in opacity while
// a Focus target runs: slowly below the target, quickly once it has been passed.
#pragma once

#include "core/edgepulse/draw_list.h"
#include "core/edgepulse/waves.h"
#include "core/time/instant.h"

namespace vantrel::edgepulse {

// 0.5 × (1 + sin(π × ms / periodMs)) for now as whole milliseconds since the Unix epoch: a
// breath in [0, 1] that takes 2 × periodMs. The wall clock drives it so that every frame
// agrees without any state. periodMs must be positive.
float stripPulse(Instant now, int periodMs);

// Half a breath, in ms: below the target, and once it has been passed.
inline constexpr int kRisingBreathMs = 900;
inline constexpr int kOvertimeBreathMs = 280;

// The strip's opacity for progress phase (0 none, 1 rising, 2 overtime), animated width m
// and a breath at pulse (0 its faintest, 1 its strongest).
float OpacityAtPulse(int phase, float m, float pulse);

// The strip's opacity at now for progress phase (0 none, 1 rising, 2 overtime) and animated
// width m: 0.68..0.80 while rising; in overtime from a floor of 0.45 collapsed (0.85
// expanded) up to 1; 1 with no target running.
float StripOpacity(int phase, float m, Instant now);

// The body in the strip rect: clipped to its outline, the track, then the liquid at ratio r.
// Nothing for a rect below 1 px.
void paintStripBody(DrawList& out, bool right, bool moved, RectF rect, float animatedWidth, float r,
                    const WaveClocks& clocks);

}  // namespace vantrel::edgepulse
