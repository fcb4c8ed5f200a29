// The Edge Pulse strip's geometry while the user handles it: the drag's dead zone and
// limits, where a released strip docks, and when the strip is hot (expanded). Pure, so it
// is checked without a window.
#pragma once

#include <cstdint>

#include "core/config/choices.h"
#include "core/winplace/near_tray.h"

namespace vantrel::edgepulse {

inline constexpr int kStripHeight = 280;
inline constexpr int kCollapsedWidth = 10;
inline constexpr int kExpandedWidth = 56;
inline constexpr int kDragDeadZone = 4;   // per axis, inclusive: not yet a move
inline constexpr int kDragOverhang = 28;  // beyond the work area's left or right edge

// Whether a cursor that travelled (dx, dy) since the press moves the strip: once it has
// left the dead zone (alreadyMoved), it always does.
bool DragMoves(int dx, int dy, bool alreadyMoved);

// Where a dragged strip goes: the start position moved by (dx, dy), held inside the work
// area of the display under the cursor, but for an overhang of 28 px at either side.
winplace::Position DragTarget(winplace::Position start, int dx, int dy, const winplace::Bounds& workArea);

// What a release saves and where the strip then docks.
struct Placement {
    config::EdgeSide Side = config::EdgeSide::Right;
    std::int64_t Offset = 0;  // below the work area's top, never negative
    int Width = kCollapsedWidth;
    winplace::Position Dock;
};

// For a strip released at `bounds`, in the work area of the display nearest its centre:
// the nearer side (a centre exactly on the middle goes right), its distance below the top,
// and its width held to 10..56.
Placement PlacementAfterRelease(const winplace::Bounds& bounds, const winplace::Bounds& workArea, int height);

// Whether the strip is hot this frame. Dragging or snapping keeps it hot; a hot strip
// stays so while the pointer is over it or over its expanded docked frame; a cold one
// warms when the pointer reaches its 10 px docked frame, or hovers it once it has shrunk
// back to (nearly) 10 px.
struct HotInputs {
    bool dragging = false;
    bool snapping = false;
    bool hot = false;  // the state of the last frame
    bool hovered = false;
    bool inExpandedFrame = false;   // the pointer is in the 56 px docked frame
    bool inCollapsedFrame = false;  // the pointer is in the 10 px docked frame
    float animatedWidth = kCollapsedWidth;
};
bool StripHot(const HotInputs& in);

}  // namespace vantrel::edgepulse
