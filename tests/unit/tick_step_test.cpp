// The ticker's step over a real session: a due reminder is handed to the alerter, the
// schedule moves on only once a delivery was accepted, a declined one is tried again at the
// next tick, and nothing runs once the program is ending.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "core/config/config_file.h"
#include "core/session/tick_step.h"
#include "core/timer/state_file.h"
#include "test_support.h"

namespace vantrel::session {
namespace {

using testing::At;

const char* kStart = "2025-03-07T09:00:00+08:00";

std::string at(const char* hhmmss) {
    return std::string("2025-03-07T") + hhmmss + "+08:00";
}

TEST(TickStep, MarksADueReminderOnlyAfterTheAlerterAcceptedIt) {
    struct Case {
        const char* name;
        const char* firstTick;
        int ticks;
        std::optional<std::deque<bool>> answers;  // the alerter's, in order; none: no alerter
        bool stopped;
        int deliveries;
        const char* lastNotifyAt;  // "" while no reminder was marked
    } cases[] = {
        {"accepted at once, then not again", "09:30:00", 3, std::deque<bool>{true}, false, 1, "09:30:00"},
        {"declined twice, retried each tick", "09:30:00", 4, std::deque<bool>{false, false, true}, false, 3,
         "09:30:00"},
        {"declined every time", "09:30:00", 3, std::deque<bool>{false, false, false}, false, 3, ""},
        {"not due yet", "09:29:57", 3, std::deque<bool>{}, false, 0, ""},
        {"no alerter", "09:30:00", 2, std::nullopt, false, 0, ""},
        {"program ending", "09:30:00", 3, std::deque<bool>{true}, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        testing::FakeClock clock(At(kStart));
        SessionEnv env;
        env.tracker = {&clock,
                       nullptr,
                       [&] {
                           return Result<std::filesystem::path>{dir.path(), {}};
                       },
                       testing::PlainWriteFile,
                       testing::PlainWriteFile,
                       {}};
        int reports = 0;
        Session sess([&](const timer::Snapshot&) { ++reports; }, config::Default(), env);

        int deliveries = 0;
        std::deque<bool> answers = c.answers.value_or(std::deque<bool>{});
        TickHooks hooks;
        if (c.answers) {
            hooks.DeliverAuto = [&](bool) {
                ++deliveries;
                if (answers.empty()) return true;
                bool accepted = answers.front();
                answers.pop_front();
                return accepted;
            };
        }
        std::stop_source ctx;
        if (c.stopped) ctx.request_stop();

        clock.Set(At(at(c.firstTick)));
        const int reportsBefore = reports;
        for (int i = 0; i < c.ticks; ++i) {
            TickStep(sess, clock.Now(), ctx.get_token(), hooks);
            clock.Advance(std::chrono::seconds(1));
        }

        EXPECT_EQ(deliveries, c.deliveries);
        // Each report asks for the desk refresh that moves the views on.
        EXPECT_EQ(reports - reportsBefore, c.stopped ? 0 : c.ticks)
            << (c.stopped ? "the tracker ticked while the program was ending" : "a tick without its report");
        const Instant marked = sess.Tracker().Snapshot().LastNotifyAt;
        const std::string onDisk =
            timer::DecodePersisted(testing::ReadText(dir.path() / timer::kStateFileName))
                .value.last_notify_at;
        if (*c.lastNotifyAt == '\0') {
            EXPECT_TRUE(marked.IsZero()) << marked.Rfc3339();
            EXPECT_EQ(onDisk, "");
        } else {
            EXPECT_EQ(marked.Rfc3339(), at(c.lastNotifyAt));
            EXPECT_EQ(onDisk, at(c.lastNotifyAt));
        }
    }
}

// A reminder due while nobody is at the desk (locked, asleep, or a wake-up whose Break is not
// recorded yet) waits, and comes once at the first tick after the user is back, still marked
// at the time it was due.
TEST(TickStep, HoldsADueReminderWhileTheUserIsAway) {
    testing::TempDir dir;
    testing::FakeClock clock(At(kStart));
    SessionEnv env;
    env.tracker = {&clock,
                   nullptr,
                   [&] {
                       return Result<std::filesystem::path>{dir.path(), {}};
                   },
                   testing::PlainWriteFile,
                   testing::PlainWriteFile,
                   {}};
    Session sess(nullptr, config::Default(), env);
    int deliveries = 0;
    bool away = true;
    TickHooks hooks;
    hooks.DeliverAuto = [&](bool) {
        ++deliveries;
        return true;
    };
    hooks.Away = [&] { return away; };
    std::stop_source ctx;

    clock.Set(At(at("09:30:00")));
    for (int i = 0; i < 3; ++i) {
        TickStep(sess, clock.Now(), ctx.get_token(), hooks);
        clock.Advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(deliveries, 0);
    EXPECT_TRUE(sess.Tracker().Snapshot().LastNotifyAt.IsZero());

    away = false;
    for (int i = 0; i < 3; ++i) {
        TickStep(sess, clock.Now(), ctx.get_token(), hooks);
        clock.Advance(std::chrono::seconds(1));
    }
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(sess.Tracker().Snapshot().LastNotifyAt.Rfc3339(), at("09:30:00"));
}

}  // namespace
}  // namespace vantrel::session
