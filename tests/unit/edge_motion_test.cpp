// What moves on the Edge Pulse strip: the waves on the liquid, the ripple rings of a click,
// the breathing opacity and the numbers that fade in. Time is handed in; nothing waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/edgepulse/colors.h"
#include "core/edgepulse/hover_copy.h"
#include "core/edgepulse/idle_pacing.h"
#include "core/edgepulse/ripple.h"
#include "core/edgepulse/silhouette.h"
#include "core/edgepulse/strip_body.h"
#include "core/edgepulse/text_shadow.h"
#include "core/edgepulse/waves.h"

namespace vantrel::edgepulse {
namespace {

using std::chrono::milliseconds;

TEST(EdgeWaves, LoopsRunFromTheirFirstFrameAndWrap) {
    const struct {
        Duration since, period;
        float value;
    } cases[] = {
        {0ms, 2100ms, 0},          {1050ms, 2100ms, 0.5f},
        {2100ms, 2100ms, 0},       {3150ms, 2100ms, 0.5f},
        {-525ms, 2100ms, 0.75f},   {2100ms - Duration(1), 2100ms, 0},  // would round up to 1 in a float
        {1s, Duration::zero(), 0},
    };
    for (const auto& c : cases) {
        const float v = LoopValue(c.since, c.period);
        EXPECT_NEAR(v, c.value, 1e-6) << c.since.count() << " of " << c.period.count();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }

    const WaveClocks at = sampleWaves(1400ms, 56);
    EXPECT_TRUE(at.On);
    EXPECT_NEAR(at.Travel, 1.4 / 2.1, 1e-6);
    EXPECT_NEAR(at.B0, 0.5, 1e-6);
    EXPECT_NEAR(at.B1, 1.4 / 3.6, 1e-6);
    EXPECT_NEAR(at.B2, 1.4 / 4.5, 1e-6);
}

TEST(EdgeWaves, RevealGrowsFromWidth22To55Point5) {
    const struct { float width, reveal; } cases[] = {{10, 0}, {22, 0}, {38.75f, 0.5f}, {55.5f, 1}, {56, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(sampleWaves(0ms, c.width).Reveal, c.reveal) << c.width;
}

TEST(EdgeWaves, SurfaceIsSampledEvery1Point25Px) {
    DrawList ops;
    fillWave(ops, 0, 10, 40, 20, 3, 28, 0, kGreen);
    ASSERT_EQ(ops.size(), 1u);
    const Path& p = ops[0].Shape;
    const std::vector<float> xs = {0, 1.25f, 2.5f, 3.75f, 5, 6.25f, 7.5f, 8.75f, 10, 10, 0};
    ASSERT_EQ(p.size(), xs.size() + 1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_EQ(p[i].Op, i == 0 ? PathElement::Kind::Move : PathElement::Kind::Line) << i;
        EXPECT_EQ(p[i].To.X, xs[i]) << i;
    }
    EXPECT_EQ(p[9].To.Y, 40);
    EXPECT_EQ(p[10].To.Y, 40);
    EXPECT_EQ(p.back().Op, PathElement::Kind::Close);
    EXPECT_EQ(p[0].To.Y, 20) << "phase 0 starts on the rest line";
    EXPECT_NEAR(p[0].To.Y - waveSurfaceY(7, 0, 20, 3, 28, 0), 3, 1e-9) << "a quarter wavelength on: a crest";
    // The fill fades from the wave's colour at its highest point to nothing at its bottom.
    float top = 40;
    for (const PathElement& e : p)
        if (e.Op != PathElement::Kind::Close) top = std::min(top, e.To.Y);
    EXPECT_EQ(ops[0].GradientTop, top);
    EXPECT_EQ(ops[0].GradientBottom, 40);
    EXPECT_EQ(ops[0].Color, kGreen);
    EXPECT_EQ(ops[0].Color2, WithAlpha(kGreen, 0));
}

// The surface points of a wave path: all but its two bottom corners and the close.
std::vector<PointF> surfaceOf(const DrawOp& wave) {
    std::vector<PointF> points;
    for (std::size_t i = 0; i + 3 < wave.Shape.size(); ++i)
        points.push_back(wave.Shape[i].To);
    return points;
}

TEST(EdgeWaves, ThreeLayersDarkestFirstWithTheirOwnHeightsAndDrift) {
    const RectF strip{0, 0, 56, 280};
    // Every breath at its peak: full height and the rest lines at their lowest.
    const WaveClocks clocks{.On = true, .Travel = 0.4f, .B0 = 0.25f, .B1 = 0.25f, .B2 = 0.25f, .Reveal = 1};
    DrawList ops;
    paintWaves(ops, strip, 135, 0.3f, clocks);
    ASSERT_EQ(ops.size(), 3u);
    const Rgba colours[] = {{28, 162, 77, 245}, {34, 197, 94, 173}, {83, 210, 129, 99}};
    const float amplitude[] = {3, 2.76f, 2.52f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(::testing::Message() << "wave " << i);
        EXPECT_EQ(ops[i].Op, DrawOp::Kind::GradientPath);
        EXPECT_EQ(ops[i].Color, colours[i]);
        EXPECT_EQ(ops[i].GradientBottom, 161) << "26 below the surface";
        const float rest = 135.0f + static_cast<float>(i + 1);
        float lo = 1e9f, hi = -1e9f;
        for (PointF p : surfaceOf(ops[i])) {
            lo = std::min(lo, p.Y - rest);
            hi = std::max(hi, p.Y - rest);
        }
        EXPECT_NEAR(-lo, amplitude[i], 0.05);
        EXPECT_NEAR(hi, amplitude[i], 0.05);
        EXPECT_EQ(surfaceOf(ops[i]).back().X, 56.0f) << "reaches the far side";
    }

    DrawList low;
    paintWaves(low, strip, 270, 0.3f, clocks);
    EXPECT_EQ(low[0].GradientBottom, 280) << "never below the strip";
}

TEST(EdgeWaves, CrestsTravelTowardsPlusX) {
    // One sampling step of travel later every wave has moved one sample to the right.
    const float step = 1.25f / 28.0f;
    const WaveClocks before{.On = true, .Travel = 0.9f, .B0 = 0.1f, .B1 = 0.6f, .B2 = 0.3f, .Reveal = 1};
    WaveClocks after = before;
    after.Travel = before.Travel + step;  // past 1 for the later layers: they wrap
    DrawList a, b;
    paintWaves(a, {0, 0, 56, 280}, 100, 1.5f, before);
    paintWaves(b, {0, 0, 56, 280}, 100, 1.5f, after);
    for (int i = 0; i < 3; ++i) {
        const std::vector<PointF> was = surfaceOf(a[i]), now = surfaceOf(b[i]);
        for (std::size_t k = 0; k + 2 < was.size(); ++k)
            EXPECT_NEAR(now[k + 1].Y, was[k].Y, 1e-3) << "wave " << i << ", sample " << k;
    }
}

TEST(EdgeRipple, RingsOnACollapsedStripWithoutAPointerPosition) {
    const struct {
        Duration age;
        std::vector<RippleDot> dots;
    } cases[] = {
        {-1ms, {}},
        {0ms, {{2, 137, 6, {255, 255, 255, 61}}}},
        {90ms,
         {{-8.199707f, 126.800293f, 26.399414f, {255, 255, 255, 48}}, {2, 137, 6, {255, 255, 255, 40}}}},
        {480ms,
         {{-20, 115, 50, {255, 255, 255, 0}}, {-19.85498f, 115.14502f, 49.709961f, {255, 255, 255, 1}}}},
        {559ms, {{-19.999735f, 115.000265f, 49.99947f, {255, 255, 255, 0}}}},
        {560ms, {}},
        {5s, {}},
    };
    for (const auto& c : cases) {
        const std::vector<RippleDot> dots = rippleDots(c.age, -1, -1, 280, 10);
        ASSERT_EQ(dots.size(), c.dots.size()) << c.age.count();
        for (std::size_t i = 0; i < dots.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << c.age.count() << " ns, ring " << i);
            EXPECT_NEAR(dots[i].X, c.dots[i].X, 1e-4);
            EXPECT_NEAR(dots[i].Y, c.dots[i].Y, 1e-4);
            EXPECT_NEAR(dots[i].Size, c.dots[i].Size, 1e-4);
            EXPECT_EQ(dots[i].Color, c.dots[i].Color);
        }
    }
}

TEST(EdgeRipple, CentredOnThePointerAndScaledToTheWidth) {
    const std::vector<RippleDot> at = rippleDots(480ms, 30, 60, 280, 56);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[0].Size, 2 * (8 + 0.9f * 56) + 6, 1e-4);
    EXPECT_NEAR(at[0].X + at[0].Size / 2, 30, 1e-4);
    EXPECT_NEAR(at[0].Y + at[0].Size / 2, 60, 1e-4);
    const std::vector<RippleDot> halfKnown = rippleDots(0ms, 30, -1, 280, 56);
    ASSERT_EQ(halfKnown.size(), 1u);
    EXPECT_EQ(halfKnown[0].X, 25) << "either coordinate unknown: the centre";
    EXPECT_EQ(halfKnown[0].Y, 137);
}

TEST(EdgeRipple, AsksForFramesOnlyWhileVisible) {
    const struct {
        Duration age;
        bool alive;
    } cases[] = {{-1ms, false}, {-1h, false}, {0ms, true}, {559ms, true}, {560ms, false}};
    for (const auto& c : cases)
        EXPECT_EQ(RippleAlive(c.age), c.alive) << c.age.count();
}

TEST(EdgeRipple, PaintedAsCirclesInsideTheOutline) {
    const RectF rect{4, 8, 10, 280};
    const std::vector<RippleDot> dots = rippleDots(90ms, -1, -1, 280, 10);
    DrawList ops;
    paintRipples(ops, true, false, rect, 10, dots);
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].Op, DrawOp::Kind::Save);
    EXPECT_EQ(ops[1].Op, DrawOp::Kind::ClipPath);
    EXPECT_EQ(ops[1].Shape, stripSilhouette(true, false, 4, 8, 10, 280, 10));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ops[2 + i].Op, DrawOp::Kind::FillRect);
        EXPECT_EQ(ops[2 + i].Rect, (RectF{4 + dots[i].X, 8 + dots[i].Y, dots[i].Size, dots[i].Size}));
        EXPECT_EQ(ops[2 + i].Radius, dots[i].Size / 2);
        EXPECT_EQ(ops[2 + i].Color, dots[i].Color);
    }
    EXPECT_EQ(ops[4].Op, DrawOp::Kind::Restore);

    for (RectF r : {RectF{0, 0, 0.5f, 280}, RectF{0, 0, 10, 0}}) {
        DrawList none;
        paintRipples(none, false, false, r, 10, dots);
        EXPECT_TRUE(none.empty());
    }
    DrawList noDots;
    paintRipples(noDots, false, false, rect, 10, {});
    EXPECT_TRUE(noDots.empty());
}

