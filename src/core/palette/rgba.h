// A colour as every painter of the program holds it: 8-bit sRGB channels with straight
// (not premultiplied) alpha.
#pragma once

#include <cstdint>

namespace vantrel {

struct Rgba {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    std::uint8_t A = 0;
    bool operator==(const Rgba&) const = default;
};

}  // namespace vantrel
