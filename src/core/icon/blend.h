// Painting one colour over a pixel with partial coverage: the anti-aliasing step of every
// shape in the tray ring.
#pragma once

#include "core/icon/rgba_image.h"

namespace vantrel::icon {

// The "over" operator on straight alpha: colour over pixel, weighted by coverage (clamped
// to at most 1; 0 or less leaves the pixel as it is). Evaluated in double precision in a
// fixed order and truncated, so every build produces the same bytes.
Rgba blendRGBA(Rgba pixel, Rgba colour, double coverage);

// blendRGBA applied to pixel (x, y) of the image in place.
void blendPixel(RgbaImage& image, int x, int y, Rgba colour, double coverage);

}  // namespace vantrel::icon
