// The one colour mix of the program: the strip's liquid between its hues, the prompt's
// buttons while they unlock, the history's paler Break.
#pragma once

#include <concepts>

#include "core/palette/rgba.h"

namespace vantrel::palette {

// a·(1 − t) + b·t on each of R, G, B and A, rounded half up; t is held to [0, 1] (NaN counts
// as 0). Worked out in the precision of t, so the bytes are the same on every build: the
// Edge Pulse strip mixes in float throughout, the prompt in double.
template <std::floating_point F>
Rgba Mix(Rgba a, Rgba b, F t);

extern template Rgba Mix<float>(Rgba, Rgba, float);
extern template Rgba Mix<double>(Rgba, Rgba, double);

}  // namespace vantrel::palette
