#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/icon/arc_angle.h"
#include "core/icon/blend.h"
#include "core/icon/ring_geometry.h"
#include "core/icon/stroke.h"
#include "core/icon/tray_colors.h"
#include "core/icon/tray_icon.h"
#include "core/icon/tray_ring.h"
#include "core/icon/tray_size.h"
#include "test_support.h"

namespace vantrel::icon {
namespace {

using timer::ModeBreak;
using timer::ModeFocus;

constexpr double kPi = std::numbers::pi;

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kFocusTrack{148, 163, 184, 208};
constexpr Rgba kFocusArc{59, 130, 246, 255};
constexpr Rgba kFocusGlyph{30, 64, 175, 255};
constexpr Rgba kBreakArc{34, 197, 94, 255};
constexpr Rgba kBreakGlyph{20, 91, 50, 255};

// Landmarks of a 32-pixel icon (centre 16,16; ring radius 12.48, width 4): the ring spots'
// pixel centres lie within 1.5 px of the ring's centre line, so the ring covers them fully.
struct Spot {
    int x;
    int y;
    const char* name;
};
constexpr Spot kTwelveRight{16, 2, "just right of 12 o'clock"};
constexpr Spot kThree{28, 15, "3 o'clock"};
constexpr Spot kFive{22, 26, "5 o'clock"};
constexpr Spot kSixRight{16, 28, "just right of 6 o'clock"};
constexpr Spot kSixLeft{15, 28, "just left of 6 o'clock"};
constexpr Spot kNine{3, 15, "9 o'clock"};
constexpr Spot kTwelveLeft{15, 2, "just left of 12 o'clock"};
constexpr Spot kRingSpots[] = {kTwelveRight, kThree, kFive, kSixRight, kSixLeft, kNine, kTwelveLeft};
constexpr Spot kCorner{0, 0, "corner"};
constexpr Spot kHole{9, 20, "between glyph and ring"};
constexpr Spot kFocusBar{11, 10, "left end of the Focus glyph's bar"};
constexpr Spot kRestMiddle{15, 15, "middle of the Break glyph"};

Rgba at(const RgbaImage& image, Spot s) {
    return image.At(s.x, s.y);
}

// A Focus segment with a 30-minute target, as the tracker would report it.
timer::Snapshot focus(Duration target = 30min) {
    timer::Snapshot s;
    s.Mode = ModeFocus;
    s.FocusTarget = target;
    return s;
}

timer::Snapshot rest() {
    timer::Snapshot s = focus();
    s.Mode = ModeBreak;
    return s;
}

// 2023-11-14T22:13:20Z is Unix second 1700000000, an even one.
const Instant kEvenSecond = Instant::FromUtc(1'700'000'000'000'000'000, 0);
const Instant kOddSecond = kEvenSecond + 1s;

// The icon the tray would show: the ring drawn at the segment's progress, as the desk
// refresh draws it before handing its pixels to the toolkit (tests/ui/ring_icon_test.cpp).
RgbaImage trayIcon(Duration elapsed, Instant now, const timer::Snapshot& s, int size = 32) {
    return trayRingImage(s.Mode, size, trayProgress(elapsed, now, s));
}

TEST(TrayIcon, FocusAtHalfTheTargetDrawsTheArcFromTwelveClockwiseToSix) {
    const RgbaImage image = trayIcon(15min, kOddSecond, focus());
    ASSERT_EQ(image.Size, 32);
    for (Spot s : {kTwelveRight, kThree, kFive, kSixRight})
        EXPECT_EQ(at(image, s), kFocusArc) << s.name;
    for (Spot s : {kSixLeft, kNine, kTwelveLeft})
        EXPECT_EQ(at(image, s), kFocusTrack) << s.name;
    EXPECT_EQ(at(image, kFocusBar), kFocusGlyph);
    EXPECT_EQ(at(image, kCorner), kClear);
    EXPECT_EQ(at(image, kHole), kClear);
}

TEST(TrayIcon, PastTheTargetTheRingIsFullOnEvenSecondsAndBareOnOddOnes) {
    struct Case {
        Duration elapsed;
        Instant now;
        Rgba ring;
    };
    const Case cases[] = {
        {30min, kEvenSecond, kFocusArc},  // reaching the target already counts
        {30min, kOddSecond, kFocusTrack},
        {2h, kEvenSecond + 10s, kFocusArc},
        {2h, kEvenSecond + 10s + 999ms, kFocusArc},
        {2h, kEvenSecond + 11s, kFocusTrack},
    };
    for (const Case& c : cases) {
        const RgbaImage image = trayIcon(c.elapsed, c.now, focus());
        ASSERT_EQ(image.Size, 32);
        for (Spot s : kRingSpots)
            EXPECT_EQ(at(image, s), c.ring) << s.name << " at " << c.now.Rfc3339();
        EXPECT_EQ(at(image, kFocusBar), kFocusGlyph);
    }
}

TEST(TrayIcon, BreakShowsAFullGreenRingAndTheRestGlyphWhateverTheElapsedTime) {
    const RgbaImage full = trayRingImage(ModeBreak, 32, 1);
    for (Spot s : kRingSpots)
        EXPECT_EQ(at(full, s), kBreakArc) << s.name;
    EXPECT_EQ(at(full, kRestMiddle), kBreakGlyph);
    EXPECT_EQ(at(full, kFocusBar), kClear) << "no Focus glyph";
    EXPECT_EQ(at(full, kCorner), kClear);
    EXPECT_EQ(at(full, kHole), kClear);

    for (Duration elapsed : {Duration(0min), Duration(15min), Duration(30min), Duration(3h)}) {
        for (Instant now : {kEvenSecond, kOddSecond}) {
            EXPECT_EQ(trayIcon(elapsed, now, rest()).Pixels, full.Pixels)
                << elapsed.count() << " at " << now.Rfc3339();
        }
    }
}

TEST(TrayIcon, FocusWithoutATargetShowsOnlyTheTrackAndGlyph) {
    const RgbaImage bare = trayRingImage(ModeFocus, 32, 0);
    for (Spot s : kRingSpots)
        EXPECT_EQ(at(bare, s), kFocusTrack) << s.name;
    EXPECT_EQ(at(bare, kFocusBar), kFocusGlyph);

    for (Duration target : {0min, -5min}) {
        for (Instant now : {kEvenSecond, kOddSecond}) {
            EXPECT_EQ(trayIcon(45min, now, focus(target)).Pixels, bare.Pixels) << target.count();
        }
    }
}

// Normalised, the ends of an arc that has barely begun are as close together as those of
// a full ring; a segment 100 ns old (one Windows clock tick) must not flash a full ring.
TEST(TrayIcon, FocusSegmentThatHasJustBegunShowsNoArcRatherThanAFullRing) {
    const RgbaImage bare = trayRingImage(ModeFocus, 32, 0);
    EXPECT_EQ(trayIcon(100ns, kEvenSecond, focus()).Pixels, bare.Pixels);
    EXPECT_EQ(trayRingImage(ModeFocus, 32, 1e-12).Pixels, bare.Pixels);
    EXPECT_EQ(trayRingImage(ModeFocus, 32, 1 - 1e-12).Pixels, trayRingImage(ModeFocus, 32, 1).Pixels);
}

TEST(TrayIcon, FocusTrackIsTranslucentGreyAndFullArcIsOpaqueBlue) {
    const RgbaImage track = trayRingImage(ModeFocus, 32, 0);
    const RgbaImage arc = trayRingImage(ModeFocus, 32, 1);
    for (Spot s : kRingSpots) {
        EXPECT_EQ(at(track, s), kFocusTrack) << s.name;
        EXPECT_EQ(at(arc, s), kFocusArc) << s.name;
    }
    // The arc only ever paints over the track: nothing outside the ring changes, and
    // nothing inside it stays see-through grey.
    int ringPixels = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            if (track.At(x, y) == kFocusTrack) {
                ++ringPixels;
                EXPECT_EQ(arc.At(x, y), kFocusArc) << x << "," << y;
            }
            if (track.At(x, y) == kClear) {
                EXPECT_EQ(arc.At(x, y), kClear) << x << "," << y;
            }
        }
    }
    EXPECT_GT(ringPixels, 100);
}

