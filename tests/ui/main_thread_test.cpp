#include "ui/main_thread/main_thread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

namespace vantrel::ui {
namespace {

// Turns the main loop until the flag is set (bounded, so a fault fails instead of hanging).
void ProcessUntil(const std::atomic<bool>& flag) {
    QElapsedTimer guard;
    guard.start();
    while (!flag && guard.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(RunOnMainAndWait, RunsTheStepOnTheMainThreadAndWaitsForIt) {
    std::stop_source stop;
    std::thread::id ranOn;
    std::atomic<bool> finished{false};
    bool result = false;
    std::thread worker([&] {
        result = RunOnMainAndWait(stop.get_token(), [&] { ranOn = std::this_thread::get_id(); });
        finished = true;
    });
    ProcessUntil(finished);
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // On the main thread itself the step runs at once.
    bool direct = false;
    EXPECT_TRUE(RunOnMainAndWait(stop.get_token(), [&] { direct = true; }));
    EXPECT_TRUE(direct);
}

TEST(RunOnMainAndWait, StopWhileQueuedReturnsFalseAndTheStepNeverRunsLate) {
    std::stop_source stop;
    std::atomic<bool> ran{false};
    std::atomic<bool> finished{false};
    bool result = true;
    std::thread worker([&] {
        result = RunOnMainAndWait(stop.get_token(), [&] { ran = true; });
        finished = true;
    });
    // The main thread is busy elsewhere (not turning its loop) when the stop comes.
    stop.request_stop();
    worker.join();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(result);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace vantrel::ui
