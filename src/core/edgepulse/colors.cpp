#include "core/edgepulse/colors.h"

#include <algorithm>
#include <cmath>

namespace vantrel::edgepulse {

std::uint8_t AlphaByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

Rgba WithAlpha(Rgba c, float f) {
    c.A = AlphaByte(static_cast<float>(c.A) / 255.0f * f);
    return c;
}

float SanitizeRatio(float r) {
    if (!std::isfinite(r) || r < 0.0f) return 0.0f;
    return std::min(r, kRatioCeiling);
}

float overtimeRedFrac(float r) {
    r = SanitizeRatio(r);
    return r <= 1.0f ? 0.0f : std::min(r - 1.0f, 1.0f);
}

float overtimeRedStretch(float r) {
    r = SanitizeRatio(r);
    return r <= 2.0f ? 1.0f : 1.0f + std::clamp((r - 2.0f) / 0.6f, 0.0f, 1.0f);
}

BandHeights bandHeights(float h, float redFrac) {
    const float b = std::clamp(redFrac, 0.0f, 1.0f);
    const float green = std::max(0.0f, kRisingBreakpoint - b);
    return {green * h, ((1.0f - b) - green) * h, b * h};
}

GradientRange midGradientRange(float redFrac) {
    const float x = std::clamp(redFrac, 0.0f, 1.0f);
    const float a = std::max(0.0f, kRisingBreakpoint - x);
    if (1.0f - x <= a) return {1.0f, 1.0f};
    const float lo = std::max(0.0f, (a + x - kRisingBreakpoint) / 0.4f);
    const float hi = std::min(1.0f, ((1.0f - x) + x - kRisingBreakpoint) / 0.4f);
    return {std::min(lo, hi), hi};
}

ZoneEnds redZoneGradientEnds(float stretch, float redFrac) {
    const float s = std::max(stretch, 1.0f);
    const float f = std::clamp(redFrac, 0.0f, 1.0f);
    const float low = std::max(0.0f, s - 1.0f);
    return {Mix(kAmber, kRed, (low + f * (s - low)) / s), Mix(kAmber, kRed, low / s)};
}

Rgba colorAtRising(float r) {
    if (r <= kRisingBreakpoint) return kGreen;
    return Mix(kGreen, kAmber, std::clamp((r - kRisingBreakpoint) / 0.4f, 0.0f, 1.0f));
}

Rgba colorAtOvertime(float p, float r) {
    const float f = overtimeRedFrac(r);
    const float s = overtimeRedStretch(r);
    const float q = std::clamp(p, 0.0f, 1.0f);
    if (f > 0.0f && q >= 1.0f - f) {
        const float t = std::clamp((q - (1.0f - f)) / f, 0.0f, 1.0f);
        const float low = std::max(0.0f, s - 1.0f);
        return Mix(kAmber, kRed, (low + t * f * (s - low)) / s);
    }
    const float v = q + f;
    if (v <= kRisingBreakpoint) return kGreen;
    if (v >= 1.0f) return kAmber;
    return Mix(kGreen, kAmber, (v - kRisingBreakpoint) / 0.4f);
}

Rgba stripSurfaceColor(float r) {
    if (r >= 1.0f) return colorAtOvertime(1.0f, r);
    if (r <= 0.0f) return kGreen;
    return colorAtRising(r);
}

}  // namespace vantrel::edgepulse
