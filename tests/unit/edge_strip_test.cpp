// Where the Edge Pulse strip docks, how a drag moves it, where a release leaves it, and
// when it is hot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/edgepulse/spring.h"
#include "core/edgepulse/spring_value.h"
#include "core/edgepulse/strip_drag.h"
#include "core/winplace/dock_edge.h"

namespace vantrel::edgepulse {
namespace {

using config::EdgeSide;
using winplace::Bounds;
using winplace::Position;

const Bounds kWorkArea{0, 0, 1920, 1040};

TEST(DockEdgePosition, HugsTheChosenEdgeInsideTheWorkArea) {
    struct Case {
        const char* name;
        EdgeSide side;
        std::int64_t offset;
        int width;
        Bounds area;
        Position at;
    } cases[] = {
        {"left", EdgeSide::Left, 120, 10, kWorkArea, {0, 120}},
        {"right: the outer edge touches the area's", EdgeSide::Right, 120, 10, kWorkArea, {1910, 120}},
        {"expanded on the right grows to the left", EdgeSide::Right, 120, 56, kWorkArea, {1864, 120}},
        {"too far down stops at the bottom", EdgeSide::Left, 5000, 10, kWorkArea, {0, 760}},
        {"a negative offset is the top", EdgeSide::Right, -40, 10, kWorkArea, {1910, 0}},
        {"an offset beyond 32 bits", EdgeSide::Left, std::int64_t{1} << 40, 10, kWorkArea, {0, 760}},
        {"measured from the work area's top", EdgeSide::Left, 100, 10, {1920, 30, 1280, 994}, {1920, 130}},
        {"a work area lower than the strip pins it to the top",
         EdgeSide::Left,
         50,
         10,
         {0, 40, 800, 200},
         {0, 40}},
        {"a work area narrower than the strip, on the right",
         EdgeSide::Right,
         0,
         56,
         {100, 0, 30, 600},
         {100, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winplace::DockEdgePosition(c.side, c.offset, c.width, kStripHeight, c.area), c.at)
            << c.name;
    }
}

TEST(StripDrag, MovesOnlyPastTheDeadZoneAndThenAlways) {
    struct Case {
        int dx, dy;
        bool moved, moves;
    } cases[] = {
        {0, 0, false, false}, {4, 4, false, false}, {-4, -4, false, false}, {5, 0, false, true},
        {0, -5, false, true}, {1, 1, true, true},   {0, 0, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragMoves(c.dx, c.dy, c.moved), c.moves) << c.dx << "," << c.dy;
}

TEST(StripDrag, StaysInTheWorkAreaButForTheOverhang) {
    const Position start{1864, 300};  // expanded, as a dragged strip is, on the right
    struct Case {
        int dx, dy;
        Position at;
    } cases[] = {
        {-100, 20, {1764, 320}}, {-5000, 0, {-28, 300}},  // 28 px past the left edge
        {5000, 0, {1892, 300}},                           // 28 px left of the right edge
        {0, -900, {1864, 0}},                             // not above the top
        {0, 2000, {1864, 760}},                           // the whole strip stays above the bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(DragTarget(start, c.dx, c.dy, kWorkArea), c.at) << c.dx << "," << c.dy;
}

TEST(StripRelease, DocksOnTheNearerSideAtItsHeight) {
    struct Case {
        const char* name;
        Bounds released;
        EdgeSide side;
        std::int64_t offset;
        int width;
        Position dock;
    } cases[] = {
        {"left of the middle", {900, 400, 56, 280}, EdgeSide::Left, 400, 56, {0, 400}},
        {"centre exactly on the middle goes right",
         {932, 400, 56, 280},
         EdgeSide::Right,
         400,
         56,
         {1864, 400}},
        {"above the top is offset 0", {1500, -10, 10, 280}, EdgeSide::Right, 0, 10, {1910, 0}},
        {"an odd width is held to 10..56", {10, 100, 80, 280}, EdgeSide::Left, 100, 56, {0, 100}},
        {"and a narrow one to 10", {10, 100, 3, 280}, EdgeSide::Left, 100, 10, {0, 100}},
    };
    for (const Case& c : cases) {
        const Placement p = PlacementAfterRelease(c.released, kWorkArea, kStripHeight);
        EXPECT_EQ(p.Side, c.side) << c.name;
        EXPECT_EQ(p.Offset, c.offset) << c.name;
        EXPECT_EQ(p.Width, c.width) << c.name;
        EXPECT_EQ(p.Dock, c.dock) << c.name;
    }
}

TEST(StripHot, FollowsThePointerWithTheShrinkingRule) {
    struct Case {
        const char* name;
        HotInputs in;
        bool hot;
    } cases[] = {
        {"dragging", {.dragging = true}, true},
        {"snapping", {.snapping = true}, true},
        {"idle", {}, false},
        {"pointer reaches the 10 px frame", {.inCollapsedFrame = true}, true},
        {"hot stays while over the expanded frame", {.hot = true, .inExpandedFrame = true}, true},
        {"hot stays while hovered", {.hot = true, .hovered = true}, true},
        {"hot ends once the pointer left", {.hot = true}, false},
        {"cold and hovered while still wide stays cold", {.hovered = true, .animatedWidth = 10.6f}, false},
        {"cold and hovered at 10.5 px warms", {.hovered = true, .animatedWidth = 10.5f}, true},
        {"cold: the expanded frame alone does not warm", {.inExpandedFrame = true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripHot(c.in), c.hot) << c.name;
}

TEST(Spring, RunsFromZeroToExactlyOneAtItsSettleTime) {
    struct Case {
        const char* name;
        Duration duration;
        double bounce;
        double maxOvershoot;  // above 1, while moving
    } cases[] = {
        {"the snap: 420 ms, bounce 0.1", 420ms, 0.1, 0.01},
        {"no bounce never passes its target", 300ms, 0.0, 0.0},
        {"a lively one overshoots, within its bounce", 500ms, 0.5, 0.5},
        {"a bounce out of range is held to it", 400ms, -3.0, 0.0},
    };
    for (const Case& c : cases) {
        const Spring s(c.duration, c.bounce);
        EXPECT_EQ(s.Progress(-5ms), 0.0f) << c.name;
        EXPECT_EQ(s.Progress(Duration::zero()), 0.0f) << c.name;
        EXPECT_GT(s.SettleTime(), c.duration / 2) << c.name;
        EXPECT_LT(s.SettleTime(), c.duration * 4) << c.name;
        EXPECT_EQ(s.Progress(s.SettleTime()), 1.0f) << c.name;
        EXPECT_EQ(s.Progress(s.SettleTime() + 1h), 1.0f) << c.name;
        // No visible jump where it settles.
        EXPECT_NEAR(s.Progress(s.SettleTime() - 1ns), 1.0f, 0.0011f) << c.name;
        float peak = 0, previous = 0;
        bool monotonic = true;
        for (Duration t = 1ms; t < s.SettleTime(); t += 1ms) {
            const float p = s.Progress(t);
            peak = std::max(peak, p);
            monotonic = monotonic && p >= previous;
            previous = p;
        }
        EXPECT_LE(peak, 1.0f + c.maxOvershoot) << c.name;
        if (c.maxOvershoot == 0.0) {
            EXPECT_TRUE(monotonic) << c.name;
        }
    }
    // The pace follows the duration: halfway through a 420 ms snap most of the way is done.
    const Spring snap(420ms, 0.1);
    EXPECT_GT(snap.Progress(210ms), 0.6f);
    EXPECT_LT(snap.Progress(50ms), 0.3f);
}

TEST(Spring, ComesToRestAtTheDesignsDurationWithoutAVisibleJump) {
    struct Case {
        const char* name;
        Duration duration;
        double bounce;
        float travel;  // the largest distance it carries, in pixels (the numbers: 255 alpha levels)
    } cases[] = {
        {"the snap", 420ms, 0.1, 1920},
        {"the liquid and the width", 500ms, 0.15, 280},
        {"the numbers", 280ms, 0.0, 255},
    };
    for (const Case& c : cases) {
        const Spring s(c.duration, c.bounce);
        EXPECT_EQ(s.SettleTime(), c.duration) << c.name;
        EXPECT_EQ(s.Progress(c.duration), 1.0f) << c.name;
        // What is left for the last instant before the end is under a thousandth of the travel.
        EXPECT_NEAR(s.Progress(c.duration - 1ns), 1.0f, 0.001f) << c.name;
        EXPECT_LT(std::abs(1.0f - s.Progress(c.duration - 1ns)) * c.travel, 2.0f) << c.name;

        // A value on this spring stops moving, on its target, at the duration.
        SpringValue v(c.duration, c.bounce);
        v.Towards(0, 0ms);
        v.Towards(1, 1s);
        EXPECT_TRUE(v.Moving()) << c.name;
        v.Towards(1, 1s + c.duration - 1ms);
        EXPECT_TRUE(v.Moving()) << c.name;
        EXPECT_EQ(v.Towards(1, 1s + c.duration), 1.0f) << c.name;
        EXPECT_FALSE(v.Moving()) << c.name;
    }
}

TEST(SpringValue, StartsOnItsTargetAndEasesFromWhereItStandsToEachNewOne) {
    SpringValue width(500ms, 0.15);
    const Spring spring(500ms, 0.15);
    const Duration t0 = 1h;
    EXPECT_EQ(width.Towards(10, t0), 10.0f);  // nothing to ease from on the first frame
    EXPECT_FALSE(width.Moving());

    EXPECT_EQ(width.Towards(56, t0), 10.0f);
    EXPECT_TRUE(width.Moving());
    const float partway = width.Towards(56, t0 + 100ms);
    EXPECT_FLOAT_EQ(partway, 10 + 46 * spring.Progress(100ms));

    // Turned back midway: the new motion starts from the value shown, not from 56 or 10.
    EXPECT_EQ(width.Towards(10, t0 + 100ms), partway);
    EXPECT_EQ(width.Towards(10, t0 + 100ms + spring.SettleTime()), 10.0f);
    EXPECT_FALSE(width.Moving());
    EXPECT_EQ(width.Towards(10, t0 + 10h), 10.0f);

    // A step too small to ease is taken at once, and what follows eases from there.
    width.Place(11);
    EXPECT_FALSE(width.Moving());
    EXPECT_EQ(width.Towards(11, t0 + 11h), 11.0f);
}

}  // namespace
}  // namespace vantrel::edgepulse