TEST(TrayIcon, ProgressIsTheShareOfTheTargetAndBlinksOnceItIsReached) {
    struct Case {
        timer::Mode mode;
        Duration target;
        Duration elapsed;
        Instant now;
        double progress;
    };
    const Case cases[] = {
        {ModeFocus, 30min, 0s, kEvenSecond, 0},
        {ModeFocus, 30min, 15min, kEvenSecond, 0.5},
        {ModeFocus, 30min, 7min + 30s, kOddSecond, 0.25},
        {ModeFocus, 30min, 30min - 1ms, kOddSecond, (1800 - 0.001) / 1800},
        {ModeFocus, 30min, 30min, kEvenSecond, 1},
        {ModeFocus, 30min, 30min, kOddSecond, 0},
        {ModeFocus, 30min, 5h, kEvenSecond - 1ns, 0},  // the second before, an odd one
        {ModeFocus, 0s, 10min, kEvenSecond, 0},
        {ModeFocus, -1s, 10min, kEvenSecond, 0},
        {ModeBreak, 30min, 0s, kOddSecond, 1},
        {ModeBreak, 0s, 2h, kOddSecond, 1},
        {static_cast<timer::Mode>(2), 30min, 15min, kEvenSecond, 0},  // a mode this version does not know
    };
    for (const Case& c : cases) {
        timer::Snapshot s = focus(c.target);
        s.Mode = c.mode;
        EXPECT_DOUBLE_EQ(trayProgress(c.elapsed, c.now, s), c.progress)
            << "mode " << int(c.mode) << ", elapsed " << c.elapsed.count() << " at " << c.now.Rfc3339();
    }
}

