// The whole application wired offscreen in a scratch home, then quit: while a panel is shown
// and the tray menu is open, the tray icon is deleted during the quit, and whatever still
// arrives afterwards (a desk refresh, a language change, a request to show a window) must
// neither touch it nor open a window; on a signal of the session, the day is kept first.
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

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <filesystem>

#include "core/timer/state_file.h"
#include "history/store.h"
#endif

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

#ifndef _WIN32

// Puts a signal's disposition back as it was when the scope ends.
class KeptDisposition {
public:
    explicit KeptDisposition(int signo) : signo(signo) { sigaction(signo, nullptr, &before); }
    ~KeptDisposition() { sigaction(signo, &before, nullptr); }
    KeptDisposition(const KeptDisposition&) = delete;
    KeptDisposition& operator=(const KeptDisposition&) = delete;

private:
    int signo;
    struct sigaction before {};
};

// What a session manager, systemd and a terminal send to end the program (at logout, at
// shutdown, on Ctrl+C): each quits as the menu's Quit does, and before the quit goes on the
// running segment is in the history up to that moment and state.toml says the program was
// alive then. Two switches before it make three segments.
TEST(QuitPath, EachSignalOfTheSessionQuitsWithTheRunningSegmentKept) {
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signo));
        testing::TempDir home;
        testing::ScopedEnv homeEnv("HOME", home.path().string().c_str());
        testing::ScopedEnv runtime("XDG_RUNTIME_DIR", home.path().string().c_str());
        testing::ScopedEnv configHome("XDG_CONFIG_HOME", nullptr);
        // Not caught, each would end this test program; a shell may have started it with
        // SIGINT ignored, which the program would leave so.
        KeptDisposition disposition(signo);
        std::signal(signo, SIG_DFL);
        testing::FakeClock clock(testing::At("2025-03-07T09:00:00+08:00"));
        config::Config cfg;
        cfg.TrayHintShown = true;
        cfg.AutoStart = false;
        const std::filesystem::path dir = home.path() / ".config" / "vantrel";

        Application app(std::stop_source{}, cfg, clock);
        app.ready();
        clock.Advance(10min);
        app.Session()->ToggleManual();  // a Break
        clock.Advance(5min);
        app.Session()->ToggleManual();  // Focus again
        clock.Advance(7min);
        const Instant asked = clock.Now();
        std::raise(signo);
        for (int i = 0; i < 100 && !app.isQuitting(); ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(app.isQuitting());
        EXPECT_EQ(app.Tray(), nullptr) << "the tray icon goes as at any quit";

        history::Store store([dir] { return Result<std::filesystem::path>{dir, {}}; });
        Result<std::vector<history::Segment>> segments = store.ReadAll();
        ASSERT_TRUE(segments.ok()) << segments.error.Message();
        ASSERT_EQ(segments.value.size(), 3u);
        EXPECT_EQ(segments.value[1].Mode, timer::ModeBreak);
        const history::Segment& running = segments.value[2];
        EXPECT_EQ(running.Mode, timer::ModeFocus);
        EXPECT_EQ(running.Start.Rfc3339(), "2025-03-07T09:15:00+08:00");
        EXPECT_EQ(running.End.Rfc3339(), asked.Rfc3339());

        Result<timer::Persisted> state = timer::DecodePersisted(testing::ReadText(dir / "state.toml"));
        ASSERT_TRUE(state.ok()) << state.error.Message();
        EXPECT_EQ(state.value.last_alive_at, asked.Rfc3339());
        ASSERT_EQ(state.value.segments.size(), 3u);
        EXPECT_EQ(state.value.segments.back().end, "") << "still running for a restart the same day";
    }
    i18n::SetLocale(i18n::Locale::EnUS);
}

#endif

}  // namespace
}  // namespace vantrel::app
