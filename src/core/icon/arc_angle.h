// Whether a direction lies on the progress arc. Angles are in radians as atan2 gives them
// on screen (y down), so growing angles run clockwise.
#pragma once

namespace vantrel::icon {

// The angle brought into 0 <= θ < 2π: the remainder after division by 2π, plus 2π when
// negative.
double normAngle(double a);

// The arc that sweeps clockwise from a0 to a1 (a1 >= a0), ends included, with its ends
// normalised once so that testing a whole image of pixels stays cheap.
class ArcSpan {
public:
    ArcSpan(double a0, double a1);

    // A sweep of a whole turn, to within 1e-9: every angle is on the arc.
    bool Full() const { return full; }
    bool Contains(double theta) const;

private:
    bool full;
    double start;
    double end;
};

// Whether theta lies on the arc from a0 to a1: ArcSpan(a0, a1).Contains(theta).
bool angleInArc(double theta, double a0, double a1);

}  // namespace vantrel::icon
