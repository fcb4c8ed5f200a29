// A value that follows a moving target along a Spring, as the strip's width, its liquid and
// its numbers do: each new target starts a fresh motion from where the value stands.
#pragma once

#include "core/edgepulse/spring.h"
#include "core/time/instant.h"

namespace vantrel::edgepulse {

class SpringValue {
public:
    SpringValue(Duration duration, double bounce) : spring(duration, bounce) {}

    // The value at monotonic time now while heading for target. The first call settles on
    // the target at once: there is nothing to ease from yet.
    float Towards(float target, Duration now);
    // True while the value has not yet come to rest on its target (as of the last call).
    bool Moving() const { return moving; }
    // Whether Towards was called yet, and the value it last gave.
    bool Started() const { return started; }
    float Value() const { return value; }
    // Puts the value at rest on target at once: for a step too small to ease.
    void Place(float target);

private:
    Spring spring;
    bool started = false;
    bool moving = false;
    float from = 0;
    float to = 0;
    float value = 0;
    Duration start{};
};

}  // namespace vantrel::edgepulse
