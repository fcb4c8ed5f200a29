#include "core/edgepulse/silhouette.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantrel::edgepulse {

namespace {

// Control-point distance of a cubic that follows a quarter circle of radius 1.
constexpr float kKappa = 0.5522848f;

// Builds the outline in left-edge coordinates and mirrors every x about the body's middle
// for the right edge, so both sides share one description.
class Outline {
public:
    Outline(bool right, float x, float width) : right(right), x(x), width(width) {}

    void moveTo(float px, float py) { add(PathElement::Kind::Move, {}, {}, {px, py}); }
    void lineTo(float px, float py) { add(PathElement::Kind::Line, {}, {}, {px, py}); }
    void cubicTo(PointF c1, PointF c2, PointF to) { add(PathElement::Kind::Cubic, c1, c2, to); }
    Path close() {
        path.push_back({PathElement::Kind::Close, {}, {}, {}});
        return std::move(path);
    }

private:
    PointF place(PointF p) const { return right ? PointF{2 * x + width - p.X, p.Y} : p; }
    void add(PathElement::Kind op, PointF c1, PointF c2, PointF to) {
        const bool cubic = op == PathElement::Kind::Cubic;
        path.push_back({op, cubic ? place(c1) : PointF{}, cubic ? place(c2) : PointF{}, place(to)});
    }

    bool right;
    float x, width;
    Path path;
};

}  // namespace

CornerProfile stripCornerProfile(bool moved, float width, float height, float animatedWidth) {
    if (width <= 0 || height <= 0) return {};
    const float m = animatedWidth;
    const float t = moved ? 0.0f : std::clamp((56.0f - m) / 46.0f, 0.0f, 1.0f);
    const float cap = std::min({width / 2, 10.0f, height / 4});
    float g = std::min(0.4f * m, 10.0f);
    if (g < 2) g = std::min(m / 2, 2.0f);
    const float rounding = std::min({g, width / 2, height / 2});

    const float outer = (1 - t) * rounding;
    const float inner = t * cap;
    float e = outer - inner;
    float i = outer + inner;
    // Shrink the corners together until they fit the width and the height.
    if (std::abs(e) + i > width) {
        const float k = width / (std::abs(e) + i);
        e *= k;
        i *= k;
    }
    if (e < 0) {
        const float need = 2 * (std::abs(e) + i);
        if (need > height) {
            e *= height / need;
            i *= height / need;
        }
    } else {
        const float need = 2 * std::max(e, i);
        if (need > height) {
            e *= height / need;
            i *= height / need;
        }
    }
    return {e, i};
}

Path stripSilhouette(bool right, bool moved, float x, float y, float W, float H, float animatedWidth) {
    if (W < 1 || H < 1) return {};
    const CornerProfile profile = stripCornerProfile(moved, W, H, animatedWidth);
    const float rho = std::abs(profile.Edge);
    const float r = profile.Inner;
    const float k = kKappa;
    Outline o(right, x, W);

    if (profile.Edge > 0) {
        o.moveTo(x, y + rho);
        if (rho > 0) o.cubicTo({x, y + rho - k * rho}, {x + rho - k * rho, y}, {x + rho, y});
        if (rho < W - r) o.lineTo(x + W - r, y);
        if (r > 0) o.cubicTo({x + W - r + k * r, y}, {x + W, y + r - k * r}, {x + W, y + r});
        if (y + r < y + H - r) o.lineTo(x + W, y + H - r);
        if (r > 0) o.cubicTo({x + W, y + H - r + k * r}, {x + W - r + k * r, y + H}, {x + W - r, y + H});
        if (rho < W - r) o.lineTo(x + rho, y + H);
        if (rho > 0) o.cubicTo({x + rho - k * rho, y + H}, {x, y + H - rho + k * rho}, {x, y + H - rho});
        return o.close();
    }

    // Concave flares: the body is inset by rho at top and bottom and curves out to the edge.
    o.moveTo(x, y);
    if (rho > 0) o.cubicTo({x, y + k * rho}, {x + rho - k * rho, y + rho}, {x + rho, y + rho});
    if (W - r > rho) o.lineTo(x + W - r, y + rho);
    if (r > 0) o.cubicTo({x + W - r + k * r, y + rho}, {x + W, y + rho + r - k * r}, {x + W, y + rho + r});
    if (y + rho + r < y + H - rho - r) o.lineTo(x + W, y + H - rho - r);
    if (r > 0) {
        o.cubicTo({x + W, y + H - rho - r + k * r}, {x + W - r + k * r, y + H - rho},
                  {x + W - r, y + H - rho});
    }
    if (W - r > rho) o.lineTo(x + rho, y + H - rho);
    if (rho > 0) o.cubicTo({x + rho - k * rho, y + H - rho}, {x, y + H - k * rho}, {x, y + H});
    return o.close();
}

}  // namespace vantrel::edgepulse
