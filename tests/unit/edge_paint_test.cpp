// The Edge Pulse strip's still picture: its colour arithmetic, the liquid's bands at each
// ratio, the glow, the body and its outline. Nothing is rasterised: the draw list is read as
// a painter would replay it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/edgepulse/colors.h"
#include "core/edgepulse/liquid.h"
#include "core/edgepulse/silhouette.h"
#include "core/edgepulse/strip_body.h"
#include "test_support.h"

namespace vantrel::edgepulse {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

constexpr Rgba rgb(std::uint32_t hex) {
    return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 0xFF};
}

// The collapsed strip in its own coordinates.
constexpr RectF kStrip{0, 0, 10, 280};

// A stretch of liquid as it shows: from top to bottom (y grows downwards), with its colour
// at both ends; a solid fill has the same colour at both.
struct VisibleBand {
    float Top, Bottom;
    Rgba Upper, Lower;
};

// The part of every fill and gradient rectangle inside the clip rectangle in force, with the
// colour at a cut edge read off the gradient's straight line between its two stops. Paths
// are not followed: a list with path ops is not what this reads.
std::vector<VisibleBand> visibleBands(const DrawList& ops) {
    std::vector<VisibleBand> out;
    std::vector<std::optional<RectF>> clips{std::nullopt};
    for (const DrawOp& op : ops) {
        switch (op.Op) {
            case DrawOp::Kind::Save:
                clips.push_back(clips.back());
                break;
            case DrawOp::Kind::Restore:
                clips.pop_back();
                break;
            case DrawOp::Kind::ClipRect:
                EXPECT_FALSE(clips.back()) << "nested rectangle clips are not read here";
                clips.back() = op.Rect;
                break;
            case DrawOp::Kind::FillRect:
            case DrawOp::Kind::GradientRect: {
                float top = op.Rect.Y, bottom = op.Rect.Y + op.Rect.H;
                if (clips.back()) {
                    top = std::max(top, clips.back()->Y);
                    bottom = std::min(bottom, clips.back()->Y + clips.back()->H);
                }
                if (bottom <= top) break;
                if (op.Op == DrawOp::Kind::FillRect) {
                    out.push_back({top, bottom, op.Color, op.Color});
                    break;
                }
                const float span = op.GradientBottom - op.GradientTop;
                auto at = [&](float y) { return Mix(op.Color, op.Color2, (y - op.GradientTop) / span); };
                out.push_back({top, bottom, at(top), at(bottom)});
                break;
            }
            default:
                ADD_FAILURE() << "unexpected op " << static_cast<int>(op.Op);
        }
    }
    EXPECT_EQ(clips.size(), 1u) << "every Save is restored";
    // Drawn bottom band first; read top down.
    std::sort(out.begin(), out.end(),
              [](const VisibleBand& a, const VisibleBand& b) { return a.Top < b.Top; });
    return out;
}

TEST(EdgeColours, MixAndAlphaRoundHalfUpInBytes) {
    EXPECT_EQ(Mix(kGreen, kAmber, 0.5f), rgb(0x86BC33));
    EXPECT_EQ(Mix(kAmber, kRed, 0.5f), rgb(0xED7C26));
    EXPECT_EQ(Mix(kGreen, kAmber, -3.0f), kGreen) << "t is held to 0..1";
    EXPECT_EQ(Mix(kGreen, kAmber, 7.0f), kAmber);
    EXPECT_EQ(Mix(kGreen, kAmber, kNaN), kGreen);
    EXPECT_EQ(Mix(kTransparent, kWhite, 0.5f), (Rgba{128, 128, 128, 128})) << "alpha mixes too";

    const struct {
        float v;
        std::uint8_t byte;
    } bytes[] = {{-1, 0}, {0, 0}, {kNaN, 0}, {0.24f, 61}, {0.156f, 40}, {0.5f, 128}, {1, 255}, {4, 255}};
    for (const auto& c : bytes)
        EXPECT_EQ(AlphaByte(c.v), c.byte) << c.v;

    EXPECT_EQ(WithAlpha(kSecondaryTextColor, 0.5f), (Rgba{255, 255, 255, 92})) << "184 / 255 × 0.5";
    EXPECT_EQ(WithAlpha(kGreen, 0.0f), (Rgba{0x22, 0xC5, 0x5E, 0})) << "colour kept, alpha 0";
}

