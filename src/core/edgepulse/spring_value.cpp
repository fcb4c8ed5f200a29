#include "core/edgepulse/spring_value.h"

namespace vantrel::edgepulse {

float SpringValue::Towards(float target, Duration now) {
    if (!started) {
        started = true;
        from = to = value = target;
        start = now;
        moving = false;
        return value;
    }
    if (target != to) {
        from = value;
        to = target;
        start = now;
    }
    const Duration elapsed = now - start;
    if (elapsed >= spring.SettleTime() || from == to) {
        value = to;
        moving = false;
    } else {
        value = from + (to - from) * spring.Progress(elapsed);
        moving = true;
    }
    return value;
}

void SpringValue::Place(float target) {
    started = true;
    from = to = value = target;
    moving = false;
}

}  // namespace vantrel::edgepulse
