// The ticker's step over a real session: a due reminder is handed to the alerter, the
// schedule moves on only once a delivery was accepted, a declined one is tried again at the
// next tick, and nothing runs once the program is ending.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/config_file.h"
#include "core/session/tick_step.h"
#include "core/timer/state_file.h"
#include "test_support.h"
#include "tracker_harness.h"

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
        env.tracker = testing::StateIn(clock, dir);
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
    env.tracker = testing::StateIn(clock, dir);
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

// A session from 09:00 with a 30-minute target and a 10-minute interval, stepped second by
// second as the program does past its target, with a busy state the test sets.
class Manners {
public:
    explicit Manners(config::Config cfg = config::Default()) : clock(At(kStart)) {
        SessionEnv env;
        env.tracker = testing::StateIn(clock, dir);
        env.configDir = [this] { return Result<std::filesystem::path>{dir.path(), {}}; };
        env.writeFile = testing::PlainWriteFile;
        sess = std::make_unique<Session>(nullptr, cfg, env);
        hooks.DeliverAuto = [this](bool) {
            delivered.push_back(clock.Now().Rfc3339());
            return true;
        };
        hooks.Busy = [this] {
            ++reads;
            return busy;
        };
        hooks.FollowBusy = [this](bool on) { follows.push_back(on); };
    }
    // Steps each second up to and including `until`.
    void StepUntil(const char* until) {
        while (!clock.Now().After(At(at(until)))) {
            TickStep(*sess, clock.Now(), ctx.get_token(), hooks);
            clock.Advance(1s);
        }
    }

    testing::TempDir dir;
    testing::FakeClock clock;
    std::unique_ptr<Session> sess;
    TickHooks hooks;
    std::stop_source ctx;
    reminder::BusyReason busy = reminder::BusyReason::None;
    int reads = 0;
    std::vector<std::string> delivered;
    std::vector<bool> follows;
};

// The user is busy from before the 09:30 reminder until 09:45: with the setting on it is held
// with its reason and comes exactly once at the end (the 09:40 repeat is not added);
// otherwise it comes at 09:30 and 09:40 as usual.
TEST(ReminderManners, EachBusyReasonHoldsTheReminderOnlyWithTheSettingOn) {
    using reminder::BusyReason;
    struct Case {
        BusyReason busy;
        bool hold;
        bool held;
    } cases[] = {
        {BusyReason::None, true, false},          {BusyReason::FullScreen, true, true},
        {BusyReason::Presentation, true, true},   {BusyReason::DoNotDisturb, true, true},
        {BusyReason::FullScreen, false, false},   {BusyReason::Presentation, false, false},
        {BusyReason::DoNotDisturb, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.busy)) + (c.hold ? " hold" : " no hold"));
        config::Config cfg = config::Default();
        cfg.Reminders.HoldWhileBusy = c.hold;
        Manners m(cfg);
        m.busy = c.busy;
        m.clock.Set(At(at("09:29:58")));
        m.StepUntil("09:44:59");
        EXPECT_EQ(m.sess->HeldReason(), c.held ? c.busy : BusyReason::None);

        m.busy = BusyReason::None;
        m.sess->Gate().BusyChanged();  // as the watch reports it
        m.StepUntil("09:47:00");
        const std::vector<std::string> delivered =
            c.held ? std::vector<std::string>{at("09:45:00")}
                   : std::vector<std::string>{at("09:30:00"), at("09:40:00")};
        EXPECT_EQ(m.delivered, delivered);
        EXPECT_EQ(m.sess->HeldReason(), BusyReason::None);
        EXPECT_EQ(m.sess->Tracker().Snapshot().LastNotifyAt.Rfc3339(), at("09:40:00"));
        // The watch is followed only while a reminder waits for it.
        const std::vector<bool> follows = !c.hold  ? std::vector<bool>{}
                                          : c.held ? std::vector<bool>{true, false}
                                                   : std::vector<bool>{true, false, true, false};
        EXPECT_EQ(m.follows, follows);
    }
}

// Where the system can only be polled each read costs: asked at most every 3 s while held,
// and at once after the watch reported a change.
TEST(ReminderManners, AHeldReminderAsksTheBusyStateEveryThreeSecondsOrWhenItChanged) {
    Manners m;
    m.busy = reminder::BusyReason::FullScreen;
    m.clock.Set(At(at("09:30:00")));
    m.StepUntil("09:30:09");  // ten steps
    EXPECT_EQ(m.reads, 4);    // at :00, :03, :06 and :09

    m.busy = reminder::BusyReason::None;
    m.StepUntil("09:30:11");
    EXPECT_TRUE(m.delivered.empty()) << "the end is read at :12 at the latest";
    m.StepUntil("09:30:12");
    EXPECT_EQ(m.delivered, std::vector<std::string>{at("09:30:12")});

    // Busy again at the next reminder: the watch's report is read on the very next step.
    m.busy = reminder::BusyReason::DoNotDisturb;
    m.StepUntil("09:40:01");
    m.busy = reminder::BusyReason::None;
    m.sess->Gate().BusyChanged();
    m.StepUntil("09:40:02");
    EXPECT_EQ(m.delivered.back(), at("09:40:02"));
}

// Paused from 09:20 for 30 min: no reminder and no busy read until 09:50, then exactly one;
// resumed early, the due one comes at once.
TEST(ReminderManners, APausedReminderWaitsForTheEndOfThePauseAndComesOnce) {
    Manners m;
    m.busy = reminder::BusyReason::FullScreen;
    m.clock.Set(At(at("09:20:00")));
    m.sess->PauseReminders(reminder::PauseLength::Minutes30);
    m.StepUntil("09:49:59");
    EXPECT_TRUE(m.delivered.empty());
    EXPECT_EQ(m.reads, 0);
    EXPECT_TRUE(m.follows.empty());
    EXPECT_EQ(m.sess->HeldReason(), reminder::BusyReason::None);
    EXPECT_TRUE(std::filesystem::exists(m.dir.path() / "pause.toml"));

    m.busy = reminder::BusyReason::None;
    m.StepUntil("09:50:05");
    EXPECT_EQ(m.delivered, std::vector<std::string>{at("09:50:00")});
    EXPECT_FALSE(m.sess->Pause().Active());
    EXPECT_FALSE(std::filesystem::exists(m.dir.path() / "pause.toml")) << "an ended pause is forgotten";

    m.sess->PauseReminders(reminder::PauseLength::Hours2);
    m.StepUntil("10:05:00");
    EXPECT_EQ(m.delivered.size(), 1u);
    m.sess->ResumeReminders();
    m.StepUntil("10:05:01");
    EXPECT_EQ(m.delivered, (std::vector<std::string>{at("09:50:00"), at("10:05:01")}));
}

}  // namespace
}  // namespace vantrel::session
