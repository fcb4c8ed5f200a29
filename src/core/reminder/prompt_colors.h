// The colours of the full-screen break prompt that are computed rather than picked: the
// green badge behind the illustration and the two buttons while they unlock. Mixes are
// per 8-bit channel, rounded half up.
#pragma once

#include "core/palette/rgba.h"

namespace vantrel::reminder {

// The palette's green at 16 % opacity (alpha byte 41) laid over background; the result
// keeps the background's alpha.
Rgba badgeColor(Rgba background);

// The theme colours the buttons are drawn from.
struct ButtonPalette {
    Rgba Accent;
    Rgba AccentText;
    Rgba Surface;
    Rgba Text;
    Rgba PressedSurface;
    Rgba Border;
};

struct ButtonColors {
    Rgba Background;
    Rgba Label;
    bool Bordered = false;
    Rgba Border;
    bool operator==(const ButtonColors&) const = default;
};

// A button with progress p of the unlock: while locked both buttons fade (palette::Mix) from
// the pressed surface towards their resting colours and wear a border; once unlocked the primary
// (accent) button drops its border and the secondary (surface) one keeps it.
ButtonColors unlockButtonColors(const ButtonPalette& palette, bool primary, bool unlocked, double p);

// The bar that fills a locked button from the left: white at 40 % opacity.
inline constexpr Rgba kUnlockBarColor{255, 255, 255, 102};

}  // namespace vantrel::reminder
