// The program's steps as it wires them: it sleeps until the next tick at which something
// can change, and wakes every second while a window that shows the running time is open.
#include <gtest/gtest.h>

#include <QApplication>

#include "../unit/test_support.h"
#include "app/application.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
#include "ui/settings/settings_window.h"

namespace vantrel::app {
namespace {

using std::chrono::milliseconds;

class StepWiring : public ::testing::Test {
protected:
    StepWiring()
        : homeEnv("HOME", home.path().string().c_str()),
          runtime("XDG_RUNTIME_DIR", home.path().string().c_str()),
          configHome("XDG_CONFIG_HOME", nullptr),
          clock(testing::At("2025-03-07T09:00:00+08:00")) {
        cfg.TrayHintShown = true;
        cfg.AutoStart = false;
        cfg.Language = "en_US";
    }
    ~StepWiring() override { i18n::SetLocale(i18n::Locale::EnUS); }

    // A step at the next tick, as the timer would run it, and the desk refresh it posts.
    void stepAfter(Application& app, Duration d) {
        clock.Advance(d);
        app.tickStep(clock.Now());
        QApplication::processEvents();
    }

    testing::TempDir home;
    testing::ScopedEnv homeEnv, runtime, configHome;
    testing::FakeClock clock;
    config::Config cfg;
};

TEST_F(StepWiring, SleepsUntilTheNextSaveInABreakAndStepsEachSecondWhileTheSettingsShow) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    app.Session()->EnterRest();
    QApplication::processEvents();
    EXPECT_EQ(app.NextStepIn(), milliseconds(1000)) << "the first step saves at once";

    stepAfter(app, 1s);
    EXPECT_EQ(app.NextStepIn(), milliseconds(30000)) << "a Break changes nothing but the next alive save";

    app.Settings()->Show();
    QApplication::processEvents();
    EXPECT_EQ(app.NextStepIn(), milliseconds(1000)) << "the settings window's running time";
    stepAfter(app, 1s);
    EXPECT_EQ(app.NextStepIn(), milliseconds(1000));

    app.Settings()->Hide();
    QApplication::processEvents();
    EXPECT_EQ(app.NextStepIn(), milliseconds(29000)) << "back to sleep until the save, 30 s after the last";

    app.cancel();
    QApplication::processEvents();
    EXPECT_EQ(app.NextStepIn(), std::nullopt) << "no step once the program quits";
}

TEST_F(StepWiring, InFocusWakesWhenTheRingGainsAPixelAndEachSecondOnceTheTargetIsPassed) {
    cfg.WorkTarget = 30min;
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    stepAfter(app, 1s);
    const std::optional<milliseconds> first = app.NextStepIn();
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(*first, milliseconds(1000)) << "half an hour over the ring's pixels: not every second";
    EXPECT_LT(*first, milliseconds(30000));

    stepAfter(app, 30min);
    EXPECT_EQ(app.NextStepIn(), milliseconds(1000)) << "past the target the ring blinks each second";
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
