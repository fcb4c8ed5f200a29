// The computed colours of the full-screen prompt: the badge green over either theme and the
// buttons' fade while they unlock.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/reminder/prompt_colors.h"

namespace vantrel::icon {
// Found by argument-dependent lookup, so failures print the four bytes.
static void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << int(c.R) << ", " << int(c.G) << ", " << int(c.B) << ", " << int(c.A) << ")";
}
}  // namespace vantrel::icon

namespace vantrel::reminder {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kZinc900{0x18, 0x18, 0x1B, 255};

TEST(PromptBadge, GreenAtAlpha41OverEachTheme) {
    // (34·41 + 255·214) / 255 = 219.47 → 219; (197·41 + 255·214) / 255 = 245.67 → 246; ...
    EXPECT_EQ(badgeColor(kWhite), (Color{219, 246, 229, 255}));
    // (34·41 + 24·214) / 255 = 25.61 → 26; (197·41 + 24·214) / 255 = 51.82 → 52; ...
    EXPECT_EQ(badgeColor(kZinc900), (Color{26, 52, 38, 255}));
    // The background's alpha is kept, whatever the green's.
    EXPECT_EQ(badgeColor(Color{255, 255, 255, 128}).A, 128);
}

struct MixCase {
    Color first;
    Color second;
    double p;
    Color mixed;
};

TEST(PromptMix, WeighsEachChannelAndRoundsHalvesUp) {
    const MixCase cases[] = {
        {{228, 228, 231, 255}, {59, 130, 246, 255}, 0, {228, 228, 231, 255}},
        {{228, 228, 231, 255}, {59, 130, 246, 255}, 1, {59, 130, 246, 255}},
        // 143.5 → 144, 179 → 179, 238.5 → 239
        {{228, 228, 231, 255}, {59, 130, 246, 255}, 0.5, {144, 179, 239, 255}},
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 0.5, {128, 128, 128, 128}},
        {{0, 10, 0, 0}, {255, 20, 1, 255}, 0.25, {64, 13, 0, 64}},
        // Outside 0..1 (or not a number) the nearer end holds.
        {{10, 20, 30, 40}, {50, 60, 70, 80}, -0.5, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {50, 60, 70, 80}, 1.5, {50, 60, 70, 80}},
        {{10, 20, 30, 40}, {50, 60, 70, 80}, std::nan(""), {10, 20, 30, 40}},
    };
    for (const MixCase& c : cases)
        EXPECT_EQ(mixColor(c.first, c.second, c.p), c.mixed) << "p = " << c.p;
}

const ButtonPalette kPalette{
    .Accent = {59, 130, 246, 255},
    .AccentText = {255, 255, 255, 255},
    .Surface = {244, 244, 245, 255},
    .Text = {24, 24, 27, 255},
    .PressedSurface = {228, 228, 231, 255},
    .Border = {212, 212, 216, 255},
};

TEST(PromptButtons, LockedButtonsFadeFromPressedSurfaceToTheirRestingColours) {
    const ButtonColors primaryAtStart = unlockButtonColors(kPalette, true, false, 0);
    EXPECT_EQ(primaryAtStart, (ButtonColors{kPalette.PressedSurface, kPalette.Text, true, kPalette.Border}));
    const ButtonColors primaryHalf = unlockButtonColors(kPalette, true, false, 0.5);
    EXPECT_EQ(primaryHalf.Background, (Color{144, 179, 239, 255}));
    EXPECT_EQ(primaryHalf.Label, (Color{140, 140, 141, 255}));  // 139.5, 139.5, 141
    EXPECT_TRUE(primaryHalf.Bordered);
    const ButtonColors secondaryHalf = unlockButtonColors(kPalette, false, false, 0.5);
    EXPECT_EQ(secondaryHalf.Background, (Color{236, 236, 238, 255}));
    EXPECT_EQ(secondaryHalf.Label, kPalette.Text);
    EXPECT_TRUE(secondaryHalf.Bordered);
}

TEST(PromptButtons, UnlockedPrimaryDropsItsBorderAndSecondaryKeepsIt) {
    EXPECT_EQ(unlockButtonColors(kPalette, true, true, 1),
              (ButtonColors{kPalette.Accent, kPalette.AccentText, false, kPalette.Border}));
    EXPECT_EQ(unlockButtonColors(kPalette, false, true, 1),
              (ButtonColors{kPalette.Surface, kPalette.Text, true, kPalette.Border}));
}

}  // namespace
}  // namespace vantrel::reminder