TEST(EdgeColours, RatiosOutsideTheStripAreHeldToIt) {
    const struct {
        float in, out;
    } cases[] = {{kNaN, 0},    {kInf, 0},    {-kInf, 0},   {-0.5f, 0},   {0, 0},
                 {1.5f, 1.5f}, {2.6f, 2.6f}, {2.7f, 2.6f}, {1e30f, 2.6f}};
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeRatio(c.in), c.out) << c.in;
    EXPECT_EQ(overtimeRedFrac(kNaN), 0.0f);
    EXPECT_EQ(overtimeRedFrac(50.0f), 1.0f);
    EXPECT_FLOAT_EQ(overtimeRedStretch(50.0f), 2.0f);
}

TEST(EdgeColours, SurfaceTurnsFromGreenThroughAmberToRed) {
    const struct {
        float ratio;
        Rgba surface;
    } cases[] = {
        {0, kGreen},           {0.3f, kGreen}, {0.6f, kGreen}, {0.8f, rgb(0x86BC33)}, {1.0f, kAmber},
        {1.5f, rgb(0xED7C26)}, {2.0f, kRed},   {2.3f, kRed},   {2.6f, kRed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripSurfaceColor(c.ratio), c.surface) << c.ratio;
}

TEST(EdgeColours, OvertimeColumnMatchesItsBands) {
    // At 1.5 the red zone is the upper half: its bottom edge amber, its top the surface.
    EXPECT_EQ(colorAtOvertime(0.5f, 1.5f), kAmber);
    EXPECT_EQ(colorAtOvertime(1.0f, 1.5f), rgb(0xED7C26));
    EXPECT_EQ(colorAtOvertime(0.0f, 1.5f), kGreen);
    EXPECT_EQ(colorAtOvertime(0.05f, 1.5f), kGreen) << "the green band is 10 % high";
    // Beyond twice the target the bottom deepens: at the ceiling it is the amber–red midpoint.
    EXPECT_EQ(colorAtOvertime(0.0f, 2.6f), rgb(0xED7C26));
    EXPECT_EQ(colorAtOvertime(-4.0f, 2.3f), rgb(0xEC8E1C)) << "positions are held to the strip";
}

struct LiquidCase {
    const char* name;
    float ratio;
    std::vector<VisibleBand> bands;  // top down
};

TEST(EdgeLiquid, ShowsTheBandsOfEachRatio) {
    const Rgba mid18 = Mix(kGreen, kAmber, 0.5f);
    const LiquidCase cases[] = {
        {"0.3: the lowest 84 px green and nothing else", 0.3f, {{196, 280, kGreen, kGreen}}},
        {"0.8: solid green to 168 px, then the ramp up to the surface at 224 px",
         0.8f,
         {{56, 112, rgb(0x86BC33), kGreen}, {112, 280, kGreen, kGreen}}},
        {"1: full, green then the whole ramp to amber",
         1.0f,
         {{0, 112, kAmber, kGreen}, {112, 280, kGreen, kGreen}}},
        {"1.5: green 28, middle 112, red zone 140",
         1.5f,
         {{0, 140, rgb(0xED7C26), kAmber}, {140, 252, kAmber, kGreen}, {252, 280, kGreen, kGreen}}},
        {"1.8: no green, middle 56 from the ramp's midpoint, red zone 224",
         1.8f,
         {{0, 224, rgb(0xEE5A38), kAmber}, {224, 280, kAmber, mid18}}},
        {"2.0: one red zone, amber to red", 2.0f, {{0, 280, kRed, kAmber}}},
        {"2.3: the bottom deepens", 2.3f, {{0, 280, kRed, rgb(0xEC8E1C)}}},
        {"2.6: the bottom at the amber–red midpoint", 2.6f, {{0, 280, kRed, rgb(0xED7C26)}}},
        {"beyond the ceiling as at it", 40.0f, {{0, 280, kRed, rgb(0xED7C26)}}},
        {"empty", 0.0f, {}},
        {"not a number is empty", kNaN, {}},
        {"negative is empty", -0.4f, {}},
        {"infinite is empty", kInf, {}},
    };
    for (const LiquidCase& c : cases) {
        DrawList ops;
        paintStripFill(ops, WaveClocks{}, kStrip, c.ratio);
        const std::vector<VisibleBand> seen = visibleBands(ops);
        ASSERT_EQ(seen.size(), c.bands.size()) << c.name;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << c.name << ", band " << i);
            EXPECT_NEAR(seen[i].Top, c.bands[i].Top, 1e-3);
            EXPECT_NEAR(seen[i].Bottom, c.bands[i].Bottom, 1e-3);
            EXPECT_EQ(seen[i].Upper, c.bands[i].Upper);
            EXPECT_EQ(seen[i].Lower, c.bands[i].Lower);
        }
    }
}

