// The full-screen prompt's unlock delay: which delay is in force, and the per-frame
// animation that decides when the buttons and keys come alive.
#include <gtest/gtest.h>

#include "core/reminder/unlock.h"
#include "core/session/views/fullscreen_session.h"

namespace vantrel::reminder {
namespace {

struct DelayCase {
    Duration configured;
    Duration inForce;
};

TEST(UnlockDelay, ConfiguredOptionHoldsAndAnythingElseFallsBackTo200ms) {
    const DelayCase cases[] = {
        {0ms, 0ms},
        {200ms, 200ms},
        {500ms, 500ms},
        {1s, 1s},
        {1500ms, 1500ms},
        {2s, 2s},
        // Compared in whole milliseconds: a sub-millisecond remainder is dropped.
        {2s + 999us, 2s},
        {-1ms, 0ms},  // negatives count as 0, which is an option
        {300ms, 200ms},
        {3s, 200ms},
        {999us, 0ms},
    };
    for (const DelayCase& c : cases) {
        config::Config cfg;
        cfg.FullscreenUnlock = c.configured;
        EXPECT_EQ(unlockDuration(cfg), c.inForce) << c.configured.count();
    }
}

class FixedSession final : public session::FullscreenSession {
public:
    config::Config cfg;
    config::Config Config() const override { return cfg; }
    timer::Snapshot Snapshot() const override { return {}; }
    void SyncSnapshot() override {}
    timer::Mode ToggleManual() override { return timer::ModeBreak; }
};

TEST(UnlockDelay, ReadsTheSessionsConfigAndDefaultsWithoutOne) {
    FixedSession session;
    session.cfg.FullscreenUnlock = 1500ms;
    EXPECT_EQ(unlockDuration(&session), 1500ms);
    EXPECT_EQ(unlockDuration(nullptr), 200ms);
}

TEST(UnlockAnimation, RunsFromTheFirstFrameOfAPresentationToTheDelay) {
    UnlockState state;
    const Duration t0 = 5s;
    EXPECT_EQ(unlockProgress(1, 2s, t0, state), (UnlockFrame{0, true}));
    EXPECT_EQ(state.Gen, 1u);
    EXPECT_EQ(state.Start, t0);
    EXPECT_EQ(unlockProgress(1, 2s, t0 + 500ms, state), (UnlockFrame{0.25, true}));
    EXPECT_EQ(unlockProgress(1, 2s, t0 + 1s, state), (UnlockFrame{0.5, true}));
    EXPECT_EQ(unlockProgress(1, 2s, t0 + 2s - 1ns, state).Locked, true);
    EXPECT_EQ(unlockProgress(1, 2s, t0 + 2s, state), (UnlockFrame{1, false}));
    EXPECT_EQ(unlockProgress(1, 2s, t0 + 1h, state), (UnlockFrame{1, false}));
}

TEST(UnlockAnimation, ANewPresentationRestartsTheLockAtItsFirstFrame) {
    UnlockState state;
    unlockProgress(1, 1s, 0s, state);
    ASSERT_EQ(unlockProgress(1, 1s, 3s, state), (UnlockFrame{1, false}));
    // Shown again while still up: locked anew from the next frame drawn.
    EXPECT_EQ(unlockProgress(2, 1s, 3s + 100ms, state), (UnlockFrame{0, true}));
    EXPECT_EQ(state.Gen, 2u);
    EXPECT_EQ(unlockProgress(2, 1s, 3s + 600ms, state), (UnlockFrame{0.5, true}));
}

TEST(UnlockAnimation, NothingPresentedOrNoDelayIsUnlockedAtOnce) {
    UnlockState state;
    EXPECT_EQ(unlockProgress(0, 2s, 1s, state), (UnlockFrame{1, false}));
    EXPECT_EQ(unlockProgress(3, 0s, 1s, state), (UnlockFrame{1, false}));
    EXPECT_EQ(unlockProgress(3, -1s, 1s, state), (UnlockFrame{1, false}));
}

TEST(UnlockAnimation, AFrameClockBehindTheStartNeverGivesANegativeFill) {
    UnlockState state{1, 10s};
    EXPECT_EQ(unlockProgress(1, 1s, 9s, state), (UnlockFrame{0, true}));
}

TEST(UnlockCloseRequest, HidesOnlyOnceTheDelayHasPassedOnTheWallClock) {
    const Instant start = Instant::FromUtc(1'741'334'400'000'000'000, 0);
    EXPECT_FALSE(unlockPassed(start + 1999ms, start, 2s));
    EXPECT_TRUE(unlockPassed(start + 2s, start, 2s));
    EXPECT_TRUE(unlockPassed(start, start, 0s));
}

}  // namespace
}  // namespace vantrel::reminder