TEST(EdgeOpacity, BreathesWithinTheRangeOfEachPhase) {
    const struct {
        const char* name;
        int phase;
        float width, lo, hi;
        Duration breath;
    } cases[] = {
        {"rising", 1, 10, 0.68f, 0.80f, 1800ms},
        {"overtime, collapsed", 2, 10, 0.45f, 1.0f, 560ms},
        {"overtime, expanded", 2, 56, 0.85f, 1.0f, 560ms},
        {"no target", 0, 56, 1.0f, 1.0f, 1800ms},
    };
    const Instant start = Instant::FromUtc(1'700'000'000'000'000'000, 3600);
    for (const auto& c : cases) {
        float lo = 2, hi = -1;
        for (Duration t{}; t < c.breath; t += 1ms) {
            const float n = StripOpacity(c.phase, c.width, start + t);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            EXPECT_NEAR(StripOpacity(c.phase, c.width, start + t + c.breath), n, 1e-5) << c.name;
        }
        EXPECT_NEAR(lo, c.lo, 1e-4) << c.name;
        EXPECT_NEAR(hi, c.hi, 1e-4) << c.name;
    }
}

TEST(EdgeOpacity, PulseFollowsTheWallClockInWholeMilliseconds) {
    const struct {
        Duration sinceEpoch;
        float pulse;
    } cases[] = {
        {0ms, 0.5f}, {450ms, 1}, {450ms + std::chrono::microseconds(999), 1}, {1350ms, 0}, {900ms, 0.5f}};
    for (const auto& c : cases)
        EXPECT_NEAR(stripPulse(Instant::FromUtc(c.sinceEpoch.count(), 0), 900), c.pulse, 1e-6)
            << c.sinceEpoch.count();
    EXPECT_EQ(stripPulse(Instant(), 900), 0.5f) << "no frame time: the epoch";
}

