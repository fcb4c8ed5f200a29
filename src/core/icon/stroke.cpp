#include "core/icon/stroke.h"

#include <algorithm>
#include <cmath>

#include "core/icon/blend.h"

namespace vantrel::icon {

namespace {

// sqrt is correctly rounded on every platform, unlike hypot, so both platforms draw the same bytes.
double length(double dx, double dy) {
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

double distToSeg(Point p, Point a, Point b) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double lengthSq = dx * dx + dy * dy;
    if (lengthSq < 1e-12) return length(p.X - a.X, p.Y - a.Y);
    const double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / lengthSq, 0.0, 1.0);
    return length(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

void strokeSeg(RgbaImage& image, Point a, Point b, double width, Rgba colour) {
    const double half = width / 2;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.X, b.X) - half - 1)));
    const int x1 = std::min(image.Size, static_cast<int>(std::ceil(std::max(a.X, b.X) + half + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.Y, b.Y) - half - 1)));
    const int y1 = std::min(image.Size, static_cast<int>(std::ceil(std::max(a.Y, b.Y) + half + 1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double d = distToSeg({x + 0.5, y + 0.5}, a, b);
            blendPixel(image, x, y, colour, std::clamp(0.5 - (d - half), 0.0, 1.0));
        }
    }
}

}  // namespace vantrel::icon
