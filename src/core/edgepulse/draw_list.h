// What the Edge Pulse strip paints, as plain data: fills, vertical gradients and clips over
// rectangles and paths, in the strip element's 32-bit float coordinates. The core computes
// every shape and colour exactly; the Qt view only replays the list with QPainter, so the
// arithmetic is checked without a window.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/palette/rgba.h"

namespace vantrel::edgepulse {

struct PointF {
    float X = 0, Y = 0;
    bool operator==(const PointF&) const = default;
};

struct RectF {
    float X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const RectF&) const = default;
};

// One element of a path: Move and Line use To; Cubic uses C1, C2 and To; Close none.
struct PathElement {
    enum class Kind { Move, Line, Cubic, Close };
    Kind Op = Kind::Move;
    PointF C1, C2, To;
    bool operator==(const PathElement&) const = default;
};
using Path = std::vector<PathElement>;

// One drawing step. Gradients are vertical: Color at y = GradientTop, Color2 at
// y = GradientBottom, held beyond both ends.
struct DrawOp {
    enum class Kind {
        Save,          // push the clip
        Restore,       // pop it
        ClipRect,      // intersect the clip with Rect
        ClipPath,      // intersect the clip with Shape (non-zero fill)
        FillRect,      // Rect in Color, corners rounded by Radius (0: square)
        GradientRect,  // Rect from Color to Color2
        GradientPath,  // Shape from Color to Color2
    };
    Kind Op = Kind::Save;
    RectF Rect{};
    Path Shape{};
    Rgba Color{}, Color2{};
    float Radius = 0;
    float GradientTop = 0, GradientBottom = 0;
    bool operator==(const DrawOp&) const = default;
};
using DrawList = std::vector<DrawOp>;

// The clip steps every painter uses: a Save, clips, and the Restore that ends them.
inline void AddSave(DrawList& out) {
    out.push_back(DrawOp{.Op = DrawOp::Kind::Save});
}
inline void AddRestore(DrawList& out) {
    out.push_back(DrawOp{.Op = DrawOp::Kind::Restore});
}
inline void AddClipRect(DrawList& out, RectF rect) {
    out.push_back(DrawOp{.Op = DrawOp::Kind::ClipRect, .Rect = rect});
}
inline void AddClipPath(DrawList& out, Path shape) {
    out.push_back(DrawOp{.Op = DrawOp::Kind::ClipPath, .Shape = std::move(shape)});
}

}  // namespace vantrel::edgepulse
