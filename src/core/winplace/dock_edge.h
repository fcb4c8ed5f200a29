// Where the Edge Pulse strip docks: against the left or right edge of a work area, a given
// distance below its top, never outside it. Pure arithmetic, in the desktop's logical pixels.
#pragma once

#include <cstdint>

#include "core/config/choices.h"
#include "core/winplace/near_tray.h"

namespace vantrel::winplace {

// The top-left corner of a width x height strip on that side, offset pixels below the work
// area's top (a negative offset counts as 0). A work area smaller than the strip pins it to
// the area's top, and on the right side to the area's left edge.
Position DockEdgePosition(config::EdgeSide side, std::int64_t offset, int width, int height,
                          const Bounds& workArea);

}  // namespace vantrel::winplace
