// The one Application of the process: it owns the session, the tray, every window and the
// controllers of stepping and hands-free switching, wires them together once the toolkit
// is ready, hands each desk refresh's snapshot to every view and runs the orderly quit.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

#include "app/hands_free/idle_breaks.h"
#include "app/hands_free/switching.h"
#include "app/step_scheduler.h"
#include "core/alert/alerter.h"
#include "core/config/config.h"
#include "core/session/session.h"
#include "core/time/clock.h"
#include "history/kept_history.h"
#include "platform/qt/system_notifier.h"
#include "ui/main_thread/coalesced_step.h"

namespace vantrel::tray {
class Controller;
}
namespace vantrel::platform {
class BusyWatch;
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
    using ShortcutServiceMaker = hands_free::ShortcutServiceMaker;
    // Makes the watch of whether the user is busy; empty: this system's.
    using BusyWatchMaker = std::function<std::unique_ptr<platform::BusyWatch>()>;

    Application(std::stop_source ctx, const config::Config& bootCfg, const Clock& clock,
                ShortcutServiceMaker makeShortcuts = {}, BusyWatchMaker makeBusyWatch = {});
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
    // Null before the ready sequence and once the quit removed the icon.
    QSystemTrayIcon* Tray();
    settings::SettingsWindow* Settings() { return settings.get(); }
    alert::Alerter* Alerter() { return alerter.get(); }
    hotkey::Recorder* Recorder() { return recorder.get(); }
    reminder::Fullscreen* Prompt() { return fullscreen.get(); }
    edgepulse::Window* EdgePulse() { return edgePulse.get(); }
    updater::UpdateCheck* Updates() { return updateCheck.get(); }
    // Null before the ready sequence.
    StepScheduler* Steps() { return steps.get(); }
    hands_free::Switching* HandsFree() { return handsFree.get(); }

    // The program to start once this one has exited (an update was installed and the user
    // chose to restart); empty otherwise.
    std::filesystem::path RelaunchAfterExit() const { return relaunch; }

    // Public for the widget tests that drive the desk.
    // One snapshot of the session, handed with the instant to every view, then the next
    // step planned from it.
    void refreshDesk();
    void onChange(session::ChangeKind kind);

    // The user put off the reminder just shown (the prompt's Snooze button, the
    // notification's snooze action): it comes back once after the configured length.
    void SnoozeReminder();

private:
    void wireSession();
    void wireTray();
    void wireGuide();
    void wireAlerter();
    void wireWindows();
    void wireUpdater();
    void wireTrayMenu();
    void wireHandsFree();
    void wireSteps();
    // The busy watch as the steps ask for it: followed only while a reminder is due.
    void followBusy(bool follow);
    void finishReady();

    void beforeQuit();
    void willQuit();
    void listenForQuitRequests();
    void applyLocale();
    void refreshViewWindows();
    void setAutoStart(bool on);
    void showSettings();
    void showAbout();
    void showHelp();
    // What is on screen for the step scheduler: what follows every second, and the ring.
    session::StepView stepView(const timer::Snapshot& s);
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
    // The prompt came over the strip or went: the strip stops or takes up its breathing.
    ui::CoalescedStep stripRepaint;
    std::unique_ptr<session::AutoStart> autoStart;
    // Before the session, whose tracker hands it each segment that closes.
    std::unique_ptr<history::KeptHistory> history;
    std::unique_ptr<session::Session> sess;
    // Before every window that is placed by its icon.
    std::unique_ptr<tray::Controller> tray;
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
    std::unique_ptr<platform::SystemNotifier> notifier;
    std::unique_ptr<reminder::Fullscreen> fullscreen;
    std::unique_ptr<edgepulse::Window> edgePulse;
    // After what its deliveries use, so it is destroyed (and its delivery joined) first.
    std::unique_ptr<alert::Alerter> alerter;
    // Its check asks for the settings window: destroyed (and joined) before that window.
    std::unique_ptr<guide::Guide> guide;
    // Before the steps that ask it: destroyed (and no longer followed) after them.
    std::unique_ptr<platform::BusyWatch> busyWatch;
    BusyWatchMaker makeBusyWatch;
    std::unique_ptr<StepScheduler> steps;
    ShortcutServiceMaker makeShortcuts;
    // After everything its actions reach: its watchers are stopped and joined first.
    std::unique_ptr<hands_free::Switching> handsFree;
    std::unique_ptr<hands_free::IdleBreaks> idleBreaks;
    std::jthread showPanelWatcher;
};

}  // namespace vantrel::app
