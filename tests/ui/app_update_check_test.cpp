// The tray menu's Check for Updates in the wired application: this development build tells
// the user it does not update itself, and starts no check of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>

#include "../unit/test_support.h"
#include "app/application.h"
#include "core/config/config.h"
#include "core/i18n/locale.h"
#include "core/time/clock.h"
#include "ui/updater/update_check.h"

namespace vantrel::app {
namespace {

class StillClock final : public Clock {
public:
    Instant Now() const override { return testing::At("2025-03-07T09:00:00+08:00"); }
    Duration Monotonic() const override { return Duration::zero(); }
};

TEST(AppUpdateCheck, ADevelopmentBuildAnswersCheckForUpdatesWithUpdatesUnavailable) {
    testing::TempDir home;
    testing::ScopedEnv homeEnv("HOME", home.path().string().c_str());
    testing::ScopedEnv runtime("XDG_RUNTIME_DIR", home.path().string().c_str());
    testing::ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    i18n::SetLocale(i18n::Locale::EnUS);
    StillClock clock;
    config::Config cfg;
    cfg.TrayHintShown = true;
    cfg.AutoStart = false;
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    ASSERT_NE(app.Updates(), nullptr);
    EXPECT_FALSE(app.Updates()->HasCheck()) << "no automatic check in a development build";

    QAction* item = nullptr;
    for (QAction* a : app.Tray()->contextMenu()->actions())
        if (a->text() == "Check for Updates…") item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QApplication::processEvents();  // the menu hands the click on through the main loop

    QMessageBox* box = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Updates Unavailable");
    EXPECT_EQ(box->text(), "Development builds don't check for updates.");
    EXPECT_FALSE(app.Updates()->HasCheck());
    box->close();
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
