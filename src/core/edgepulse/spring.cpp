#include "core/edgepulse/spring.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vantrel::edgepulse {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kSettled = 0.001;  // of the whole travel
constexpr double kMaxBounce = 0.99;

double seconds(Duration d) {
    return std::chrono::duration<double>(d).count();
}

}  // namespace

Spring::Spring(Duration duration, double bounce) {
    const double period = std::max(seconds(duration), 1e-3);
    omega = kTwoPi / period;
    zeta = 1.0 - std::clamp(bounce, 0.0, kMaxBounce);
    // The distance left is bounded by an envelope that decays as exp(-zeta * omega * t):
    // the settle time is when that bound falls below the threshold. The critically damped
    // bound (1 + omega t) exp(-omega t) has no closed inverse: found by bisection.
    double t = 0;
    if (zeta < 1.0) {
        const double damped = omega * std::sqrt(1.0 - zeta * zeta);
        const double amplitude = std::sqrt(1.0 + std::pow(zeta * omega / damped, 2));
        t = std::log(amplitude / kSettled) / (zeta * omega);
    } else {
        double lo = 0, hi = 100.0 / omega;
        for (int i = 0; i < 100; ++i) {
            const double mid = (lo + hi) / 2;
            ((1 + omega * mid) * std::exp(-omega * mid) > kSettled ? lo : hi) = mid;
        }
        t = hi;
    }
    settle = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(t));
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