TEST(TrayIcon, UnknownModesAreDrawnInFocusColours) {
    const TrayColors work = trayColors(ModeFocus);
    EXPECT_EQ(work, (TrayColors{kFocusTrack, kFocusArc, kFocusGlyph}));
    EXPECT_EQ(trayColors(ModeBreak), (TrayColors{{134, 239, 172, 208}, kBreakArc, kBreakGlyph}));
    EXPECT_EQ(trayColors(static_cast<timer::Mode>(2)), work);
    EXPECT_EQ(trayColors(static_cast<timer::Mode>(-1)), work);
}

TEST(TrayIconSize, SmallIconMetricIsClampedTo16To48AndMadeEven) {
    const std::pair<int, int> cases[] = {
        {17, 18}, {20, 20}, {64, 48}, {0, 16},  {-3, 16}, {15, 16},
        {16, 16}, {24, 24}, {47, 48}, {48, 48}, {49, 48},
    };
    for (auto [metric, size] : cases)
        EXPECT_EQ(ClampTrayIconSize(metric), size) << metric;
}

TEST(TrayIconSize, RendererDrawsSizesBelow16At32) {
    const std::pair<int, int> cases[] = {{12, 32}, {0, 32}, {15, 32}, {16, 16}, {17, 17}, {48, 48}};
    for (auto [asked, drawn] : cases) {
        const RgbaImage image = trayRingImage(ModeFocus, asked, 0.3);
        EXPECT_EQ(image.Size, drawn) << asked;
        EXPECT_EQ(image.Pixels.size(), std::size_t(drawn) * std::size_t(drawn) * 4) << asked;
    }
}

