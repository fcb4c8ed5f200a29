// The history's task: answers come after the writes asked before them, a write that fails
// waits for the next segment, nothing queued is lost at the end, and a bounded wait for it
// gives up cleanly.
#include "history/keeper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "../unit/test_support.h"
#include "core/log/lines.h"

namespace vantrel::history {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

Segment minuteAt(int minute) {
    const std::int64_t ns = static_cast<std::int64_t>(minute) * 60'000'000'000LL;
    return Segment{timer::ModeFocus, Instant::FromUtc(ns, 0), Instant::FromUtc(ns + 30'000'000'000LL, 0)};
}

std::size_t countAll(Keeper& k) {
    std::promise<Keeper::Rows> answer;
    k.ReadAll([&answer](Keeper::Rows r) { answer.set_value(std::move(r)); });
    Keeper::Rows rows = answer.get_future().get();
    EXPECT_TRUE(rows.ok()) << rows.error.Message();
    return rows.value.size();
}

TEST(HistoryKeeper, AReadSeesEverySegmentHandedOverBeforeIt) {
    TempDir tmp;
    Keeper k([&] { return Result<fs::path>{tmp.path(), {}}; });
    for (int i = 0; i < 50; ++i)
        k.Record(minuteAt(i));
    EXPECT_EQ(countAll(k), 50u);
    std::promise<Error> cleared;
    k.Clear([&cleared](Error e) { cleared.set_value(e); });
    EXPECT_FALSE(cleared.get_future().get());
    EXPECT_EQ(countAll(k), 0u);
}

TEST(HistoryKeeper, AFailedWriteIsToldOnceAndRetriedWithTheNextSegment) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "vantrel";
    // A file where the directory should be: no one, root included, can write there.
    testing::WriteText(dir, "in the way");
    testing::LogCapture log;
    Keeper k([&] { return Result<fs::path>{dir, {}}; });
    k.Record(minuteAt(1));
    k.Record(minuteAt(2));
    k.Wait();
    k.Record(minuteAt(3));
    k.Wait();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(log::lines::kRecordingHistoryFailed), std::string::npos) << log.lines[0];

    fs::remove(dir);
    k.Record(minuteAt(4));
    k.Wait();
    EXPECT_EQ(countAll(k), 4u);  // the three that waited, with the one that came
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("succeeded again"), std::string::npos) << log.lines[1];
}

TEST(HistoryKeeper, RemovalsTakeTheirPlaceAmongTheRecords) {
    TempDir tmp;
    const fs::path dir = tmp.path() / "vantrel";
    testing::WriteText(dir, "in the way");  // every write fails until it goes
    testing::LogCapture log;
    Keeper k([&] { return Result<fs::path>{dir, {}}; });
    Segment merged = minuteAt(1);
    merged.End = minuteAt(9).End;
    // Recorded, removed, then recorded again with the same key: what was handed over last wins,
    // also when all of it waited for a failed write.
    k.Record(minuteAt(1));
    k.Record(minuteAt(2));
    k.Remove({minuteAt(1), minuteAt(2)});
    k.Record(merged);
    k.Wait();
    fs::remove(dir);
    k.Record(minuteAt(20));
    std::promise<Keeper::Rows> answer;
    k.ReadAll([&answer](Keeper::Rows r) { answer.set_value(std::move(r)); });
    Keeper::Rows rows = answer.get_future().get();
    ASSERT_TRUE(rows.ok()) << rows.error.Message();
    ASSERT_EQ(rows.value.size(), 2u);
    EXPECT_TRUE(rows.value[0].End.Equal(merged.End));
    EXPECT_TRUE(rows.value[1].Start.Equal(minuteAt(20).Start));

    // With a working database, in one go and one by one.
    k.Remove({merged});
    k.Record(merged);
    k.Remove({minuteAt(20)});
    EXPECT_EQ(countAll(k), 1u);
}

TEST(HistoryKeeper, WhatIsStillQueuedAtTheEndIsWritten) {
    TempDir tmp;
    auto dir = [&] { return Result<fs::path>{tmp.path(), {}}; };
    {
        Keeper k(dir);
        for (int i = 0; i < 200; ++i)
            k.Record(minuteAt(i));
    }
    Keeper again(dir);
    EXPECT_EQ(countAll(again), 200u);
}

// The quit waits for the history's last write, but not for long: a wait that gives up
// leaves the task to finish it, and nothing is lost or touched after the waiter has gone.
TEST(HistoryKeeper, ABoundedWaitGivesUpOnABusyTaskWhichThenFinishesItsWrite) {
    TempDir tmp;
    Keeper k([&] { return Result<fs::path>{tmp.path(), {}}; });
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    k.ReadAll([released](Keeper::Rows) { released.wait(); });  // the task is held up
    k.Record(minuteAt(1));
    EXPECT_FALSE(k.WaitFor(std::chrono::milliseconds(50)));
    release.set_value();
    EXPECT_TRUE(k.WaitFor(std::chrono::seconds(10)));
    EXPECT_EQ(countAll(k), 1u);
}

}  // namespace
}  // namespace vantrel::history
