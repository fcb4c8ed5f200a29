// Whether the pointer is in a display's corner, and whether the required modifier is held.
#pragma once

#include <span>

#include "core/config/choices.h"
#include "core/triggers/geometry.h"

namespace vantrel::triggers {

// How far from the corner pixel, in pixels, the pointer still counts as in the corner.
inline constexpr int kHotCornerTolerance = 8;

// A square of 2t+1 pixels centred on the display's corner pixel (t = tolerance, at least
// 0), so points of a neighbouring display near that corner count too. Off, or a display
// narrower or lower than one pixel, never matches.
bool InHotCorner(Point p, const Rect& display, config::Corner corner, int tolerance);
// InHotCorner with the standard tolerance, for any of the displays.
bool InAnyDisplayCorner(Point p, std::span<const Rect> displays, config::Corner corner);
// Off needs nothing; other held keys do not matter.
bool ModifierSatisfied(config::CornerModifier modifier, ModKeys mods);

}  // namespace vantrel::triggers
