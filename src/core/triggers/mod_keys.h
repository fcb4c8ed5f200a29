// The modifier keys held at one moment, as the hot corner asks for them.
#pragma once

#include <cstdint>

namespace vantrel::triggers {

using ModKeys = std::uint8_t;

inline constexpr ModKeys ModCtrl = 1;
inline constexpr ModKeys ModShift = 2;
inline constexpr ModKeys ModAlt = 4;

}  // namespace vantrel::triggers
