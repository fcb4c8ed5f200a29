// Where the tray ring and its glyph sit in an S×S icon, in pixels.
#pragma once

#include <algorithm>
#include <cmath>

namespace vantrel::icon {

struct RingGeometry {
    double Cx = 0;  // centre
    double Cy = 0;
    double Radius = 0;       // of the ring's centre line
    double Stroke = 0;       // ring width
    double Glyph = 0;        // glyph size
    double GlyphStroke = 0;  // glyph line width
};

// Everything scales with the size; the two widths have floors so that a 16-pixel icon
// still shows a solid ring and glyph.
RingGeometry ringGeometry(int size);

// Distance of pixel (x, y)'s centre from the ring's centre.
inline double centreDistance(int x, int y, const RingGeometry& g) {
    const double dx = x + 0.5 - g.Cx;
    const double dy = y + 0.5 - g.Cy;
    return std::sqrt(dx * dx + dy * dy);
}

// Coverage of a pixel centre at distance d from the centre by the ring: full within the
// stroke, a one-pixel ramp at each edge.
inline double ringCoverage(double d, const RingGeometry& g) {
    return std::clamp(0.5 - (std::abs(d - g.Radius) - g.Stroke / 2), 0.0, 1.0);
}

// The direction of pixel (x, y)'s centre seen from the ring's centre, as atan2 gives it.
inline double pixelAngle(int x, int y, const RingGeometry& g) {
    return std::atan2(y + 0.5 - g.Cy, x + 0.5 - g.Cx);
}

}  // namespace vantrel::icon
