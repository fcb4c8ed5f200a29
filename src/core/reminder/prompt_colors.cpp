#include "core/reminder/prompt_colors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vantrel::reminder {
namespace {

constexpr Color kBadgeGreen{0x22, 0xC5, 0x5E, 0xFF};
// 255 × 0.16 = 40.8, rounded half up.
constexpr int kBadgeAlpha = 41;

std::uint8_t roundHalfUp(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::floor(v + 0.5), 0.0, 255.0));
}

// c·a + bg·(1 − a) with a = alpha/255, in integers so no channel lands on the wrong side
// of a half through a rounding error: (c·alpha + bg·(255 − alpha)) / 255, rounded half up.
std::uint8_t over(std::uint8_t c, std::uint8_t bg, int alpha) {
    const int numerator = c * alpha + bg * (255 - alpha);
    return static_cast<std::uint8_t>((2 * numerator + 255) / 510);
}

}  // namespace

Color mixColor(Color first, Color second, double p) {
    if (!(p > 0)) p = 0;  // NaN too
    if (p > 1) p = 1;
    auto channel = [p](std::uint8_t a, std::uint8_t b) { return roundHalfUp(a * (1 - p) + b * p); };
    return {channel(first.R, second.R), channel(first.G, second.G), channel(first.B, second.B),
            channel(first.A, second.A)};
}

Color badgeColor(Color background) {
    return {over(kBadgeGreen.R, background.R, kBadgeAlpha), over(kBadgeGreen.G, background.G, kBadgeAlpha),
            over(kBadgeGreen.B, background.B, kBadgeAlpha), background.A};
}

ButtonColors unlockButtonColors(const ButtonPalette& palette, bool primary, bool unlocked, double p) {
    const Color restBackground = primary ? palette.Accent : palette.Surface;
    const Color restLabel = primary ? palette.AccentText : palette.Text;
    if (unlocked) return {restBackground, restLabel, !primary, palette.Border};
    return {mixColor(palette.PressedSurface, restBackground, p), mixColor(palette.Text, restLabel, p), true,
            palette.Border};
}

}  // namespace vantrel::reminder
