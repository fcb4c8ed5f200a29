// Idle Breaks: time without keyboard or mouse input, and counting one back as Focus.
// (Groundwork: the rules come with the tracker's idle change.)
#include "core/timer/tracker.h"

namespace vantrel::timer {

void Tracker::StartIdleBreakFrom(Instant) {}

std::optional<Segment> Tracker::EndIdleBreak(Instant) {
    return std::nullopt;
}

bool Tracker::CountLastBreakAsFocus() {
    return false;
}

}  // namespace vantrel::timer
