#include "core/edgepulse/strip_drag.h"

#include <algorithm>
#include <cstdlib>

#include "core/winplace/dock_edge.h"

namespace vantrel::edgepulse {

bool DragMoves(int dx, int dy, bool alreadyMoved) {
    return alreadyMoved || std::abs(dx) > kDragDeadZone || std::abs(dy) > kDragDeadZone;
}

winplace::Position DragTarget(winplace::Position start, int dx, int dy, const winplace::Bounds& wa) {
    const int x = std::min(std::max(start.x + dx, wa.x - kDragOverhang), wa.x + wa.width - kDragOverhang);
    const int y = std::min(std::max(start.y + dy, wa.y), wa.y + std::max(0, wa.height - kStripHeight));
    return {x, y};
}

Placement PlacementAfterRelease(const winplace::Bounds& b, const winplace::Bounds& wa, int height) {
    Placement p;
    const int centreX = b.x + b.width / 2;
    p.Side = centreX < wa.x + wa.width / 2 ? config::EdgeSide::Left : config::EdgeSide::Right;
    p.Offset = std::max(0, b.y - wa.y);
    p.Width = std::clamp(b.width, kCollapsedWidth, kExpandedWidth);
    p.Dock = winplace::DockEdgePosition(p.Side, p.Offset, p.Width, height, wa);
    return p;
}

bool StripHot(const HotInputs& in) {
    if (in.dragging || in.snapping) return true;
    if (in.hot) return in.hovered || in.inExpandedFrame;
    // While it still shrinks, hovering its wider element does not bring it back.
    return in.inCollapsedFrame || (in.hovered && in.animatedWidth <= 10.5f);
}

}  // namespace vantrel::edgepulse
