// The hold on automatic reminders: one per kAutoCooldown of the monotonic clock, so a wall
// clock set back or forward neither shortens nor lengthens it. Kept in memory only: every
// start begins without one.
#pragma once

#include <chrono>
#include <optional>

#include "core/time/instant.h"

namespace vantrel::alert {

inline constexpr Duration kAutoCooldown = std::chrono::seconds(10);

class ReminderCooldown {
public:
    // Whether an automatic reminder may go out at this monotonic reading.
    bool Allows(Duration monotonic) const { return !last || monotonic - *last >= kAutoCooldown; }
    // An automatic reminder was handed on at this monotonic reading (also one dropped because
    // another was still in flight): the hold starts again from it.
    void Start(Duration monotonic) { last = monotonic; }

private:
    std::optional<Duration> last;
};

}  // namespace vantrel::alert
