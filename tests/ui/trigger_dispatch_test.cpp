// What a fired trigger does to the session, wired as the program wires it: the action
// against the current mode, the one-second debounce, the recorder and the quit taking
// precedence, and a visible full-screen prompt put away.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app_fixture.h"
#include "core/hotkey/recorder.h"
#include "core/hotkey/shortcut_service.h"
#include "core/i18n/locale.h"
#include "core/session/session.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"

namespace vantrel::app {
namespace {

using config::Action;

class TriggerDispatch : public AppFixture {
protected:
    timer::Mode mode(Application& app) { return app.Session()->Tracker().Snapshot().Mode; }
    std::size_t segments(Application& app) { return app.Session()->Tracker().Snapshot().Segments.size(); }
};

TEST_F(TriggerDispatch, EachActionActsOnTheCurrentModeAndTheGateDebouncesIt) {
    struct Case {
        const char* name;
        timer::Mode start;
        Action action;
        timer::Mode end;
        bool newSegment;
    } cases[] = {
        {"toggle from Focus", timer::ModeFocus, Action::Toggle, timer::ModeBreak, true},
        {"toggle from Break", timer::ModeBreak, Action::Toggle, timer::ModeFocus, true},
        {"Break from Focus", timer::ModeFocus, Action::Break, timer::ModeBreak, true},
        {"Break while in Break changes nothing", timer::ModeBreak, Action::Break, timer::ModeBreak, false},
        {"Focus from Break", timer::ModeBreak, Action::Focus, timer::ModeFocus, true},
        {"Focus while in Focus changes nothing", timer::ModeFocus, Action::Focus, timer::ModeFocus, false},
    };
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    for (const Case& c : cases) {
        clock.Advance(5s);  // clear of the last trigger's debounce
        if (mode(app) != c.start) app.Session()->ToggleManual();
        const std::size_t before = segments(app);
        app.HandsFree()->Dispatch(c.action);
        EXPECT_EQ(mode(app), c.end) << c.name;
        EXPECT_EQ(segments(app), before + (c.newSegment ? 1 : 0)) << c.name;
    }

    clock.Advance(5s);
    const timer::Mode before = mode(app);
    app.HandsFree()->Dispatch(Action::Toggle);
    clock.Advance(999ms);
    app.HandsFree()->Dispatch(Action::Toggle);  // a second press within the second is dropped
    EXPECT_NE(mode(app), before);
    clock.Advance(1ms);
    app.HandsFree()->Dispatch(Action::Toggle);  // the dropped press did not extend the debounce
    EXPECT_EQ(mode(app), before);
    app.cancel();
    QApplication::processEvents();
}

TEST_F(TriggerDispatch, IgnoredWhileRecordingOrQuittingWithoutUsingUpTheDebounce) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    ASSERT_NE(app.Recorder(), nullptr);
    const timer::Mode start = mode(app);

    app.Recorder()->Begin();
    app.HandsFree()->Dispatch(Action::Toggle);
    EXPECT_EQ(mode(app), start) << "the recorder is listening";
    app.Recorder()->Cancel();
    app.HandsFree()->Dispatch(Action::Toggle);
    EXPECT_NE(mode(app), start) << "the ignored press must not have used up the debounce";

    clock.Advance(5s);
    app.cancel();
    QApplication::processEvents();
    const timer::Mode atQuit = mode(app);
    app.HandsFree()->Dispatch(Action::Toggle);
    EXPECT_EQ(mode(app), atQuit);
}

TEST_F(TriggerDispatch, AVisiblePromptIsPutAwayEvenWhenTheModeStays) {
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    ASSERT_NE(app.Prompt(), nullptr);
    app.Prompt()->Present();
    QApplication::processEvents();
    ASSERT_TRUE(app.Prompt()->Visible());
    app.HandsFree()->Dispatch(Action::Focus);  // already in Focus
    EXPECT_EQ(mode(app), timer::ModeFocus);
    EXPECT_FALSE(app.Prompt()->Visible());
    app.cancel();
    QApplication::processEvents();
}

TEST_F(TriggerDispatch, ADesktopWithoutGlobalShortcutsIsToldInTheSettingsAndTheRestGoesOn) {
    // The offscreen platform has no global shortcuts, as a session without X11 has none.
    Application app(std::stop_source{}, cfg, clock);
    app.ready();
    app.Settings()->Show();
    QApplication::processEvents();
    auto* error = app.Settings()->findChild<QLabel*>("hotkey_error");
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->isHidden()) << "the registration error is shown under the recorder";

