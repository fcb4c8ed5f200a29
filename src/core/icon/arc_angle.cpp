#include "core/icon/arc_angle.h"

#include <cmath>
#include <numbers>

namespace vantrel::icon {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kEpsilon = 1e-9;

}  // namespace

double normAngle(double a) {
    double r = std::fmod(a, kTurn);
    if (r < 0) r += kTurn;
    return r;
}

// The full circle is told by the sweep before normalising: afterwards an arc that has
// barely begun has its ends as close together as a complete one, and a segment a few
// hundred nanoseconds old would flash a full ring.
ArcSpan::ArcSpan(double a0, double a1)
    : full(a1 - a0 >= kTurn - kEpsilon), start(normAngle(a0)), end(normAngle(a1)) {}

bool ArcSpan::Contains(double theta) const {
    if (full) return true;
    const double t = normAngle(theta);
    if (start <= end) return start <= t && t <= end;
    return t >= start || t <= end;  // the arc wraps past angle 0 (3 o'clock)
}

bool angleInArc(double theta, double a0, double a1) {
    return ArcSpan(a0, a1).Contains(theta);
}

}  // namespace vantrel::icon
