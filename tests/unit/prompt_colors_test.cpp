// The computed colours of the full-screen prompt: the badge green over either theme and the
// buttons' fade while they unlock (the mix itself: palette_test.cpp).
#include <gtest/gtest.h>

#include "core/reminder/prompt_colors.h"
#include "test_support.h"

namespace vantrel::reminder {
namespace {

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kZinc900{0x18, 0x18, 0x1B, 255};

TEST(PromptBadge, GreenAtAlpha41OverEachTheme) {
    // (34·41 + 255·214) / 255 = 219.47 → 219; (197·41 + 255·214) / 255 = 245.67 → 246; ...
    EXPECT_EQ(badgeColor(kWhite), (Rgba{219, 246, 229, 255}));
    // (34·41 + 24·214) / 255 = 25.61 → 26; (197·41 + 24·214) / 255 = 51.82 → 52; ...
    EXPECT_EQ(badgeColor(kZinc900), (Rgba{26, 52, 38, 255}));
    // The background's alpha is kept, whatever the green's.
    EXPECT_EQ(badgeColor(Rgba{255, 255, 255, 128}).A, 128);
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
    EXPECT_EQ(primaryHalf.Background, (Rgba{144, 179, 239, 255}));
    EXPECT_EQ(primaryHalf.Label, (Rgba{140, 140, 141, 255}));  // 139.5, 139.5, 141
    EXPECT_TRUE(primaryHalf.Bordered);
    const ButtonColors secondaryHalf = unlockButtonColors(kPalette, false, false, 0.5);
    EXPECT_EQ(secondaryHalf.Background, (Rgba{236, 236, 238, 255}));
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
