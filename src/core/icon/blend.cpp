#include "core/icon/blend.h"

#include <algorithm>

namespace vantrel::icon {

Rgba blendRGBA(Rgba pixel, Rgba colour, double coverage) {
    if (coverage <= 0) return pixel;
    const double a = std::min(coverage, 1.0) * colour.A / 255;
    if (a <= 0) return pixel;
    const double h = pixel.A / 255.0;
    const double m = (1 - a) * h + a;
    if (m <= 0) return pixel;
    // The order of the operations is part of the result: it decides the last unit after
    // truncation (a colour of 172 at alpha 208 over nothing comes out as 171).
    auto channel = [&](std::uint8_t below, std::uint8_t above) {
        return static_cast<std::uint8_t>((below * h * (1 - a) + above * a) / m);
    };
    return {channel(pixel.R, colour.R), channel(pixel.G, colour.G), channel(pixel.B, colour.B),
            static_cast<std::uint8_t>(m * 255)};
}

void blendPixel(RgbaImage& image, int x, int y, Rgba colour, double coverage) {
    if (coverage <= 0) return;
    image.Set(x, y, blendRGBA(image.At(x, y), colour, coverage));
}

}  // namespace vantrel::icon