TEST(EdgeOpacity, BreathesInStepsOfItsSwingEachShownWhenItFalls) {
    const struct {
        const char* name;
        int phase;
        float width, lo, hi;
        Duration breath;
    } cases[] = {
        {"rising", 1, 10, 0.68f, 0.80f, 1800ms},
        {"overtime, collapsed", 2, 10, 0.45f, 1.0f, 560ms},
        {"overtime, expanded", 2, 56, 0.85f, 1.0f, 560ms},
    };
    const Instant start = Instant::FromUtc(1'700'000'000'123'456'789, 3600);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const float step = (c.hi - c.lo) / kBreathSteps;
        float lo = 2, hi = -1;
        int frames = 0;
        // Frames at the instants the pacing names: each shows the next step, and between
        // two of them the opacity shown does not change.
        for (Instant t = start; t.Before(start + c.breath);) {
            const float shown = BreathOpacity(c.phase, c.width, t);
            EXPECT_NEAR(shown, StripOpacity(c.phase, c.width, t), step / 2 + 1e-5);
            lo = std::min(lo, shown);
            hi = std::max(hi, shown);
            const std::optional<Duration> next = UntilBreathStep(c.phase, t);
            ASSERT_TRUE(next.has_value());
            EXPECT_GE(*next, 1ms);
            EXPECT_EQ(BreathOpacity(c.phase, c.width, t + *next - 1ns), shown);
            EXPECT_NEAR(std::abs(BreathOpacity(c.phase, c.width, t + *next) - shown), step, 1e-5);
            t = t + *next;
            ++frames;
        }
        EXPECT_NEAR(lo, c.lo, 1e-5);
        EXPECT_NEAR(hi, c.hi, 1e-5);
        // Up and down once: every step twice, give or take the one the breath began on.
        EXPECT_GE(frames, 2 * kBreathSteps - 1);
        EXPECT_LE(frames, 2 * kBreathSteps + 1);
    }
    EXPECT_EQ(BreathOpacity(0, 10, start), 1.0f);
    EXPECT_FALSE(UntilBreathStep(0, start).has_value()) << "no target running: nothing breathes";
}

