// Every reader of the time takes it from a Clock, so tests can drive time by hand.
#pragma once

#include "core/time/instant.h"

namespace vantrel {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall-clock now, in the local zone.
    virtual Instant Now() const = 0;
    // Monotonic now, for intervals that must not follow clock changes.
    virtual Duration Monotonic() const = 0;
    // The wall-clock reading this clock gives at the UTC instant utcNs: its local date and
    // offset then, for asking ahead of time when the date turns.
    virtual Instant At(std::int64_t utcNs) const { return Instant::Local(utcNs); }
};

// The real clocks of the system.
class SystemClock final : public Clock {
public:
    Instant Now() const override;
    Duration Monotonic() const override;
};

}  // namespace vantrel
