// The program's steps as it wires them: it sleeps until the next tick at which something
// can change, and wakes every second while a window that shows the running time is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/application.h"
#include "app_fixture.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
#include "platform/qt/busy_watch.h"
#include "ui/settings/settings_window.h"

namespace vantrel::app {
namespace {

using std::chrono::milliseconds;

class StepWiring : public AppFixture {
protected:
    StepWiring() { cfg.Language = "en_US"; }

    // A step at the next tick, as the timer would run it, and the desk refresh it posts.
    void stepAfter(Application& app, Duration d) {
        clock.Advance(d);
        app.Steps()->Step(clock.Now());
        QApplication::processEvents();
    }
};

TEST_F(StepWiring, SleepsUntilTheNextSaveInABreakAndStepsEachSecondWhileTheSettingsShow) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    app.Session()->StartBreak();
    QApplication::processEvents();
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(1000)) << "the first step saves at once";

    stepAfter(app, 1s);
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(30000))
        << "a Break changes nothing but the next alive save";

    app.Settings()->Show();
    QApplication::processEvents();
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(1000)) << "the settings window's running time";
    stepAfter(app, 1s);
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(1000));

    app.Settings()->Hide();
    QApplication::processEvents();
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(29000))
        << "back to sleep until the save, 30 s after the last";

    app.cancel();
    QApplication::processEvents();
    EXPECT_EQ(app.Steps()->NextStepIn(), std::nullopt) << "no step once the program quits";
}

TEST_F(StepWiring, InFocusWakesWhenTheRingGainsAPixelAndEachSecondOnceTheTargetIsPassed) {
    cfg.FocusTarget = 30min;
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    stepAfter(app, 1s);
    const std::optional<milliseconds> first = app.Steps()->NextStepIn();
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, milliseconds(1000)) << "half an hour over the ring's pixels: not every second";
    EXPECT_LT(*first, milliseconds(30000));

    stepAfter(app, 30min);
    EXPECT_EQ(app.Steps()->NextStepIn(), milliseconds(1000)) << "past the target the ring blinks each second";
    app.cancel();
    QApplication::processEvents();
}

// The settings window's running time and the tray's tooltip move on with each step, from the
// desk refresh the step's report asks for: nothing else updates them between changes.
TEST_F(StepWiring, EachStepMovesTheRunningTimeOnInTheSettingsAndTheTooltip) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    app.Settings()->Show();
    QApplication::processEvents();
    const QLabel* elapsed = app.Settings()->findChild<QLabel*>("elapsedLabel");
    ASSERT_NE(elapsed, nullptr);
    const struct {
        Duration after;
        const char* label;
        const char* tooltip;
    } steps[] = {
        {1s, "0:01", "Focus \u00B7 00:01"},
        {1s, "0:02", "Focus \u00B7 00:02"},
        {1min, "1:02", "Focus \u00B7 01:02"},
    };
    for (const auto& step : steps) {
        stepAfter(app, step.after);
        EXPECT_EQ(elapsed->text().toStdString(), step.label);
        EXPECT_EQ(app.Tray()->toolTip().toStdString(), step.tooltip);
    }
    app.cancel();
    QApplication::processEvents();
}

// Stands in for the system: busy as the test says, and tells of a change when asked to.
class FakeBusyWatch final : public platform::BusyWatch {
public:
    struct State {
        reminder::BusyReason busy = reminder::BusyReason::None;
        std::function<void()> onChange;  // set while followed
        int follows = 0, reads = 0;
    };
    explicit FakeBusyWatch(State& state) : state(state) {}
    void Follow(std::function<void()> onChange) override {
        ++state.follows;
        state.onChange = std::move(onChange);
    }
    void Unfollow() override { state.onChange = nullptr; }
    reminder::BusyReason Current() override {
        ++state.reads;
        return state.busy;
    }

private:
    State& state;
};

// A reminder due behind a full-screen app: the watch is followed only from then, the tray
// says why the reminder waits, and the watch's report of the end runs a step at once that
// delivers it, without waiting for the next tick.
TEST_F(StepWiring, AReminderHeldWhileBusyGoesOutAsSoonAsTheWatchTellsTheEnd) {
    cfg.FocusTarget = 30min;
    cfg.BreakSound = false;
    FakeBusyWatch::State watch;
    watch.busy = reminder::BusyReason::FullScreen;
    Application app(std::stop_source{}, cfg, clock, {},
                    [&watch] { return std::make_unique<FakeBusyWatch>(watch); });
    app.ready();
    stepAfter(app, 10min);
    EXPECT_EQ(watch.follows, 0) << "nothing to wait for yet: the watch is left alone";
    EXPECT_EQ(watch.reads, 0);

    stepAfter(app, 20min);
    ASSERT_TRUE(watch.onChange) << "followed once a reminder is due";
    EXPECT_EQ(app.Session()->HeldReason(), reminder::BusyReason::FullScreen);
    EXPECT_EQ(app.Tray()->toolTip().toStdString(), "Focus \u00B7 30:00\nReminder held: full-screen app");
    EXPECT_EQ(app.Tray()->contextMenu()->actions().at(0)->text().toStdString(),
              "Reminder held: full-screen app");
    EXPECT_TRUE(app.Session()->Snapshot().LastNotifyAt.IsZero());

    watch.busy = reminder::BusyReason::None;
    watch.onChange();
    QApplication::processEvents();  // the posted step, at the same instant
    QApplication::processEvents();  // and the desk refresh its report asked for
    EXPECT_EQ(app.Session()->Tracker().Snapshot().LastNotifyAt.Rfc3339(), "2025-03-07T09:30:00+08:00");
    EXPECT_EQ(app.Session()->HeldReason(), reminder::BusyReason::None);
    EXPECT_EQ(app.Tray()->toolTip().toStdString(), "Focus \u00B7 30:00");

    stepAfter(app, 1s);
    EXPECT_FALSE(watch.onChange) << "no longer followed once nothing waits";
    EXPECT_EQ(watch.follows, 1);
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
