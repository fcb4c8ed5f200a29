// PNG encoding of an RGBA image, for handing the tray icon to the toolkit.
#pragma once

#include <cstdint>
#include <vector>

#include "core/icon/rgba_image.h"

namespace vantrel::icon {

// An 8-bit RGBA PNG of the image, every pixel's bytes exactly as in the buffer (straight
// alpha, no filtering). Empty only when zlib cannot allocate its working memory.
std::vector<std::uint8_t> encodePNG(const RgbaImage& image);

}  // namespace vantrel::icon
