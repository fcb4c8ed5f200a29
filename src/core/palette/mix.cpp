#include "core/palette/mix.h"

#include <algorithm>
#include <cstdint>

namespace vantrel::palette {

template <std::floating_point F>
Rgba Mix(Rgba a, Rgba b, F t) {
    // Written so that NaN lands on 0: every comparison with NaN is false.
    t = t > F(0) ? std::min(t, F(1)) : F(0);
    // Both terms are non-negative and sum to at most 255 plus a rounding step, so adding a
    // half and cutting off the fraction rounds half up within 0..255.
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<F>(x) * (F(1) - t) + static_cast<F>(y) * t + F(0.5));
    };
    return {channel(a.R, b.R), channel(a.G, b.G), channel(a.B, b.B), channel(a.A, b.A)};
}

template Rgba Mix<float>(Rgba, Rgba, float);
template Rgba Mix<double>(Rgba, Rgba, double);

}  // namespace vantrel::palette