TEST(EdgeLiquid, RisesAPixelAtATimeWhenTheSegmentReachesIt) {
    const Instant now = Instant::FromUtc(1'700'000'000'000'000'000, 0);
    const struct {
        const char* name;
        timer::Mode mode;
        Duration target, elapsed;
        std::optional<Duration> next;
    } cases[] = {
        // 28 minutes: 6 s a pixel.
        {"just started: the first pixel at half of one", timer::ModeFocus, 28min, 0s, 3s},
        {"on a pixel: half a pixel on", timer::ModeFocus, 28min, 60s, 3s},
        {"just past a half", timer::ModeFocus, 28min, 63s, 6s},
        {"just before one", timer::ModeFocus, 28min, 63s - 1ms, 1ms},
        {"in overtime the red zone grows on", timer::ModeFocus, 28min, 40min, 3s},
        {"past the highest ratio shown", timer::ModeFocus, 28min, 4368s, std::nullopt},  // 2.6 × 28 min
        {"a Break", timer::ModeBreak, 28min, 60s, std::nullopt},
        {"no target", timer::ModeFocus, 0s, 60s, std::nullopt},
    };
    for (const auto& c : cases) {
        timer::Snapshot s;
        s.Mode = c.mode;
        s.FocusTarget = c.target;
        s.SegmentSince = now - c.elapsed;
        const std::optional<Duration> next = UntilLiquidStep(s, now);
        EXPECT_EQ(next.has_value(), c.next.has_value()) << c.name;
        if (next && c.next) {
            // A millisecond past the step, so that the frame there surely sees it.
            EXPECT_NEAR(std::chrono::duration<double>(*next).count(),
                        std::chrono::duration<double>(*c.next + 1ms).count(), 1e-6)
                << c.name;
            const auto pixelAt = [&](Duration elapsed) {
                return RatioOnPixels(static_cast<double>(elapsed.count()) /
                                     static_cast<double>(c.target.count()));
            };
            EXPECT_NEAR(pixelAt(c.elapsed + *next) - pixelAt(c.elapsed), 1.0 / 280, 1e-9) << c.name;
            EXPECT_EQ(pixelAt(c.elapsed + *next - 2ms), pixelAt(c.elapsed)) << c.name << ": not before";
        }
    }
    EXPECT_EQ(RatioOnPixels(0.8), 224.0 / 280);
    EXPECT_EQ(RatioOnPixels(0.3 + 0.4 / 280), 84.0 / 280) << "below half a pixel: the pixel below";
}