TEST(TrayIconSize, GeometryScalesWithTheSize) {
    const RingGeometry at16 = ringGeometry(16);
    EXPECT_DOUBLE_EQ(at16.Cx, 8);
    EXPECT_DOUBLE_EQ(at16.Cy, 8);
    EXPECT_DOUBLE_EQ(at16.Radius, 6.24);
    EXPECT_DOUBLE_EQ(at16.Stroke, 2);
    EXPECT_DOUBLE_EQ(at16.Glyph, 5.44);
    EXPECT_DOUBLE_EQ(at16.GlyphStroke, 1.52);

    const RingGeometry at48 = ringGeometry(48);
    EXPECT_DOUBLE_EQ(at48.Radius, 18.72);
    EXPECT_DOUBLE_EQ(at48.Stroke, 6);
    EXPECT_DOUBLE_EQ(at48.GlyphStroke, 4.56);
}

// Expected bytes worked out by hand from the blend's definition, as fractions: a is the
// colour's alpha times the coverage, h the pixel's alpha, m = (1 − a)·h + a the new alpha;
// each channel is (C0·h·(1 − a) + C·a)/m and the alpha m·255, all truncated.
TEST(BlendRGBA, PaintsColourOverThePixelWithStraightAlphaAndTruncates) {
    struct Case {
        Rgba pixel;
        Rgba colour;
        double coverage;
        Rgba result;
        const char* why;
    };
    const Case cases[] = {
        {kClear, kFocusTrack, 1, kFocusTrack, "over nothing: the colour as it is"},
        {kFocusTrack, kFocusArc, 1, kFocusArc, "opaque at full coverage replaces"},
        {kFocusTrack, kFocusArc, 1.7, kFocusArc, "coverage above 1 counts as 1"},
        {kFocusTrack, kFocusArc, 0, kFocusTrack, "no coverage: untouched"},
        {kFocusTrack, kFocusArc, -0.4, kFocusTrack, "negative coverage: untouched"},
        {kFocusTrack, {59, 130, 246, 0}, 1, kFocusTrack, "a fully transparent colour: untouched"},
        // a = 1/2, m = 127.5/255 -> 127; channels (0 + C/2) / (1/2) = C.
        {kClear, kFocusArc, 0.5, {59, 130, 246, 127}, "half coverage over nothing"},
        // a = 1/2, h = 208/255, m = 231.5/255 -> 231; R = 45829/463 = 98.98 -> 98,
        // G = 67054/463 = 144.8 -> 144, B = 101002/463 = 218.1 -> 218: truncated, not rounded.
        {kFocusTrack, kFocusArc, 0.5, {98, 144, 218, 231}, "half coverage over the translucent track"},
        // a = 51/255, h = 100/255, m = 131/255 -> 131; R = 200·80/131 = 122.1,
        // G = (40·80 + 100·51)/131 = 63.4, B = 255·51/131 = 99.3.
        {{200, 40, 0, 100}, {0, 100, 255, 51}, 1, {122, 63, 99, 131}, "translucent over translucent"},
        // a = 0.25·208/255, h = 1, m = 1 -> 255; R = 10 + (148 − 10)·a = 38.1,
        // G = 20 + 143·a = 49.2, B = 30 + 154·a = 61.4.
        {{10, 20, 30, 255}, kFocusTrack, 0.25, {38, 49, 61, 255}, "over an opaque pixel stays opaque"},
        // Exactly 172 as a fraction, but 172·a/a in double lands a hair below it; the
        // double-precision order of operations is what the icon's bytes are defined by.
        {kClear, {134, 239, 172, 208}, 1, {134, 239, 171, 208}, "Break track over nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendRGBA(c.pixel, c.colour, c.coverage), c.result) << c.why;
}

TEST(ArcAngle, AnglesAreNormalisedIntoOneTurn) {
    const std::pair<double, double> cases[] = {
        {0, 0}, {-kPi / 2, 1.5 * kPi}, {2 * kPi, 0}, {2.5 * kPi, 0.5 * kPi}, {-4.5 * kPi, 1.5 * kPi},
    };
    for (auto [a, normal] : cases)
        EXPECT_NEAR(normAngle(a), normal, 1e-12) << a;
}

TEST(ArcAngle, ArcRunsClockwiseFromItsStartAndMayWrapPastThreeOClock) {
    const double top = -kPi / 2;
    struct Case {
        double theta;
        double a0;
        double a1;
        bool inside;
    };
    const Case cases[] = {
        {0, top, 0, true},                    // quarter arc to 3 o'clock, end included
        {-kPi / 4, top, 0, true},             // half past 1
        {kPi / 4, top, 0, false},             // half past 4
        {top, top, 0, true},                  // start included
        {0.1, top, kPi / 2, true},            // half arc wraps past angle 0
        {kPi, top, kPi / 2, false},           // 9 o'clock is not on the right half
        {kPi, top, 1.5 * kPi, true},          // a whole turn
        {kPi, top, 1.5 * kPi - 1e-10, true},  // short of a whole turn by less than 1e-9
        {kPi, top, top + 1e-12, false},       // barely begun: not a full circle
        {top + 1e-13, top, top + 1e-12, true},
        {kPi, 0, kPi / 2, false},  // 3 to 6 o'clock
        {kPi / 4, 0, kPi / 2, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(angleInArc(c.theta, c.a0, c.a1), c.inside) << c.theta << " in " << c.a0 << ".." << c.a1;
    }
}

TEST(Stroke, DistanceIsToTheNearestPointOfTheSegment) {
    struct Case {
        Point p;
        Point a;
        Point b;
        double dist;
    };
    const Case cases[] = {
        {{5, 3}, {0, 0}, {10, 0}, 3},    // beside: perpendicular
        {{13, 4}, {0, 0}, {10, 0}, 5},   // beyond b: distance to b
        {{-3, -4}, {0, 0}, {10, 0}, 5},  // before a: distance to a
        {{3, 4}, {0, 0}, {0, 1e-7}, 5},  // shorter than 1e-6: the point a
        {{1, 1}, {2, 2}, {2, 2}, std::sqrt(2.0)},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(distToSeg(c.p, c.a, c.b), c.dist) << c.p.X << "," << c.p.Y;
}

TEST(Stroke, SegmentPastTheEdgeIsClippedAndItsEdgesAreAntiAliased) {
    RgbaImage image(16);
    const Rgba ink{200, 10, 10, 255};
    strokeSeg(image, {-5, 8}, {30, 8}, 3, ink);
    // Row centres 0.5 off the line are inside; 1.5 off, on the stroke's edge, half covered.
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(image.At(x, 5), kClear) << x;
        EXPECT_EQ(image.At(x, 6), (Rgba{200, 10, 10, 127})) << x;
        EXPECT_EQ(image.At(x, 7), ink) << x;
        EXPECT_EQ(image.At(x, 8), ink) << x;
        EXPECT_EQ(image.At(x, 9), (Rgba{200, 10, 10, 127})) << x;
        EXPECT_EQ(image.At(x, 10), kClear) << x;
    }
}

TEST(Stroke, JointOfTwoSegmentsIsBlendedOnceForEach) {
    const Rgba ink{0, 0, 255, 128};
    RgbaImage once(16);
    strokeSeg(once, {8, 2}, {8, 14}, 3, ink);
    RgbaImage twice(16);
    strokeSeg(twice, {8, 2}, {8, 8}, 3, ink);
    strokeSeg(twice, {8, 8}, {8, 14}, 3, ink);
    // Pixel (7, 8) lies fully on both halves; (7, 3) only on the first.
    EXPECT_EQ(once.At(7, 8), blendRGBA(kClear, ink, 1));
    EXPECT_EQ(twice.At(7, 8), blendRGBA(blendRGBA(kClear, ink, 1), ink, 1));
    EXPECT_GT(twice.At(7, 8).A, once.At(7, 8).A);
    EXPECT_EQ(twice.At(7, 3), once.At(7, 3));
}

}  // namespace
}  // namespace vantrel::icon