    // A shortcut recorded all the same is stored, and the error stays.
    app.Recorder()->Begin();
    app.Recorder()->Poll(hotkey::ModAlt, hotkey::Key::K, false);  // Alt+K pressed
    QApplication::processEvents();
    EXPECT_EQ(app.Session()->Config().Hotkey.Shortcut, "Alt+K");
    EXPECT_FALSE(error->isHidden());

    app.HandsFree()->Dispatch(Action::Break);  // the hot corner and the dispatch still work
    EXPECT_EQ(mode(app), timer::ModeBreak);
    app.cancel();
    QApplication::processEvents();
}

// A global-shortcut service that keeps what is registered where the test can see it and
// press it.
class KeptShortcuts final : public hotkey::ShortcutService {
public:
    explicit KeptShortcuts(std::map<std::string, std::function<void()>>& registered)
        : registered(registered) {}
    Error Register(const std::string& accelerator, std::function<void()> onPress) override {
        registered[accelerator] = std::move(onPress);
        return {};
    }
    void UnregisterAll() override { registered.clear(); }

private:
    std::map<std::string, std::function<void()>>& registered;
};

std::vector<std::string> keysOf(const std::map<std::string, std::function<void()>>& registered) {
    std::vector<std::string> keys;
    for (const auto& [key, press] : registered)
        keys.push_back(key);
    return keys;
}

// A recording takes the hotkey out of service; however the window goes away, the recording
// ends as a cancel and the stored hotkey works again.
TEST_F(TriggerDispatch, ARecordingEndsWhenTheSettingsWindowHidesAndTheHotkeyWorksAgain) {
    struct Case {
        const char* name;
        std::function<void(settings::SettingsWindow&, QWidget& elsewhere)> hide;
    } cases[] = {
        {"the window loses the focus",
         [](settings::SettingsWindow&, QWidget& elsewhere) { QApplication::setActiveWindow(&elsewhere); }},
        {"a close request", [](settings::SettingsWindow& w, QWidget&) { EXPECT_FALSE(w.close()); }},
        {"the window is hidden", [](settings::SettingsWindow& w, QWidget&) { w.Hide(); }},
    };
    std::map<std::string, std::function<void()>> registered;
    Application app(std::stop_source{}, cfg, clock,
                    [&registered] { return std::make_unique<KeptShortcuts>(registered); });
    app.ready();
    const std::string stored = app.Session()->Config().Hotkey.Shortcut;
    ASSERT_EQ(keysOf(registered), std::vector<std::string>{stored});
    QWidget elsewhere;  // another program's window
    elsewhere.show();
    QApplication::processEvents();
    app.Settings()->Show();
    app.Settings()->findChild<QTabBar*>()->setCurrentIndex(1);  // Advanced, kept from now on

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.Settings()->Show();
        QApplication::setActiveWindow(app.Settings());
        QApplication::processEvents();
        ASSERT_TRUE(app.Settings()->isVisible());
        auto* record = app.Settings()->findChild<QAbstractButton*>("hotkey_rec");
        ASSERT_NE(record, nullptr);
        record->click();
        QApplication::processEvents();
        ASSERT_TRUE(app.Recorder()->Recording());
        EXPECT_TRUE(registered.empty()) << "the recording takes the hotkey out of service";

        c.hide(*app.Settings(), elsewhere);
        QApplication::processEvents();
        EXPECT_FALSE(app.Settings()->isVisible());
        EXPECT_FALSE(app.Recorder()->Recording());
        EXPECT_EQ(app.Session()->Config().Hotkey.Shortcut, stored) << "a cancel keeps the stored hotkey";
        ASSERT_EQ(keysOf(registered), std::vector<std::string>{stored});

        clock.Advance(5s);  // clear of the last press's debounce
        const timer::Mode before = mode(app);
        registered.at(stored)();  // the user presses the hotkey
        EXPECT_NE(mode(app), before);
    }
    app.cancel();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vantrel::app