TEST(EdgeLiquid, BandHeightsAndRampOfTheMiddleBand) {
    const BandHeights at15 = bandHeights(280, 0.5f);
    EXPECT_NEAR(at15.Green, 28, 1e-3);
    EXPECT_NEAR(at15.Middle, 112, 1e-3);
    EXPECT_NEAR(at15.Red, 140, 1e-3);
    EXPECT_EQ(bandHeights(280, 1.7f), (BandHeights{0, 0, 280})) << "the share is held to 1";
    EXPECT_EQ(midGradientRange(1.0f), (GradientRange{1, 1})) << "no middle band left";
    const GradientRange at18 = midGradientRange(0.8f);
    EXPECT_NEAR(at18.Lo, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(at18.Hi, 1.0f);
}

TEST(EdgeLiquid, GlowRisesAboveTheSurfaceWhileRevealed) {
    const RectF expanded{0, 0, 56, 280};
    const WaveClocks shown{.On = true, .Reveal = 1};
    const struct {
        const char* name;
        float ratio;
        WaveClocks clocks;
        std::optional<RectF> glow;
        Rgba lower;
        int waves;
    } cases[] = {
        {"half full: 11 px above, 1 px into the liquid", 0.5f, shown, RectF{0, 129, 56, 12}, kGreen, 3},
        {"full: the glow is cut at the strip's top", 1.2f, shown, RectF{0, 0, 56, 1}, rgb(0xEB9D14), 3},
        {"half revealed: half as high and half as strong",
         0.5f,
         {.On = true, .Reveal = 0.5f},
         RectF{0, 134.5f, 56, 6.5f},
         WithAlpha(kGreen, 0.5f),
         3},
        {"a liquid of 2 px or less has no waves", 0.005f, shown, RectF{0, 267.6f, 56, 12}, kGreen, 0},
        {"not revealed: neither", 0.5f, {.On = true, .Reveal = 0}, std::nullopt, {}, 0},
        {"clocks off: neither", 0.5f, {.On = false, .Reveal = 1}, std::nullopt, {}, 0},
    };
    for (const auto& c : cases) {
        DrawList ops;
        paintStripFill(ops, c.clocks, expanded, c.ratio);
        const auto flatEnd = std::find_if(ops.begin(), ops.end(),
                                          [](const DrawOp& o) { return o.Op == DrawOp::Kind::Restore; });
        ASSERT_NE(flatEnd, ops.end()) << c.name;
        std::vector<DrawOp> after(flatEnd + 1, ops.end());
        int waves = 0;
        for (const DrawOp& o : after)
            waves += o.Op == DrawOp::Kind::GradientPath;
        EXPECT_EQ(waves, c.waves) << c.name;
        if (!c.glow) {
            EXPECT_TRUE(after.empty()) << c.name;
            continue;
        }
        ASSERT_FALSE(after.empty()) << c.name;
        const DrawOp& glow = after.front();
        EXPECT_EQ(glow.Op, DrawOp::Kind::GradientRect) << c.name;
        EXPECT_NEAR(glow.Rect.Y, c.glow->Y, 1e-3) << c.name;
        EXPECT_NEAR(glow.Rect.H, c.glow->H, 1e-3) << c.name;
        EXPECT_EQ(glow.Rect.W, c.glow->W) << c.name;
        EXPECT_EQ(glow.GradientTop, glow.Rect.Y) << c.name;
        EXPECT_EQ(glow.GradientBottom, glow.Rect.Y + glow.Rect.H) << c.name;
        EXPECT_EQ(glow.Color2, c.lower) << c.name;
        EXPECT_EQ(glow.Color, WithAlpha(c.lower, 0)) << c.name << ": fades out upwards";
    }
}

TEST(EdgeOutline, CornerProfileFollowsTheWidth) {
    const struct {
        const char* name;
        bool moved;
        float w, h, m;
        CornerProfile profile;
    } cases[] = {
        {"expanded: a rounded rectangle", false, 56, 280, 56, {10, 10}},
        {"collapsed: concave flares of 5, inner corners of 5", false, 10, 280, 10, {-5, 5}},
        {"halfway: square on the edge side", false, 33, 280, 33, {0, 10}},
        {"moved while collapsed: plainly rounded", true, 10, 280, 10, {4, 4}},
        {"moved while expanded", true, 56, 280, 56, {10, 10}},
        {"a low body rounds less", false, 56, 12, 56, {6, 6}},
        {"no width", false, 0, 280, 10, {0, 0}},
        {"no height", false, 10, -3, 10, {0, 0}},
    };
    for (const auto& c : cases) {
        const CornerProfile p = stripCornerProfile(c.moved, c.w, c.h, c.m);
        EXPECT_NEAR(p.Edge, c.profile.Edge, 1e-5) << c.name;
        EXPECT_NEAR(p.Inner, c.profile.Inner, 1e-5) << c.name;
    }
}

struct Step {
    PathElement::Kind op;
    float x, y;
};

void expectOutline(const Path& path, const std::vector<Step>& steps, const char* name) {
    ASSERT_EQ(path.size(), steps.size()) << name;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(path[i].Op, steps[i].op) << name << ", step " << i;
        if (steps[i].op == PathElement::Kind::Close) continue;
        EXPECT_NEAR(path[i].To.X, steps[i].x, 1e-4) << name << ", step " << i;
        EXPECT_NEAR(path[i].To.Y, steps[i].y, 1e-4) << name << ", step " << i;
    }
}

