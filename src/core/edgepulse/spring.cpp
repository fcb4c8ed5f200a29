#include "core/edgepulse/spring.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vantrel::edgepulse {

namespace {

constexpr double kSettled = 0.001;  // of the whole travel
constexpr double kMaxBounce = 0.99;

double seconds(Duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

Spring::Spring(Duration duration, double bounce) {
    settle = std::max(duration, Duration(std::chrono::milliseconds(1)));
    const double period = seconds(settle);
    zeta = 1.0 - std::clamp(bounce, 0.0, kMaxBounce);
    // The spring is stiffened until what is left of its travel at the duration is within
    // a thousandth of it, so that the jump to the target there is too small to see. The
    // distance left is bounded by an envelope that decays as exp(-zeta * omega * t), which
    // gives omega in closed form; the critically damped bound (1 + x) exp(-x) has no closed
    // inverse: x is found by bisection.
    if (zeta < 1.0) {
        const double amplitude = 1.0 / std::sqrt(1.0 - zeta * zeta);
        omega = std::log(amplitude / kSettled) / (zeta * period);
    } else {
        double lo = 0, hi = 100.0;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2;
            ((1 + mid) * std::exp(-mid) > kSettled ? lo : hi) = mid;
        }
        omega = hi / period;
    }
}

double Spring::displacement(double t) const {
    if (zeta < 1.0) {
        const double damped = omega * std::sqrt(1.0 - zeta * zeta);
        return std::exp(-zeta * omega * t) *
               (std::cos(damped * t) + (zeta * omega / damped) * std::sin(damped * t));
    }
    return (1 + omega * t) * std::exp(-omega * t);
}

float Spring::Progress(Duration elapsed) const {
    if (elapsed <= Duration::zero()) return 0.0f;
    if (elapsed >= settle) return 1.0f;
    return static_cast<float>(1.0 - displacement(seconds(elapsed)));
}

}  // namespace vantrel::edgepulse
