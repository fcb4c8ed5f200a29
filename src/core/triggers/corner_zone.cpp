#include "core/triggers/corner_zone.h"

#include <algorithm>
#include <cstdlib>

namespace vantrel::triggers {

bool InHotCorner(Point p, const Rect& display, config::Corner corner, int tolerance) {
    if (corner == config::Corner::Off || display.Width < 1 || display.Height < 1) return false;
    // 64-bit: a display at the far end of the coordinate range must not overflow its right column.
    const long long t = std::max(tolerance, 0);
    const long long left = display.X, right = static_cast<long long>(display.X) + display.Width - 1;
    const long long top = display.Y, bottom = static_cast<long long>(display.Y) + display.Height - 1;
    auto near = [t](long long a, long long b) { return std::llabs(a - b) <= t; };
    const bool l = near(p.X, left), r = near(p.X, right), up = near(p.Y, top), down = near(p.Y, bottom);
    switch (corner) {
        case config::Corner::TopLeft:
            return up && l;
        case config::Corner::TopRight:
            return up && r;
        case config::Corner::BottomLeft:
            return down && l;
        case config::Corner::BottomRight:
            return down && r;
        case config::Corner::Off:
            break;
    }
    return false;
}

bool InAnyDisplayCorner(Point p, std::span<const Rect> displays, config::Corner corner) {
    return std::any_of(displays.begin(), displays.end(),
                       [&](const Rect& d) { return InHotCorner(p, d, corner, kHotCornerTolerance); });
}

bool ModifierSatisfied(config::CornerModifier modifier, ModKeys mods) {
    switch (modifier) {
        case config::CornerModifier::CmdOrCtrl:
            return (mods & ModCtrl) != 0;
        case config::CornerModifier::Shift:
            return (mods & ModShift) != 0;
        case config::CornerModifier::Alt:
            return (mods & ModAlt) != 0;
        case config::CornerModifier::Off:
            break;
    }
    return true;
}

}  // namespace vantrel::triggers