using K = PathElement::Kind;

TEST(EdgeOutline, ExpandedIsARoundedRectangle) {
    const Path p = stripSilhouette(false, false, 0, 0, 56, 280, 56);
    expectOutline(p,
                  {{K::Move, 0, 10},
                   {K::Cubic, 10, 0},
                   {K::Line, 46, 0},
                   {K::Cubic, 56, 10},
                   {K::Line, 56, 270},
                   {K::Cubic, 46, 280},
                   {K::Line, 10, 280},
                   {K::Cubic, 0, 270},
                   {K::Close, 0, 0}},
                  "expanded");
    // A quarter circle: the control points sit κ × 10 along the tangents.
    EXPECT_NEAR(p[1].C1.Y, 10 - 5.522848f, 1e-4);
    EXPECT_EQ(p[1].C1.X, 0);
    EXPECT_NEAR(p[1].C2.X, 10 - 5.522848f, 1e-4);
    EXPECT_EQ(p[1].C2.Y, 0);
}

TEST(EdgeOutline, CollapsedFlaresOutToTheScreenEdge) {
    const Path p = stripSilhouette(false, false, 0, 0, 10, 280, 10);
    expectOutline(p,
                  {{K::Move, 0, 0},
                   {K::Cubic, 5, 5},
                   {K::Cubic, 10, 10},
                   {K::Line, 10, 270},
                   {K::Cubic, 5, 275},
                   {K::Cubic, 0, 280},
                   {K::Close, 0, 0}},
                  "collapsed");
    // The flare leaves the edge straight down and meets the inset body level.
    EXPECT_EQ(p[1].C1.X, 0);
    EXPECT_EQ(p[1].C2.Y, 5);

    expectOutline(stripSilhouette(false, false, 0, 0, 33, 280, 33),
                  {{K::Move, 0, 0},
                   {K::Line, 23, 0},
                   {K::Cubic, 33, 10},
                   {K::Line, 33, 270},
                   {K::Cubic, 23, 280},
                   {K::Line, 0, 280},
                   {K::Close, 0, 0}},
                  "halfway: square on the edge side");
    expectOutline(stripSilhouette(false, true, 0, 0, 10, 280, 10),
                  {{K::Move, 0, 4},
                   {K::Cubic, 4, 0},
                   {K::Line, 6, 0},
                   {K::Cubic, 10, 4},
                   {K::Line, 10, 276},
                   {K::Cubic, 6, 280},
                   {K::Line, 4, 280},
                   {K::Cubic, 0, 276},
                   {K::Close, 0, 0}},
                  "dragged: a plain rounded rectangle");
}

