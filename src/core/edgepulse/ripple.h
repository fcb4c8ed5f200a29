// The two white rings a click sends through the strip: they grow from the pointer (or the
// strip's centre when the point is unknown) and fade as they reach full size, clipped to the
// body's outline.
#pragma once

#include <vector>

#include "core/edgepulse/draw_list.h"
#include "core/time/instant.h"

namespace vantrel::edgepulse {

// One ring of one frame: its bounding square's top-left corner and diameter, in the strip
// element's coordinates.
struct RippleDot {
    float X = 0, Y = 0;
    float Size = 0;
    Rgba Color;
    bool operator==(const RippleDot&) const = default;
};

// How long a ripple is painted after the frame that first saw the click.
inline constexpr Duration kRippleLife = std::chrono::milliseconds(560);

// Whether a ripple of this age still needs frames: from its first frame until it has
// faded. A negative age (the wall clock was set back) is no live ripple: it would only ask
// for empty frames until the clock caught up.
bool RippleAlive(Duration age);

// The rings of a ripple of this age centred at (x, y), on a strip hgt high and wd wide;
// either coordinate negative centres it on the strip. Empty once the ripple has faded.
std::vector<RippleDot> rippleDots(Duration age, float x, float y, float hgt, float wd);

// The rings over the strip rect, clipped to the body's outline (see stripSilhouette):
// Save, ClipPath, one circle per dot, Restore. Nothing for no dots or a rect below 1 px.
void paintRipples(DrawList& out, bool right, bool moved, RectF rect, float animatedWidth,
                  const std::vector<RippleDot>& dots);

}  // namespace vantrel::edgepulse
