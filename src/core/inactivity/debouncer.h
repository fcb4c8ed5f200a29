// Turns "the user is away or not" (screen locked, system asleep), sampled over time, into
// at most one automatic Break per away period once it has lasted 10 seconds, and one new
// Focus segment when the user comes back from it. Shorter absences change nothing.
#pragma once

#include <functional>

#include "core/time/instant.h"

namespace vantrel::inactivity {

inline constexpr Duration kAwayBeforeBreak = 10s;

class Debouncer {
public:
    // The away period reached 10 s; the Break counts from that moment (already past when
    // the absence is told only after a wake-up).
    std::function<void(Instant breakFrom)> OnBreak;
    std::function<void()> OnFocus;     // back after an automatic Break
    std::function<void(bool)> OnAway;  // the away state changed; also once at the first poll

    // One poll: whether the user is away at `now` (local wall-clock time, which goes on
    // counting while the system sleeps). Without OnBreak or OnFocus it does nothing.
    void Tick(bool away, Instant now);
    // Whether a later poll with the same away state could still change anything: only
    // while the 10 s of an absence are running. Otherwise only a new state can.
    bool Counting() const { return away && lockPending && !autoBreak; }

private:
    bool autoBreak = false;
    bool lockPending = false;
    Instant lockSince;
    bool awaySeen = false;
    bool away = false;
};

}  // namespace vantrel::inactivity
