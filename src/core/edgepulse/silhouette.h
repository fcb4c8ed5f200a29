// The outline of the strip's dark body. Expanded it is a rounded rectangle; collapsed it
// keeps round inner corners and flares out with concave fillets to meet the screen edge, so
// the thin strip reads as attached to the edge; while it is dragged it is always a plain
// rounded rectangle. Both the body and the ripple layer clip to it.
#pragma once

#include "core/edgepulse/draw_list.h"

namespace vantrel::edgepulse {

// Signed radius of the two corners on the screen-edge side (negative: a concave flare of
// that radius) and radius of the two inner corners.
struct CornerProfile {
    float Edge = 0, Inner = 0;
    bool operator==(const CornerProfile&) const = default;
};

// For a body width × height painted while the strip's animated width is animatedWidth;
// (0, 0) for a non-positive size.
CornerProfile stripCornerProfile(bool moved, float width, float height, float animatedWidth);

// The outline of the body at (x, y), width × height, docked on the left edge or, when
// right, mirrored onto the right one. Empty when width or height is below 1.
Path stripSilhouette(bool right, bool moved, float x, float y, float width, float height,
                     float animatedWidth);

}  // namespace vantrel::edgepulse
