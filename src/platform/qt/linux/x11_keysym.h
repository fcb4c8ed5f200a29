// The X11 keysym that names each key an accelerator can end in.
#pragma once

#include <cstdint>

#include "core/hotkey/parse_accelerator.h"

namespace vantrel::platform {

// Letters give their lower-case keysym, the one in a key's unshifted column; punctuation
// gives the US layout's character (XK_minus for "-"), found on whatever key the active
// layout puts it.
std::uint32_t KeysymOf(hotkey::Key key);

}  // namespace vantrel::platform