TEST(EdgeHoverCopy, ShadowIsBlurredAsAGaussianOfHalfTheBlur) {
    EXPECT_EQ(BlurReach(2), 3);
    EXPECT_EQ(BlurReach(4), 6);
    EXPECT_EQ(BlurReach(0), 0);

    // One covered pixel in the middle of a 9 × 9 mask spreads over the reach of the blur.
    const int n = 9, mid = 4;
    std::vector<std::uint8_t> dot(n * n, 0);
    dot[mid * n + mid] = 255;
    BlurCoverage(dot, n, n, 2);
    auto at = [&](int x, int y) { return static_cast<int>(dot[y * n + x]); };
    // A Gaussian of deviation 1: the centre keeps 0.399² of it, one pixel over 0.242 × 0.399.
    EXPECT_NEAR(at(mid, mid), 41, 1);
    EXPECT_NEAR(at(mid + 1, mid), 25, 1);
    EXPECT_EQ(at(mid + 1, mid), at(mid - 1, mid));
    EXPECT_EQ(at(mid, mid + 1), at(mid + 1, mid));
    EXPECT_GT(at(mid + 2, mid), 0);
    EXPECT_EQ(at(mid + 4, mid), 0) << "nothing beyond the reach";
    int sum = 0;
    for (std::uint8_t v : dot)
        sum += v;
    EXPECT_NEAR(sum, 255, 12) << "the shadow is spread, not made stronger";

    // A wide covered band keeps its full strength inside and softens its edge over the reach.
    const int w = 15;
    std::vector<std::uint8_t> band(w * n, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < 10; ++x)
            band[y * w + x] = 255;
    BlurCoverage(band, w, n, 2);
    EXPECT_EQ(band[mid * w + 5], 255) << "inside, farther from its edges than the reach";
    EXPECT_NEAR(band[mid * w + 9], 178, 1) << "its last pixel";
    EXPECT_NEAR(band[mid * w + 10], 77, 1) << "the first one beside it";
    EXPECT_EQ(band[mid * w + 13], 0);

    std::vector<std::uint8_t> same = band;
    BlurCoverage(same, w, n, 0);
    EXPECT_EQ(same, band) << "no blur leaves it as it is";
    BlurCoverage(same, w, n + 1, 2);
    EXPECT_EQ(same, band) << "a mask of the wrong size is left alone";
}

TEST(EdgeHoverCopy, LinesForEachModeFadingIn) {
    const Rgba text{255, 255, 255, 255}, secondary{255, 255, 255, 184};
    const Rgba shadow{0, 0, 0, 140}, secondaryShadow{0, 0, 0, 115};
    const struct {
        const char* name;
        timer::Mode mode;
        int percent;
        Duration elapsed, target;
        std::vector<CopyLine> lines;
    } cases[] = {
        {"break",
         timer::ModeBreak,
         0,
         4min + 5s,
         25min,
         {{"4:05", 13, true, text, shadow, 0}, {"On break", 10, false, secondary, secondaryShadow, 0}}},
        {"focus without a target",
         timer::ModeFocus,
         0,
         12min,
         0s,
         {{"0%", 13, true, text, shadow, 8},
          {"12:00", 11, false, text, shadow, 0},
          {"/ \xE2\x80\x94", 10, false, secondary, secondaryShadow, 0}}},
        {"focus with a target",
         timer::ModeFocus,
         48,
         12min,
         25min,
         {{"48%", 13, true, text, shadow, 8},
          {"12:00", 11, false, text, shadow, 0},
          {"/ 25:00", 10, false, secondary, secondaryShadow, 0}}},
        {"far past the target",
         timer::ModeFocus,
         1000,
         5h,
         25min,
         {{"\xE2\x88\x9E%", 13, true, text, shadow, 8},
          {"5:00:00", 11, false, text, shadow, 0},
          {"/ 25:00", 10, false, secondary, secondaryShadow, 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoverCopyLines(c.mode, c.percent, c.elapsed, c.target, 1.0f, "On break"), c.lines)
            << c.name;
}

TEST(EdgeHoverCopy, FadesWithTheHoverFactor) {
    const std::vector<CopyLine> half = HoverCopyLines(timer::ModeFocus, 48, 12min, 25min, 0.5f, "");
    ASSERT_EQ(half.size(), 3u);
    EXPECT_EQ(half[0].Color.A, 128);
    EXPECT_EQ(half[0].ShadowColor.A, 70) << "0.55 × 0.5";
    EXPECT_EQ(half[2].Color.A, 92) << "184 / 255 × 0.5";
    EXPECT_EQ(half[2].ShadowColor.A, 57) << "0.45 × 0.5";
    EXPECT_EQ(HoverCopyLines(timer::ModeFocus, 48, 12min, 25min, 0.0101f, "").size(), 3u);
    EXPECT_TRUE(HoverCopyLines(timer::ModeFocus, 48, 12min, 25min, 0.01f, "").empty());
    EXPECT_TRUE(HoverCopyLines(timer::ModeBreak, 0, 1min, 0s, 0.0f, "On break").empty());
}

}  // namespace
}  // namespace vantrel::edgepulse
