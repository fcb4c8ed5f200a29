#include "core/alert/alerter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/i18n/locale.h"
#include "core/i18n/translate.h"
#include "core/log/lines.h"
#include "test_support.h"

namespace vantrel::alert {
namespace {

using namespace std::chrono_literals;
using testing::At;
using testing::FakeClock;
using testing::ScopedEnv;

class FakeAlertSession final : public session::AlertSession {
public:
    config::Config cfg = config::Default();
    config::Config Config() const override { return cfg; }
};

class FakeNotifier final : public Notifier {
public:
    bool supported = true;
    Error failWith;
    std::vector<std::string>* events = nullptr;
    SnoozeAction snooze;  // as the last notification offered it
    bool Supported() override { return supported; }
    Error Show(const std::string& title, const std::string& body, const SnoozeAction& offered) override {
        events->push_back("notify " + title + " | " + body);
        snooze = offered;
        return failWith;
    }
};

// Deliveries wait in a queue until the test runs them, so "in flight" lasts as long as
// the test wants.
class AlerterTest : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::SetLocale(i18n::Locale::EnUS);
        notifier.events = &events;
        AlerterEnv env;
        env.Session = &session;
        env.Clock = &clock;
        env.Notify = &notifier;
        env.PresentFullscreen = [this] { events.push_back("fullscreen"); };
        env.Beep = [this] { events.push_back("beep"); };
        env.Log = [this](const std::string& line) { logLines.push_back(line); };
        env.RunInBackground = [this](std::function<void()> task) { queued.push_back(std::move(task)); };
        alerter = std::make_unique<Alerter>(std::move(env));
    }
    void TearDown() override {
        RunQueued();
        i18n::SetLocale(i18n::Locale::EnUS);
    }
    void RunQueued() {
        while (!queued.empty()) {
            auto task = std::move(queued.front());
            queued.pop_front();
            task();
        }
    }

    FakeClock clock{At("2025-03-07T09:30:00+01:00")};
    FakeAlertSession session;
    FakeNotifier notifier;
    std::vector<std::string> events;
    std::vector<std::string> logLines;
    std::deque<std::function<void()>> queued;
    std::unique_ptr<Alerter> alerter;
};

const std::string kEnglishReminder = "notify Vantrel | It's time to get up and take a break.";

TEST_F(AlerterTest, AutomaticRemindersAreHeldToOnePerTenMonotonicSeconds) {
    ASSERT_TRUE(alerter->DeliverAuto(false));
    RunQueued();

    clock.Advance(5s);
    EXPECT_FALSE(alerter->DeliverAuto(false));
    EXPECT_TRUE(queued.empty());
    // A wall clock set back an hour does not shorten or lengthen the cooldown.
    clock.Set(clock.Now() - 1h);
    clock.Advance(4s);
    EXPECT_FALSE(alerter->DeliverAuto(false));

    clock.Advance(3s);  // 12 s after the first
    EXPECT_TRUE(alerter->DeliverAuto(false));
    RunQueued();
    EXPECT_EQ(events, (std::vector<std::string>{kEnglishReminder, kEnglishReminder}));
}

TEST_F(AlerterTest, SecondReminderWhileOneIsInFlightIsDroppedButTheAutomaticTimeIsRecorded) {
    alerter->FireTest();
    EXPECT_TRUE(Alerter::InFlight());
    EXPECT_TRUE(alerter->DeliverAuto(false));  // dropped, yet counts for the cooldown
    alerter->FireTest();
    EXPECT_EQ(queued.size(), 1u);
    RunQueued();
    EXPECT_FALSE(Alerter::InFlight());
    EXPECT_EQ(events, (std::vector<std::string>{"beep", kEnglishReminder}));
    clock.Advance(9s);
    EXPECT_FALSE(alerter->DeliverAuto(false)) << "the dropped one started the cooldown";

    // Once the first has ended, a test reminder goes out; it leaves the cooldown alone.
    clock.Advance(1s);
    alerter->FireTest();
    RunQueued();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(alerter->DeliverAuto(false)) << "the test reminder started no cooldown";
}

