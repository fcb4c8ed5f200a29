#include "core/edgepulse/idle_pacing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/edgepulse/colors.h"
#include "core/edgepulse/strip_body.h"
#include "core/edgepulse/strip_drag.h"
#include "core/timer/focus_progress.h"

namespace vantrel::edgepulse {

namespace {

using std::chrono::milliseconds;

constexpr Duration kSoonest = milliseconds(1);

int periodOf(int phase) {
    return phase == 2 ? kOvertimeBreathMs : kRisingBreathMs;
}

int stepOf(float pulse) {
    return static_cast<int>(std::lround(pulse * kBreathSteps));
}

std::int64_t millisOf(Instant now) {
    return std::chrono::floor<milliseconds>(Duration(now.UtcNanos())).count();
}

}  // namespace

float BreathOpacity(int phase, float m, Instant now) {
    if (phase != 1 && phase != 2) return 1.0f;
    const int step = stepOf(stripPulse(now, periodOf(phase)));
    return OpacityAtPulse(phase, m, static_cast<float>(step) / kBreathSteps);
}

std::optional<Duration> UntilBreathStep(int phase, Instant now) {
    if (phase != 1 && phase != 2) return std::nullopt;
    const int period = periodOf(phase);
    const std::int64_t ms = millisOf(now);
    const int step = stepOf(stripPulse(now, period));
    // A whole breath (2 periods) passes through every step: one lies within it.
    for (std::int64_t k = 1; k <= 2 * period; ++k) {
        const Instant at = Instant::FromUtc((ms + k) * 1'000'000, 0);
        if (stepOf(stripPulse(at, period)) != step) return std::max(at - now, kSoonest);
    }
    return milliseconds(2 * period);
}

double RatioOnPixels(double r) {
    return std::floor(r * kStripHeight + 0.5) / kStripHeight;
}

std::optional<Duration> UntilLiquidStep(const timer::Snapshot& s, Instant now) {
    const Duration elapsed = timer::SegmentElapsed(now, s);
    const std::optional<double> ratio = timer::FocusRatio(s.Mode, s.FocusTarget, elapsed);
    if (!ratio || !(*ratio < kRatioCeiling)) return std::nullopt;
    // The pixel shown now is k; the next one is shown from the ratio (k + 0.5) / height on.
    const double k = std::floor(*ratio * kStripHeight + 0.5);
    const double next = (k + 0.5) / kStripHeight * static_cast<double>(s.FocusTarget.count());
    // A millisecond later than exact: the frame then reads the ratio past the half even
    // after the rounding of its own arithmetic, and needs no second frame for the step.
    const Duration until(static_cast<Duration::rep>(std::ceil(next)) - elapsed.count());
    return std::max(until, Duration::zero()) + kSoonest;
}

}  // namespace vantrel::edgepulse
