// The numbers' soft shadow. A text shadow's blur is read as it commonly is: a Gaussian
// whose standard deviation is half the blur, spread over three deviations on each side.
#pragma once

#include <cstdint>
#include <vector>

namespace vantrel::edgepulse {

// How many pixels a blur spreads a shape beyond its edges: ceil(3 × blur / 2).
int BlurReach(float blur);

// Blurs a coverage mask (one byte a pixel, row by row, width × height) in place, across
// then down, rounding each pixel to the nearest byte. Outside the mask counts as empty, so
// a mask with BlurReach(blur) empty pixels around its shape holds the whole shadow. A blur
// of 0 or less, or a mask of the wrong size, is left as it is.
void BlurCoverage(std::vector<std::uint8_t>& mask, int width, int height, float blur);

}  // namespace vantrel::edgepulse
