#include "core/edgepulse/strip_body.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/edgepulse/colors.h"
#include "core/edgepulse/liquid.h"
#include "core/edgepulse/silhouette.h"

namespace vantrel::edgepulse {

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

float stripPulse(Instant now, int periodMs) {
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(Duration(now.UtcNanos())).count();
    // The sine repeats every 2 periods: taken within the first, its argument stays small,
    // which is exact where the milliseconds since 1970 would lose digits, and cheap where
    // they would send the sine through its slow reduction of huge arguments.
    const std::int64_t breath = 2LL * periodMs;
    std::int64_t into = ms % breath;
    if (into < 0) into += breath;
    return static_cast<float>(0.5 * (1.0 + std::sin(kPi * static_cast<double>(into) / periodMs)));
}

float OpacityAtPulse(int phase, float m, float pulse) {
    if (phase == 1) return 0.68f + 0.12f * pulse;
    if (phase == 2) {
        const float base = 0.45f + (0.85f - 0.45f) * WaveReveal(m);
        return base + (1.0f - base) * pulse;
    }
    return 1.0f;
}

float StripOpacity(int phase, float m, Instant now) {
    if (phase == 1) return OpacityAtPulse(phase, m, stripPulse(now, kRisingBreathMs));
    if (phase == 2) return OpacityAtPulse(phase, m, stripPulse(now, kOvertimeBreathMs));
    return 1.0f;
}

void paintStripBody(DrawList& out, bool right, bool moved, RectF rect, float animatedWidth, float r,
                    const WaveClocks& clocks) {
    if (rect.W < 1 || rect.H < 1) return;
    AddSave(out);
    AddClipPath(out, stripSilhouette(right, moved, rect.X, rect.Y, rect.W, rect.H, animatedWidth));
    DrawOp track;
    track.Op = DrawOp::Kind::FillRect;
    track.Rect = rect;
    track.Color = kTrackColor;
    out.push_back(track);
    paintStripFill(out, clocks, rect, r);
    AddRestore(out);
}

}  // namespace vantrel::edgepulse
