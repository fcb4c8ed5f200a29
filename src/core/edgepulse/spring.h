// The spring that eases the strip's animations (its width, its numbers, the snap after a
// drag): described, as designers give it, by a settle duration and a bounce (0: no
// overshoot). Its motion is done at that duration: progress runs from 0 at the start to
// exactly 1 from the duration on, so no frame is drawn after the motion ends.
#pragma once

#include "core/time/instant.h"

namespace vantrel::edgepulse {

class Spring {
public:
    // duration: when the motion has come to rest (at least 1 ms); bounce in [0, 1), values
    // outside are held to that range.
    Spring(Duration duration, double bounce);

    // The duration it was given: from then on it is on its target.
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
