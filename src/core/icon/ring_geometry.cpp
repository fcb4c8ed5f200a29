#include "core/icon/ring_geometry.h"

#include <algorithm>

namespace vantrel::icon {

RingGeometry ringGeometry(int size) {
    const double s = size;
    return {
        .Cx = 0.5 * s,
        .Cy = 0.5 * s,
        .Radius = 0.39 * s,
        .Stroke = std::max(0.125 * s, 1.6),
        .Glyph = 0.34 * s,
        .GlyphStroke = std::max(0.095 * s, 1.15),
    };
}

}  // namespace vantrel::icon
