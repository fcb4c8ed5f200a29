#include "core/timer/focus_progress.h"

namespace vantrel::timer {

bool HasFocusTarget(Mode mode, Duration target) {
    return mode == ModeFocus && target > Duration::zero();
}

std::optional<double> FocusRatio(Mode mode, Duration target, Duration elapsed) {
    if (!HasFocusTarget(mode, target)) return std::nullopt;
    return static_cast<double>(elapsed.count()) / static_cast<double>(target.count());
}

bool FocusTargetReached(Mode mode, Duration target, Duration elapsed) {
    return HasFocusTarget(mode, target) && elapsed >= target;
}

Duration SegmentElapsed(Instant now, const Snapshot& s) {
    return NonNegative(now - s.SegmentSince);
}

}  // namespace vantrel::timer
