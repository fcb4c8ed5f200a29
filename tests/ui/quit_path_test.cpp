// The whole application wired offscreen in a scratch home, then quit while a panel is shown
// and the tray menu is open: the tray icon is deleted during the quit, and whatever still
// arrives afterwards (a desk refresh, a language change, a request to show a window) must
// neither touch it nor open a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QWidget>

#include "../unit/test_support.h"
#include "app/application.h"
#include "core/config/config.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
#include "core/time/clock.h"
#include "ui/settings/settings_window.h"

namespace vantrel::app {
namespace {

class WallClock final : public Clock {
public:
    Instant Now() const override { return testing::At("2025-03-07T09:00:00+08:00"); }
    Duration Monotonic() const override { return Duration::zero(); }
};

int visibleTopLevels() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) ++n;
    return n;
}

TEST(QuitPath, APanelAndTheOpenMenuDuringQuitLeaveNothingPointingAtTheGoneTrayIcon) {
    testing::TempDir home;
    testing::ScopedEnv homeEnv("HOME", home.path().string().c_str());
    testing::ScopedEnv runtime("XDG_RUNTIME_DIR", home.path().string().c_str());
    testing::ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
    WallClock clock;
    config::Config cfg;
    cfg.TrayHintShown = true;
    cfg.AutoStart = false;
    {
        Application app(std::stop_source{}, cfg, clock);
        app.ready();
        ASSERT_NE(app.Tray(), nullptr);
        QMenu* menu = app.Tray()->contextMenu();
        ASSERT_NE(menu, nullptr);

        app.Settings()->Show();
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();

        app.cancel();                   // Quit from the menu
        QApplication::processEvents();  // the posted quit runs: windows close, the icon goes
        EXPECT_TRUE(app.isQuitting());
        EXPECT_EQ(app.Tray(), nullptr);

        // What may still arrive while the main loop winds down.
        app.Session()->ToggleManual();
        app.onChange(session::ChangeLanguage);
        app.onChange(session::ChangeGeneral);
        app.refreshDesk();
        menu->popup(QPoint(10, 10));
        menu->hide();
        QApplication::processEvents();
        EXPECT_EQ(visibleTopLevels(), 0);
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

}  // namespace
}  // namespace vantrel::app
