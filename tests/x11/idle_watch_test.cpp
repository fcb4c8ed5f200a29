// The idle watch on a real X server (the virtual display of with_display.sh), whose idle
// counter is real: short thresholds, and input made with xdotool. Each case runs with the
// server's IDLETIME alarms and with the MIT-SCREEN-SAVER reads that stand in where a server
// has no IDLETIME.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/idle_watch.h"
#include "platform/qt/linux/x11_idle_watch.h"
#include "run_until.h"

namespace vantrel::platform {
namespace {

using std::chrono::milliseconds;
using testing::runUntil;

// Short. With the reads, longer than the second between them: at a shorter one, input just
// after a read and a next read that comes late leave an idle time that looks like no input
// (the program's thresholds are minutes long).
Duration thresholdOf(X11IdleSource source) {
    return source == X11IdleSource::Best ? Duration(400ms) : Duration(1200ms);
}

struct Heard {
    bool idle;  // else active
    Duration told;
};

class X11IdleWatchTest : public ::testing::TestWithParam<X11IdleSource> {
protected:
    void SetUp() override {
        IdleEvents events;
        events.Idle = [this](Duration d) { heard.push_back({true, d}); };
        events.Active = [this](Duration d) { heard.push_back({false, d}); };
        auto opened = OpenX11IdleWatch(std::move(events), GetParam());
        ASSERT_TRUE(opened.ok()) << opened.error.Message();
        watch = std::move(opened.value);
    }

    // Real input on the display: the pointer moved between two places.
    void input() {
        const QString at = (++moves % 2 == 1) ? QStringLiteral("10") : QStringLiteral("20");
        ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", at, at}), 0);
        sinceInput.start();
    }

    // Whether the next event not looked at yet is the one expected (it may have come already).
    bool hear(bool idle) {
        if (!runUntil([&] { return heard.size() > seen; })) return false;
        return heard[seen++].idle == idle;
    }
    const Heard& last() const { return heard[seen - 1]; }
    bool hearIdle() { return hear(true); }
    bool hearActive() { return hear(false); }
    // Runs the loop for a while and says whether anything came.
    bool quietFor(int ms) {
        const std::size_t before = heard.size();
        QElapsedTimer waited;
        waited.start();
        runUntil([&] { return waited.elapsed() >= ms; });
        return heard.size() == before;
    }

    std::unique_ptr<IdleWatch> watch;
    std::vector<Heard> heard;
    QElapsedTimer sinceInput;
    std::size_t seen = 0;  // events looked at
    Duration threshold = thresholdOf(GetParam());
    // Less the timers' slack: the idle time is the server's, the elapsed time the test's.
    qint64 thresholdMs = std::chrono::duration_cast<milliseconds>(threshold).count() - 50;
    static inline int moves = 0;  // across tests: each input moves the pointer
};

TEST_P(X11IdleWatchTest, IdleThenInputThenIdleAgain) {
    input();
    watch->Watch(threshold);
    ASSERT_TRUE(hearIdle());
    EXPECT_GE(last().told, threshold);
    // Not before the threshold had passed since the input.
    EXPECT_GE(sinceInput.elapsed(), thresholdMs);

    input();
    ASSERT_TRUE(hearActive());
    EXPECT_LT(last().told, 1500ms);
    // The IDLETIME alarm tells input as it comes (Xvfb has the counter: a server's list that
    // was misread would fall back to the reads, which tell it up to a second late).
    if (GetParam() == X11IdleSource::Best) {
        EXPECT_EQ(last().told, 0s);
    }

    ASSERT_TRUE(hearIdle());
    EXPECT_GE(last().told, threshold);
    EXPECT_GE(sinceInput.elapsed(), thresholdMs);

    // A key press is input as much as the pointer.
    ASSERT_EQ(QProcess::execute("xdotool", {"key", "shift"}), 0);
    ASSERT_TRUE(hearActive());
    // Each change told once: Idle and Active take turns.
    for (std::size_t i = 0; i < heard.size(); ++i)
        EXPECT_EQ(heard[i].idle, i % 2 == 0) << "event " << i;
}

TEST_P(X11IdleWatchTest, ANewThresholdStartsOver) {
    input();
    watch->Watch(threshold);
    ASSERT_TRUE(hearIdle());
    // No input since: the longer threshold is told once it is reached too, not forgotten
    // because the watch was idle already.
    watch->Watch(2 * threshold);
    ASSERT_TRUE(hearIdle());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_GE(last().told, 2 * threshold);
    EXPECT_GE(sinceInput.elapsed(), 2 * thresholdMs);
    // Reached long ago: told at once.
    watch->Watch(100ms);
    ASSERT_TRUE(hearIdle());
    EXPECT_EQ(heard.size(), 3u);
}

TEST_P(X11IdleWatchTest, ZeroStopsWatching) {
    input();
    watch->Watch(threshold);
    watch->Watch(0s);
    EXPECT_TRUE(quietFor(800));
    // Stopped while idle: input tells nothing either.
    watch->Watch(100ms);
    ASSERT_TRUE(hearIdle());
    watch->Watch(0s);
    input();
    EXPECT_TRUE(quietFor(1500));
}

// The watch's own connection is dropped with it: a fresh one on the same display works, and
// nothing of the old one calls back.
TEST_P(X11IdleWatchTest, DestroyedWhileWatching) {
    watch->Watch(100ms);
    watch.reset();
    EXPECT_TRUE(quietFor(500));
}

INSTANTIATE_TEST_SUITE_P(Sources, X11IdleWatchTest,
                         ::testing::Values(X11IdleSource::Best, X11IdleSource::ScreenSaverOnly),
                         [](const ::testing::TestParamInfo<X11IdleSource>& info) {
                             return info.param == X11IdleSource::Best ? "IdleTimeAlarms" : "ScreenSaverReads";
                         });

// What the program opens: on X11 the watch exists (an X server with neither source, or a
// Wayland session, makes it say why it does not).
TEST(IdleWatchTest, MadeOnX11) {
    auto made = MakeIdleWatch({});
    ASSERT_TRUE(made.ok()) << made.error.Message();
    EXPECT_NE(made.value, nullptr);
}

// A server without MIT-SCREEN-SAVER (with_display_without.sh): the reads are unavailable and
// say so when the watch is made, not at the first read; the IDLETIME alarms still work.
TEST(X11IdleWatchWithoutScreenSaver, TheReadsAreUnavailable) {
    if (!qEnvironmentVariable("VANTREL_TEST_X_WITHOUT").contains("MIT-SCREEN-SAVER"))
        GTEST_SKIP() << "needs a server without MIT-SCREEN-SAVER";
    auto reads = OpenX11IdleWatch({}, X11IdleSource::ScreenSaverOnly);
    ASSERT_FALSE(reads.ok());
    EXPECT_NE(reads.error.Message().find("MIT-SCREEN-SAVER"), std::string::npos) << reads.error.Message();
    EXPECT_EQ(reads.value, nullptr);
    EXPECT_TRUE(OpenX11IdleWatch({}, X11IdleSource::Best).ok());
}

}  // namespace
}  // namespace vantrel::platform
