// The colours of the full-screen break prompt that are computed rather than picked: the
// green badge behind the illustration and the two buttons while they unlock. Mixes are
// per 8-bit channel, rounded half up.
#pragma once

#include "core/icon/rgba_image.h"

namespace vantrel::reminder {

using Color = icon::Color;

// first × (1 − p) + second × p on each of R, G, B and A; p is clamped to 0..1.
Color mixColor(Color first, Color second, double p);

// The green #22C55E at 16 % opacity (alpha byte 41) laid over background; the result keeps
// the background's alpha.
Color badgeColor(Color background);

// The theme colours the buttons are drawn from.
struct ButtonPalette {
    Color Accent;
    Color AccentText;
    Color Surface;
    Color Text;
    Color PressedSurface;
    Color Border;
};

struct ButtonColors {
    Color Background;
    Color Label;
    bool Bordered = false;
    Color Border;
    bool operator==(const ButtonColors&) const = default;
};

// A button with progress p of the unlock: while locked both buttons fade from the pressed
// surface towards their resting colours and wear a border; once unlocked the primary
// (accent) button drops its border and the secondary (surface) one keeps it.
ButtonColors unlockButtonColors(const ButtonPalette& palette, bool primary, bool unlocked, double p);

// The bar that fills a locked button from the left: white at 40 % opacity.
inline constexpr Color kUnlockBarColor{255, 255, 255, 102};

}  // namespace vantrel::reminder
