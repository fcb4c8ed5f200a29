// The program's steps as it wires them: it sleeps until the next tick at which something
// can change, and wakes every second while a window that shows the running time is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSystemTrayIcon>

#include "app/application.h"
#include "app_fixture.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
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

}  // namespace
}  // namespace vantrel::app
