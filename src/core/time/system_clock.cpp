#include <chrono>

#include "core/time/clock.h"

namespace vantrel {

Instant SystemClock::Now() const {
    auto ns = std::chrono::duration_cast<Duration>(std::chrono::system_clock::now().time_since_epoch());
    return Instant::Local(ns.count());
}

Duration SystemClock::Monotonic() const {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace vantrel
