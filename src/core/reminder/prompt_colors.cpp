#include "core/reminder/prompt_colors.h"

#include <cstdint>

#include "core/palette/mix.h"
#include "core/palette/palette.h"

namespace vantrel::reminder {
namespace {

// 255 × 0.16 = 40.8, rounded half up.
constexpr int kBadgeAlpha = 41;

// c·a + bg·(1 − a) with a = alpha/255, in integers so no channel lands on the wrong side
// of a half through a rounding error: (c·alpha + bg·(255 − alpha)) / 255, rounded half up.
std::uint8_t over(std::uint8_t c, std::uint8_t bg, int alpha) {
    const int numerator = c * alpha + bg * (255 - alpha);
    return static_cast<std::uint8_t>((2 * numerator + 255) / 510);
}

}  // namespace

Rgba badgeColor(Rgba background) {
    constexpr Rgba green = palette::kGreen;
    return {over(green.R, background.R, kBadgeAlpha), over(green.G, background.G, kBadgeAlpha),
            over(green.B, background.B, kBadgeAlpha), background.A};
}

ButtonColors unlockButtonColors(const ButtonPalette& theme, bool primary, bool unlocked, double p) {
    const Rgba restBackground = primary ? theme.Accent : theme.Surface;
    const Rgba restLabel = primary ? theme.AccentText : theme.Text;
    if (unlocked) return {restBackground, restLabel, !primary, theme.Border};
    return {palette::Mix(theme.PressedSurface, restBackground, p), palette::Mix(theme.Text, restLabel, p),
            true, theme.Border};
}

}  // namespace vantrel::reminder
