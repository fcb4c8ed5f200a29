// Idle time read only when asked: what each answer means and when the next read comes, and
// the poller that follows those answers through a played reader and a recorded wake-up.
#include "core/inactivity/idle_poll.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::inactivity {
namespace {

using std::chrono::milliseconds;

TEST(IdlePollTest, EachAnswerAndTheNextRead) {
    const Duration threshold = 5min;
    struct Case {
        const char* what;
        IdlePollState state;
        Duration idle;
        IdleChange change;
        Duration told;
        IdlePollState next;
        Duration readAgainIn;
    };
    const Case cases[] = {
        {"input just now: wait the whole threshold", {}, 0s, IdleChange::None, 0s, {}, 5min},
        {"part of the way: wait for the rest", {}, 3min + 20s, IdleChange::None, 0s, {}, 1min + 40s},
        {"a read a little early: the few ms left", {}, 5min - 15ms, IdleChange::None, 0s, {}, 15ms},
        {"reached exactly", {}, 5min, IdleChange::Idle, 5min, {true, 5min}, 1s},
        {"reached long ago (a new threshold)", {}, 42min, IdleChange::Idle, 42min, {true, 42min}, 1s},
        {"still idle a second later", {true, 5min}, 5min + 1s, IdleChange::None, 0s, {true, 5min + 1s}, 1s},
        {"a late read, still idle", {true, 5min}, 7min, IdleChange::None, 0s, {true, 7min}, 1s},
        {"input came: the idle time fell", {true, 9min}, 400ms, IdleChange::Active, 400ms, {}, 5min - 400ms},
        {"input and away again after a sleep", {true, 9min}, 6min, IdleChange::Active, 6min, {}, 0s},
        {"a negative read counts as input now", {true, 9min}, -3s, IdleChange::Active, 0s, {}, 5min},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IdlePollStep step = StepIdlePoll(c.state, threshold, c.idle);
        EXPECT_EQ(step.change, c.change);
        if (c.change != IdleChange::None) {
            EXPECT_EQ(step.told, c.told);
        }
        EXPECT_EQ(step.next.idle, c.next.idle);
        if (c.next.idle) {
            EXPECT_EQ(step.next.lastRead, c.next.lastRead);
        }
        EXPECT_EQ(step.readAgainIn, c.readAgainIn);
    }
}

// A threshold shorter than the second between reads: input in that second leaves an idle
// time above the last read, and is seen all the same; no input is never taken for input.
TEST(IdlePollTest, ThresholdShorterThanTheRecheck) {
    const Duration threshold = 300ms;
    const IdlePollStep came = StepIdlePoll({true, 310ms}, threshold, 700ms);
    EXPECT_EQ(came.change, IdleChange::Active);
    EXPECT_EQ(came.told, 700ms);
    const IdlePollStep none = StepIdlePoll({true, 310ms}, threshold, 1310ms);
    EXPECT_EQ(none.change, IdleChange::None);
}

TEST(IdlePollTest, TicksAcrossTheWrap) {
    struct Case {
        std::uint32_t now, lastInput;
        Duration idle;
    };
    const Case cases[] = {
        {120000, 60000, 60s},
        {5000, 5000, 0s},
        {1000, 0xFFFFFFFFu - 999, 2000ms},  // the tick count wrapped after the input
        {0, 0xFFFFFFFFu, 1ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdleFromTicks(c.now, c.lastInput), c.idle) << c.now << " " << c.lastInput;
}

// The poller with a played reader: which reads happen, the wake-ups it asks for, the events.
class IdlePollerTest : public ::testing::Test {
protected:
    std::deque<Result<Duration>> answers;  // what each read returns, in turn
    int reads = 0;
    std::optional<Duration> armed;  // the wake-up asked for; none when stopped
    std::vector<std::string> heard;
    IdlePoller poller{{[this] {
                           ++reads;
                           Result<Duration> next = answers.front();
                           answers.pop_front();
                           return next;
                       },
                       [this](Duration in) { armed = in; }, [this] { armed.reset(); }},
                      {[this](Duration d) { heard.push_back("idle " + std::to_string(ms(d))); },
                       [this](Duration d) { heard.push_back("active " + std::to_string(ms(d))); }}};

    static long long ms(Duration d) { return std::chrono::duration_cast<milliseconds>(d).count(); }
    void answer(Duration idle) { answers.push_back({idle, {}}); }
};

TEST_F(IdlePollerTest, ReadsOnlyWhenTheThresholdCouldBeReachedThenEverySecond) {
    poller.Watch(5min);
    EXPECT_EQ(reads, 0);
    ASSERT_EQ(armed, Duration::zero());  // the first read comes from the loop, not from Watch

    answer(1min);
    poller.Wake();
    EXPECT_EQ(armed, 4min);
    answer(30s);  // input came in those 4 min: wait again from it
    poller.Wake();
    EXPECT_EQ(armed, 4min + 30s);
    answer(5min);
    poller.Wake();
    EXPECT_EQ(heard, (std::vector<std::string>{"idle 300000"}));
    EXPECT_EQ(armed, 1s);
    answer(5min + 1s);
    poller.Wake();
    answer(5min + 2s);
    poller.Wake();
    EXPECT_EQ(heard.size(), 1u);
    answer(250ms);
    poller.Wake();
    EXPECT_EQ(heard, (std::vector<std::string>{"idle 300000", "active 250"}));
    EXPECT_EQ(armed, 5min - 250ms);
    EXPECT_EQ(reads, 6);
}

TEST_F(IdlePollerTest, ANewThresholdStartsOverAndZeroStops) {
    poller.Watch(5min);
    answer(6min);
    poller.Wake();
    ASSERT_EQ(heard.size(), 1u);
    // Idle already and no input since: the new threshold is told again at once.
    poller.Watch(3min);
    EXPECT_EQ(armed, Duration::zero());
    answer(6min + 1s);
    poller.Wake();
    EXPECT_EQ(heard, (std::vector<std::string>{"idle 360000", "idle 361000"}));

    poller.Watch(0s);
    EXPECT_FALSE(armed.has_value());
    poller.Wake();  // a wake-up already on its way when it stopped: no read
    EXPECT_EQ(reads, 2);
}

TEST_F(IdlePollerTest, AFailedReadStopsUntilTheNextWatch) {
    poller.Watch(5min);
    answers.push_back({{}, Error("no X server")});
    poller.Wake();
    EXPECT_FALSE(armed.has_value());
    EXPECT_TRUE(heard.empty());
    poller.Wake();
    EXPECT_EQ(reads, 1);

    poller.Watch(5min);
    answer(5min);
    poller.Wake();
    EXPECT_EQ(heard, (std::vector<std::string>{"idle 300000"}));
}

// The event is the wake-up's last act: its handler may stop the watch or start it over.
TEST_F(IdlePollerTest, AnEventHandlerMayWatchAgain) {
    IdlePoller* self = nullptr;
    std::optional<Duration> armedBefore;
    IdlePoller again{{[this] {
                          ++reads;
                          return Result<Duration>{6min, {}};
                      },
                      [this](Duration in) { armed = in; }, [this] { armed.reset(); }},
                     {[&](Duration) {
                          armedBefore = armed;
                          self->Watch(0s);
                      },
                      {}}};
    self = &again;
    again.Watch(5min);
    again.Wake();
    EXPECT_EQ(armedBefore, 1s);
    EXPECT_FALSE(armed.has_value());
}

}  // namespace
}  // namespace vantrel::inactivity
