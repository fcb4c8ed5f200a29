// The one colour mix, in both precisions its users work in.
#include "core/palette/mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/palette/palette.h"
#include "test_support.h"

namespace vantrel::palette {
namespace {

struct MixCase {
    Rgba first;
    Rgba second;
    double t;
    Rgba mixed;
};

TEST(PaletteMix, WeighsEachChannelAndRoundsHalvesUp) {
    const MixCase cases[] = {
        {{228, 228, 231, 255}, kBlue, 0, {228, 228, 231, 255}},
        {{228, 228, 231, 255}, kBlue, 1, kBlue},
        // 143.5 → 144, 179 → 179, 238.5 → 239
        {{228, 228, 231, 255}, kBlue, 0.5, {144, 179, 239, 255}},
        {kTransparent, kWhite, 0.5, {128, 128, 128, 128}},  // alpha mixes too
        {{0, 10, 0, 0}, {255, 20, 1, 255}, 0.25, {64, 13, 0, 64}},
        {kGreen, kAmber, 0.5, {0x86, 0xBC, 0x33, 0xFF}},
        {kAmber, kRed, 0.5, {0xED, 0x7C, 0x26, 0xFF}},
        // Outside 0..1 (or not a number) the nearer end holds.
        {{10, 20, 30, 40}, {50, 60, 70, 80}, -0.5, {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {50, 60, 70, 80}, 1.5, {50, 60, 70, 80}},
        {{10, 20, 30, 40}, {50, 60, 70, 80}, std::nan(""), {10, 20, 30, 40}},
        {{10, 20, 30, 40}, {50, 60, 70, 80}, -std::numeric_limits<double>::infinity(), {10, 20, 30, 40}},
        {{255, 255, 255, 255}, {255, 255, 255, 255}, 0.3, {255, 255, 255, 255}},  // no overflow at the top
    };
    for (const MixCase& c : cases) {
        EXPECT_EQ(Mix(c.first, c.second, c.t), c.mixed) << "t = " << c.t << " in double";
        EXPECT_EQ(Mix(c.first, c.second, static_cast<float>(c.t)), c.mixed) << "t = " << c.t << " in float";
    }
}

}  // namespace
}  // namespace vantrel::palette
