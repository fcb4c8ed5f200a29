#include "core/icon/tray_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/icon/arc_angle.h"
#include "core/icon/blend.h"
#include "core/icon/ring_geometry.h"
#include "core/icon/stroke.h"
#include "core/icon/tray_colors.h"
#include "core/icon/tray_size.h"

namespace vantrel::icon {
namespace {

constexpr double kPi = std::numbers::pi;

// The track, then the arc over it (only when progress > 0). Both are per-pixel, so one pass
// that does the track and then the arc at each pixel gives the same bytes as two passes, and
// measures each distance once.
void drawRing(RgbaImage& image, const RingGeometry& g, double progress, const TrayColors& colours) {
    const bool arc = progress > 0;
    const ArcSpan span = trayArc(progress);
    for (int y = 0; y < image.Size; ++y) {
        for (int x = 0; x < image.Size; ++x) {
            const double c = ringCoverage(centreDistance(x, y, g), g);
            if (c <= 0) continue;
            blendPixel(image, x, y, colours.Track, c);
            if (!arc) continue;
            // A full ring needs no angle, and atan2 is the dearest step of a frame.
            if (span.Full() || span.Contains(pixelAngle(x, y, g))) {
                blendPixel(image, x, y, colours.Arc, c);
            }
        }
    }
}

// Focus: a "T", a bar across the top and a stem down the middle.
void drawWorkGlyph(RgbaImage& image, const RingGeometry& g, Rgba colour) {
    const double h = 0.48 * g.Glyph;
    strokeSeg(image, {g.Cx - h, g.Cy - h}, {g.Cx + h, g.Cy - h}, g.GlyphStroke, colour);
    strokeSeg(image, {g.Cx, g.Cy - h}, {g.Cx, g.Cy + h}, g.GlyphStroke, colour);
}

// Break: a flowing "S" drawn as one polyline. Each segment is blended on its own, so a
// joint is covered twice and comes out a touch denser.
void drawRestGlyph(RgbaImage& image, const RingGeometry& g, Rgba colour) {
    const double s = g.Glyph;
    const double l = 0.42 * s;
    const double m = 0.85 * l;
    const double cx = g.Cx;
    const double cy = g.Cy;
    const std::array<Point, 11> points = {{
        {cx + m, cy - 0.40 * s},
        {cx + 0.15 * l, cy - 0.48 * s},
        {cx - 0.55 * l, cy - 0.42 * s},
        {cx - m, cy - 0.26 * s},
        {cx - 0.55 * l, cy - 0.04 * s},
        {cx + 0.15 * l, cy},
        {cx + 0.75 * l, cy + 0.08 * s},
        {cx + m, cy + 0.26 * s},
        {cx + 0.35 * l, cy + 0.44 * s},
        {cx - 0.25 * l, cy + 0.48 * s},
        {cx - m, cy + 0.40 * s},
    }};
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        strokeSeg(image, points[i], points[i + 1], g.GlyphStroke, colour);
}

}  // namespace

ArcSpan trayArc(double progress) {
    return ArcSpan(-kPi / 2, 2 * kPi * progress - kPi / 2);  // clockwise from 12 o'clock
}

RgbaImage trayRingImage(timer::Mode mode, int size, double progress) {
    RgbaImage image(trayRingSize(size));
    const RingGeometry g = ringGeometry(image.Size);
    const TrayColors colours = trayColors(mode);
    drawRing(image, g, progress, colours);
    if (mode == timer::ModeBreak) {
        drawRestGlyph(image, g, colours.Glyph);
    } else {
        drawWorkGlyph(image, g, colours.Glyph);
    }
    return image;
}

}  // namespace vantrel::icon
