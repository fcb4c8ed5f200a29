// The one Application of the process: it owns the session, the tray icon, the menu and
// every window, wires them together once the toolkit is ready, keeps the desk in step
// with the tracker and runs the orderly quit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "core/alert/alerter.h"
#include "core/config/config.h"
#include "core/hotkey/hotkey.h"
#include "core/hotkey/shortcut_service.h"
#include "core/icon/tray_ring_cache.h"
#include "core/inactivity/watcher.h"
#include "core/session/session.h"
#include "core/session/step_schedule.h"
#include "core/session/tick_step.h"
#include "core/time/clock.h"
#include "core/triggers/gate.h"
#include "core/triggers/hot_corner.h"
#include "history/kept_history.h"
#include "ui/main_thread/coalesced_step.h"

namespace vantrel::tray {
class Menu;
class TooltipOnDemand;
}  // namespace vantrel::tray
namespace vantrel::platform {
class ClockChanges;
class QuitRequests;
struct QuitRequest;
}  // namespace vantrel::platform
namespace vantrel::settings {
class SettingsWindow;
}
namespace vantrel::about {
class Window;
}
namespace vantrel::help {
class Window;
}
namespace vantrel::guide {
class Guide;
}
namespace vantrel::reminder {
class Fullscreen;
}
namespace vantrel::hotkey {
class Recorder;
}
namespace vantrel::edgepulse {
class Window;
}
namespace vantrel::platform {
class PowerEvents;
}
namespace vantrel::updater {
class Facility;
class Installation;
class UpdateCheck;
class UpdateFlow;
}  // namespace vantrel::updater

namespace vantrel::app {

class Application : public QObject {
    Q_OBJECT

public:
    // Makes the global-shortcut service once the toolkit is up; empty: the desktop's own.
    using ShortcutServiceMaker = std::function<std::unique_ptr<hotkey::ShortcutService>()>;

    Application(std::stop_source ctx, const config::Config& bootCfg, const Clock& clock,
                ShortcutServiceMaker makeShortcuts = {});
    ~Application() override;

    bool isQuitting() const { return quitting; }
    // Ends the application: the quit request is posted to the main loop.
    void cancel();
    // The system asks the program to end (a signal, the end of the session): the day is kept
    // at once, then the quit follows as from the menu. On the main thread.
    void onQuitRequest(const platform::QuitRequest& request);
    // Keeps the day as it is now, as the quit does: state.toml saved with now as the last
    // moment alive, and the running segment written to the history, waiting for that write
    // kHistoryWaitAtQuit at most. For an end that leaves no time for the rest of the quit.
    void keepDayNow();
    // Long enough for a few synced SQLite commits on a slow disk, short enough to leave most
    // of the five seconds Windows and the desktops give a program that must end.
    static constexpr std::chrono::milliseconds kHistoryWaitAtQuit{2000};

    // The ready sequence, in this order, on the main thread.
    void ready();

    session::Session* Session() { return sess.get(); }
    QSystemTrayIcon* Tray() { return tray; }
    settings::SettingsWindow* Settings() { return settings.get(); }
    alert::Alerter* Alerter() { return alerter.get(); }
    hotkey::Recorder* Recorder() { return recorder.get(); }
    reminder::Fullscreen* Prompt() { return fullscreen.get(); }
    edgepulse::Window* EdgePulse() { return edgePulse.get(); }
    updater::UpdateCheck* Updates() { return updateCheck.get(); }

    // The program to start once this one has exited (an update was installed and the user
    // chose to restart); empty otherwise.
    std::filesystem::path RelaunchAfterExit() const { return relaunch; }

    // Public for the widget tests that drive the desk.
    void refreshDesk();
    void onChange(session::ChangeKind kind);
    void tickStep(Instant t);
    // How long the program sleeps before its next step; empty while it plans none.
    std::optional<std::chrono::milliseconds> NextStepIn() const {
        if (!stepTimer.isActive()) return std::nullopt;
        return std::chrono::milliseconds(stepTimer.interval());
    }
    // Plans the next step: at the first tick of the one-second grid at which anything shown
    // or kept can change. Called after every step and change, and when a window shows or
    // hides or the wall clock is set.
    void armNextStep();
    // A fired trigger's action, on the main thread.
    void dispatchTrigger(config::Action action);
    static QString trayToolTip(Duration elapsed, const timer::Snapshot& s);

private:
    void wireSession();
    void wireTrayShell();
    void wireGuide();
    void wireAlerter();
    void wireWindows();
    void wireUpdater();
    void wireTrayMenu();
    void wirePowerAndTriggers();
    void finishReady();

