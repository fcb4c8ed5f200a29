#include "app/quit_deadline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace vantrel::app {
namespace {

using std::chrono::milliseconds;

// The deadline counts from the quit's start on a thread of its own, and runs its late step
// once, however often the quit is said to begin (the program's own quit and the toolkit's
// aboutToQuit both start it).
TEST(QuitDeadline, EndsTheProcessOnceTheLimitHasPassedSinceTheQuitBegan) {
    std::promise<milliseconds> slept;
    std::promise<void> ended;
    std::atomic<int> lates{0};
    QuitDeadline deadline(
        kQuitDeadline,
        [&] {
            if (++lates == 1) ended.set_value();
        },
        [&](milliseconds d) { slept.set_value(d); });
    deadline.Start();
    deadline.Start();
    // Waiting here is for the other thread to get there, not for time to pass: its sleep is ours.
    ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(slept.get_future().get(), milliseconds(20'000));
    EXPECT_EQ(lates.load(), 1);
}

// Before it is started nothing counts: a program that is not quitting is never ended.
TEST(QuitDeadline, CountsNothingBeforeTheQuitBegins) {
    std::atomic<bool> slept{false};
    {
        QuitDeadline deadline(
            milliseconds(1), [] { FAIL() << "ended without a quit"; }, [&](milliseconds) { slept = true; });
    }
    EXPECT_FALSE(slept.load());
}

}  // namespace
}  // namespace vantrel::app
