#include "core/winplace/dock_edge.h"

#include <algorithm>

namespace vantrel::winplace {

Position DockEdgePosition(config::EdgeSide side, std::int64_t offset, int width, int height,
                          const Bounds& workArea) {
    // 64-bit: a stored offset may be any size config.toml holds.
    const std::int64_t top = workArea.y;
    const std::int64_t lowest = top + std::max(0, workArea.height - height);
    const std::int64_t y = std::max(std::min(top + std::max<std::int64_t>(0, offset), lowest), top);
    const int x =
        side == config::EdgeSide::Left ? workArea.x : workArea.x + std::max(0, workArea.width - width);
    return {x, static_cast<int>(y)};
}

}  // namespace vantrel::winplace