TEST_F(AlerterTest, StyleDecidesBetweenPromptAndNotification) {
    struct Case {
        std::string style;  // as config.toml holds it
        bool sound;
        std::vector<std::string> want;
    } cases[] = {
        {"fullscreen", true, {"beep", "fullscreen"}},
        {"fullscreen", false, {"fullscreen"}},
        {"notification", true, {"beep", kEnglishReminder}},
        {"banner", false, {kEnglishReminder}},
        {"", false, {kEnglishReminder}},
        {"Fullscreen", false, {kEnglishReminder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("style '" + c.style + "'");
        events.clear();
        session.cfg.BreakReminderStyle = config::ParseReminderStyle(c.style);
        alerter->Deliver(c.sound);
        RunQueued();
        EXPECT_EQ(events, c.want);
        EXPECT_FALSE(Alerter::InFlight());
    }
}

TEST_F(AlerterTest, NotificationTextIsInTheLanguageCurrentWhenItIsShown) {
    alerter->Deliver(false);
    i18n::SetLocale(i18n::Locale::ZhCN);
    RunQueued();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "notify " + i18n::T("notify.break.title") + " | " + i18n::T("notify.break.body"));
    EXPECT_NE(events[0], kEnglishReminder);
}

TEST_F(AlerterTest, TheNotificationOffersTheSnoozeOfTheConfiguredLengthOnlyWhenOneIsWired) {
    alerter->Deliver(false);
    RunQueued();
    EXPECT_FALSE(notifier.snooze.Invoked) << "no snooze wired, none offered";

    int snoozed = 0;
    AlerterEnv env;
    env.Session = &session;
    env.Clock = &clock;
    env.Notify = &notifier;
    env.Snooze = [&] { ++snoozed; };
    env.RunInBackground = [this](std::function<void()> task) { queued.push_back(std::move(task)); };
    Alerter withSnooze(std::move(env));
    struct Case {
        Duration length;
        i18n::Locale locale;
        std::string label;
    } cases[] = {
        {5min, i18n::Locale::EnUS, "Snooze 5 min"},
        {30min, i18n::Locale::EnUS, "Snooze 30 min"},
        {90s + 1ms, i18n::Locale::EnUS, "Snooze 2 min"},
        {10min, i18n::Locale::ZhCN, "10 分钟后再提醒"},
    };
    for (const Case& c : cases) {
        session.cfg.Reminders.Snooze = c.length;
        i18n::SetLocale(c.locale);
        withSnooze.Deliver(false);
        // The length is the one configured when the reminder fell due.
        session.cfg.Reminders.Snooze = 60min;
        RunQueued();
        EXPECT_EQ(notifier.snooze.Label, c.label);
        ASSERT_TRUE(notifier.snooze.Invoked);
    }
    notifier.snooze.Invoked();
    EXPECT_EQ(snoozed, 1);
}

TEST_F(AlerterTest, UnsupportedOrFailingNotificationsEndTheDeliveryAndAreLoggedOnlyInDebugMode) {
    ScopedEnv debug("VANTREL_DEBUG", "1");
    notifier.supported = false;
    alerter->Deliver(true);
    RunQueued();
    EXPECT_EQ(events, std::vector<std::string>{"beep"});  // the sound still plays
    EXPECT_FALSE(Alerter::InFlight());

    notifier.supported = true;
    notifier.failWith = Error("server refused");
    alerter->Deliver(false);
    RunQueued();
    EXPECT_FALSE(Alerter::InFlight());
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("server refused"), std::string::npos);

    clock.Advance(1s);
    ASSERT_TRUE(alerter->DeliverAuto(false));
    RunQueued();
    clock.Advance(1s);
    EXPECT_FALSE(alerter->DeliverAuto(false));
    EXPECT_EQ(logLines.back(), vantrel::log::lines::kReminderCooling);
    alerter->FireTest();
    RunQueued();
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "fireBreakAlert（手动测试）"), logLines.end());

    ScopedEnv quiet("VANTREL_DEBUG", nullptr);
    const std::size_t before = logLines.size();
    alerter->Deliver(false);
    RunQueued();
    EXPECT_EQ(logLines.size(), before);
}

// The alerter's own thread: the delivery really runs elsewhere and clears the flag.
TEST(AlerterThread, DeliveryRunsOffTheCallingThreadAndClearsTheFlag) {
    FakeClock clock{At("2025-03-07T09:30:00+01:00")};
    FakeAlertSession session;
    std::mutex m;
    std::condition_variable cv;
    std::thread::id ranOn;
    bool released = false;
    AlerterEnv env;
    env.Session = &session;
    env.Clock = &clock;
    session.cfg.BreakReminderStyle = config::ReminderStyle::Fullscreen;
    env.PresentFullscreen = [&] {
        std::unique_lock lock(m);
        ranOn = std::this_thread::get_id();
        cv.wait(lock, [&] { return released; });
    };
    {
        Alerter alerter(std::move(env));
        alerter.Deliver(false);
        EXPECT_TRUE(Alerter::InFlight());
        alerter.Deliver(false);  // dropped while the first waits
        {
            std::lock_guard lock(m);
            released = true;
        }
        cv.notify_all();
    }  // joins
    EXPECT_FALSE(Alerter::InFlight());
    EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace vantrel::alert
