#include "core/edgepulse/ripple.h"

#include <algorithm>
#include <utility>

#include "core/edgepulse/colors.h"
#include "core/edgepulse/silhouette.h"

namespace vantrel::edgepulse {

namespace {

constexpr int kRings = 2;
constexpr Duration kRingDelay = std::chrono::milliseconds(90);
constexpr Duration kRingDuration = std::chrono::milliseconds(480);

}  // namespace

bool RippleAlive(Duration age) {
    return age >= Duration::zero() && age < kRippleLife;
}

std::vector<RippleDot> rippleDots(Duration age, float x, float y, float hgt, float wd) {
    std::vector<RippleDot> dots;
    if (age >= kRippleLife) return dots;
    float cx = x, cy = y;
    if (x < 0 || y < 0) {
        cx = wd / 2;
        cy = hgt / 2;
    }
    const float base = std::max(22.0f, 8.0f + 0.9f * wd);
    for (int j = 0; j < kRings; ++j) {
        const float s = static_cast<float>(static_cast<double>((age - j * kRingDelay).count()) /
                                           static_cast<double>(kRingDuration.count()));
        if (s < 0 || s > 1) continue;
        const float rest = 1 - s;
        const float e = 1 - rest * rest * rest;
        const float size = 2 * base * e + 6;
        const float alpha = (1 - 0.35f * static_cast<float>(j)) * 0.32f * (1 - e * e) * 0.75f;
        Rgba colour = kWhite;
        colour.A = AlphaByte(alpha);
        dots.push_back({cx - size / 2, cy - size / 2, size, colour});
    }
    return dots;
}

void paintRipples(DrawList& out, bool right, bool moved, RectF rect, float animatedWidth,
                  const std::vector<RippleDot>& dots) {
    if (rect.W < 1 || rect.H < 1 || dots.empty()) return;
    AddSave(out);
    AddClipPath(out, stripSilhouette(right, moved, rect.X, rect.Y, rect.W, rect.H, animatedWidth));
    for (const RippleDot& dot : dots) {
        DrawOp circle;
        circle.Op = DrawOp::Kind::FillRect;
        circle.Rect = {rect.X + dot.X, rect.Y + dot.Y, dot.Size, dot.Size};
        circle.Color = dot.Color;
        circle.Radius = dot.Size / 2;
        out.push_back(circle);
    }
    AddRestore(out);
}

}  // namespace vantrel::edgepulse