TEST(EdgeOutline, RightSideIsTheMirrorImage) {
    const struct {
        bool moved;
        float w, m;
    } cases[] = {{false, 10, 10}, {false, 56, 56}, {false, 33, 33}, {true, 10, 10}};
    const float x = 100, y = 20;
    for (const auto& c : cases) {
        const Path left = stripSilhouette(false, c.moved, x, y, c.w, 280, c.m);
        const Path right = stripSilhouette(true, c.moved, x, y, c.w, 280, c.m);
        ASSERT_EQ(left.size(), right.size());
        auto mirrored = [&](PointF p) { return PointF{2 * x + c.w - p.X, p.Y}; };
        for (std::size_t i = 0; i < left.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "width " << c.w << ", step " << i);
            EXPECT_EQ(right[i].Op, left[i].Op);
            if (left[i].Op == K::Close) continue;
            EXPECT_EQ(right[i].To, mirrored(left[i].To));
            if (left[i].Op == K::Cubic) {
                EXPECT_EQ(right[i].C1, mirrored(left[i].C1));
                EXPECT_EQ(right[i].C2, mirrored(left[i].C2));
            }
        }
    }
    // The flares now meet the right edge, at x + W.
    const Path collapsed = stripSilhouette(true, false, x, y, 10, 280, 10);
    EXPECT_EQ(collapsed.front().To, (PointF{110, 20}));
}

TEST(EdgeOutline, NothingBelowOnePixel) {
    EXPECT_TRUE(stripSilhouette(false, false, 0, 0, 0.9f, 280, 10).empty());
    EXPECT_TRUE(stripSilhouette(true, false, 0, 0, 10, 0.5f, 10).empty());
    EXPECT_FALSE(stripSilhouette(false, false, 0, 0, 1, 1, 10).empty());
}

TEST(EdgeBody, TrackAndLiquidInsideTheOutline) {
    const RectF rect{3, 4, 10, 280};
    DrawList ops;
    paintStripBody(ops, true, false, rect, 10, 0.3f, WaveClocks{});
    ASSERT_EQ(ops.size(), 9u);
    EXPECT_EQ(ops[0].Op, DrawOp::Kind::Save);
    EXPECT_EQ(ops[1].Op, DrawOp::Kind::ClipPath);
    EXPECT_EQ(ops[1].Shape, stripSilhouette(true, false, 3, 4, 10, 280, 10));
    EXPECT_EQ(ops[2].Op, DrawOp::Kind::FillRect);
    EXPECT_EQ(ops[2].Rect, rect);
    EXPECT_EQ(ops[2].Color, kTrackColor);
    EXPECT_EQ(ops[2].Radius, 0);
    DrawList liquid;
    paintStripFill(liquid, WaveClocks{}, rect, 0.3f);
    EXPECT_EQ(DrawList(ops.begin() + 3, ops.end() - 1), liquid);
    EXPECT_EQ(ops.back().Op, DrawOp::Kind::Restore);

    DrawList empty;
    paintStripBody(empty, false, false, rect, 10, 0.0f, WaveClocks{});
    EXPECT_EQ(empty.size(), 4u) << "an empty strip is only the track";
    for (RectF tiny : {RectF{0, 0, 0.5f, 280}, RectF{0, 0, 10, 0.99f}}) {
        DrawList none;
        paintStripBody(none, false, false, tiny, 10, 0.5f, WaveClocks{});
        EXPECT_TRUE(none.empty());
    }
}

}  // namespace
}  // namespace vantrel::edgepulse
