// A Break counted as Focus after all, from the tracker to the rows of the history database.
#include <gtest/gtest.h>

#include <future>

#include "../unit/tracker_harness.h"
#include "history/keeper.h"

namespace vantrel::history {
namespace {

namespace fs = std::filesystem;
using testing::At;

Instant at(const std::string& hms) {
    return At("2025-03-07T" + hms + "+08:00");
}

// The whole history as "mode start end" lines, oldest first.
std::vector<std::string> rowsOf(Keeper& k) {
    std::promise<Keeper::Rows> answer;
    k.ReadAll([&answer](Keeper::Rows r) { answer.set_value(std::move(r)); });
    Keeper::Rows rows = answer.get_future().get();
    EXPECT_TRUE(rows.ok()) << rows.error.Message();
    std::vector<std::string> out;
    for (const Segment& s : rows.value)
        out.push_back(std::to_string(s.Mode) + " " + s.Start.Rfc3339().substr(11, 8) + " " +
                      s.End.Rfc3339().substr(11, 8) + (s.Continued ? " cont" : ""));
    return out;
}

TEST(IdleBreakUndoHistory, TheRowsOfTheBreakAndTheFocusAroundItGiveWayToOneFocus) {
    testing::TempDir tmp;
    testing::FakeClock clock(at("09:00:00"));
    Keeper keeper([&] { return Result<fs::path>{tmp.path(), {}}; });
    timer::TrackerEnv env = testing::StateIn(clock, tmp);
    env.segmentClosed = [&keeper](const Segment& s) { keeper.Record(s); };
    env.segmentsRemoved = [&keeper](const std::vector<Segment>& s) { keeper.Remove(s); };
    timer::Tracker tracker(nullptr, config::Config{}, env);

    clock.Set(at("09:10:00"));
    tracker.StartBreak();
    clock.Set(at("09:15:00"));
    tracker.StartFocus();
    clock.Set(at("09:35:00"));
    tracker.StartIdleBreakFrom(at("09:30:00"));
    clock.Set(at("09:50:00"));
    ASSERT_TRUE(tracker.EndIdleBreak(at("09:50:00")));
    clock.Set(at("09:52:00"));
    tracker.KeepAtQuit();  // an update's hand-over that did not end the program
    EXPECT_EQ(rowsOf(keeper),
              (std::vector<std::string>{"0 09:00:00 09:10:00", "1 09:10:00 09:15:00", "0 09:15:00 09:30:00",
                                        "1 09:30:00 09:50:00", "0 09:50:00 09:52:00 cont"}));

    clock.Set(at("09:55:00"));
    ASSERT_TRUE(tracker.CountLastBreakAsFocus());
    // The merged segment is written when it closes, after the removal that came before it.
    clock.Set(at("10:30:00"));
    tracker.StartBreak();
    EXPECT_EQ(rowsOf(keeper), (std::vector<std::string>{"0 09:00:00 09:10:00", "1 09:10:00 09:15:00",
                                                        "0 09:15:00 10:30:00"}));
}

}  // namespace
}  // namespace vantrel::history