    void initTriggers();
    void applyTriggerConfig();
    std::optional<triggers::CursorSample> sampleCursor(std::stop_token stop);
    // The displays' bounds in device pixels, kept for the hot corner's thread; refreshed on
    // the main thread whenever a screen comes, goes or changes.
    void watchDisplays();
    void refreshDisplays();
    void stopTriggers();

    void beforeQuit();
    void willQuit();
    void listenForQuitRequests();
    void showTrayWhenHostAppears();
    void applyLocale();
    void refreshViewWindows();
    void setAutoStart(bool on);
    void showSettings();
    void showAbout();
    void showHelp();
    int trayIconSize();
    QString trayToolTipNow();

    // Stepping (application_steps.cpp).
    void startStepping();
    void listenForClockChanges();
    session::StepView stepView();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Nobody can see the Edge Pulse strip: the user is away (screen locked, system asleep)
    // or the full-screen prompt covers it.
    bool edgePulseUnseen() const;

    std::stop_source ctx;
    std::stop_callback<std::function<void()>> quitPoster;
    config::Config bootCfg;
    bool quitting = false;
    bool willQuitDone = false;
    const Clock& clock;
    // Before everything its requests reach: a request that comes while the program ends
    // (a second Ctrl+C) is caught and left unread until the process is gone.
    std::unique_ptr<platform::QuitRequests> quitRequests;
    QSocketNotifier* quitRequestNotifier = nullptr;  // a child of this object
    ui::CoalescedStep deskRefresh;
    std::unique_ptr<session::AutoStart> autoStart;
    // Before the session, whose tracker hands it each segment that closes.
    std::unique_ptr<history::KeptHistory> history;
    std::unique_ptr<session::Session> sess;
    QPointer<QSystemTrayIcon> tray;
    icon::TrayRingCache trayFrames;
    int trayHostIconSize = 0;  // as the tray host last reported it; 0 while unknown
    Duration trayHostIconSizeAt{};
    int trayIconSizeLogged = 0;  // the size the debug log last told
    QTimer trayHostRetry;
    std::unique_ptr<tray::Menu> trayMenu;
    // Before the settings window that holds it.
    std::unique_ptr<hotkey::Recorder> recorder;
    std::unique_ptr<settings::SettingsWindow> settings;
    std::unique_ptr<about::Window> about;
    std::unique_ptr<help::Window> help;
    // The update facility, the update itself, and the check that starts it, in that order.
    std::filesystem::path executable;  // as it was at start, before an update renames it
    std::filesystem::path relaunch;
    std::shared_ptr<updater::Installation> updateInstall;
    std::unique_ptr<updater::Facility> updates;
    std::unique_ptr<updater::UpdateFlow> updateFlow;
    std::unique_ptr<updater::UpdateCheck> updateCheck;
    std::string hotkeyErr;
    std::unique_ptr<alert::Notifier> notifier;
    std::unique_ptr<reminder::Fullscreen> fullscreen;
    std::unique_ptr<edgepulse::Window> edgePulse;
    // After what its deliveries use, so it is destroyed (and its delivery joined) first.
    std::unique_ptr<alert::Alerter> alerter;
    // Its check asks for the settings window: destroyed (and joined) before that window.
    std::unique_ptr<guide::Guide> guide;
    session::TickHooks tickHooks;
    QTimer stepTimer;
    Duration stepGrid{};  // the monotonic instant the grid of steps counts from
    bool stepping = false;
    bool stepArmPosted = false;
    bool stripRepaintPosted = false;
    tray::TooltipOnDemand* trayTip = nullptr;  // owned by the tray icon
    std::unique_ptr<platform::ClockChanges> clockChanges;
    triggers::Gate triggerGate;
    triggers::HotCorner hotCorner;
    std::mutex displaysMu;
    std::vector<triggers::Rect> deviceDisplays;  // guarded by displaysMu
    ShortcutServiceMaker makeShortcuts;
    std::unique_ptr<hotkey::ShortcutService> shortcuts;
    std::unique_ptr<hotkey::Hotkey> hotkeyTrigger;  // after the service it registers with
    std::unique_ptr<inactivity::Watcher> awayWatcher;
    std::unique_ptr<platform::PowerEvents> powerEvents;
    // Last: stopped and joined first, before anything their steps use.
    std::jthread awayPoller;
    std::jthread cornerPoller;
    std::jthread showPanelWatcher;
};

}  // namespace vantrel::app
