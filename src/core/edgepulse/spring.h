// The spring that eases the strip's animations (its width, its numbers, the snap after a
// drag): described, as designers give it, by a settle duration and a bounce (0: no
// overshoot). Progress runs from 0 at the start to exactly 1 from the settle time on.
#pragma once

#include "core/time/instant.h"

namespace vantrel::edgepulse {

class Spring {
public:
    // duration: the period of the undamped spring, which sets its pace; bounce in [0, 1),
    // values outside are held to that range.
    Spring(Duration duration, double bounce);

    // When the motion is within a thousandth of its target for good.
    Duration SettleTime() const { return settle; }
    // 0 before the start, exactly 1 from the settle time on.
    float Progress(Duration elapsed) const;

private:
    double displacement(double t) const;

    double omega;  // natural angular frequency, per second
    double zeta;   // damping ratio: 1 - bounce
    Duration settle;
};

}  // namespace vantrel::edgepulse
