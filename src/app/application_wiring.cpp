// Which object gets which: the session and its files, the tray, the windows, hands-free
// switching and the steps, each handed what it may read and call, in the ready sequence's
// order.
#include <QApplication>
#include <optional>

#include "app/application.h"
#include "core/debug/debug.h"
#include "core/hotkey/recorder.h"
#include "core/log/log.h"
#include "platform/autostart.h"
#include "platform/boot_time.h"
#include "platform/file_replace.h"
#include "platform/mod_keys.h"
#include "platform/notification_settings.h"
#include "platform/profile_dir.h"
#include "platform/qt/busy_watch.h"
#include "platform/qt/system_notifier.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/main_thread/main_thread.h"
#include "ui/notify_guide/guide.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"
#include "ui/tray/tray_controller.h"
#include "ui/updater/update_check.h"

namespace vantrel::app {

void Application::wireSession() {
    autoStart = platform::NewAutoStart();
    session::SessionEnv env;
    env.tracker.clock = &clock;
    env.tracker.bootTime = [this] { return platform::BootTime(clock); };
    env.tracker.stateDir = env.configDir = [] { return platform::ConfigDir(); };
    env.tracker.writeFile = env.writeFile = platform::SaveFile;
    env.tracker.writeAliveFile = platform::SaveRoutineFile;
    history = std::make_unique<history::KeptHistory>([] { return platform::ConfigDir(); }, ui::PostToMain);
    env.tracker.segmentClosed = [h = history.get()](const history::Segment& s) { h->Record(s); };
    env.tracker.segmentsRemoved = [h = history.get()](const std::vector<history::Segment>& s) {
        h->Remove(s);
    };
    env.autoStart = autoStart.get();
    // The tracker reports with its mutex held: the desk is redrawn later, once for all the
    // changes made before the main loop turns.
    sess = std::make_unique<session::Session>([this](const timer::Snapshot&) { deskRefresh.Post(); }, bootCfg,
                                              env);
    sess->hooks.OnChange = [this](session::ChangeKind kind) { onChange(kind); };
    // As soon as there is a day to keep; a request during the rest of the wiring waits for
    // the main loop.
    listenForQuitRequests();
    if (Error e = sess->EnsureAutoStart()) log::Write("open at login not restored: " + e.Message());
}

void Application::wireTray() {
    tray::ControllerOptions o;
    o.Session = sess.get();
    o.Clock = &clock;
    o.Activated = [this] { showSettings(); };
    o.RefreshDesk = [this] { deskRefresh.Post(); };
    tray = std::make_unique<tray::Controller>(std::move(o));
    tray->Show();
}

void Application::wireAlerter() {
    notifier = platform::NewSystemNotifier(tray->Icon(), ctx.get_token());
    alert::AlerterEnv env;
    env.Session = sess.get();
    env.Clock = &clock;
    env.Notify = notifier.get();
    // The toolkit's beep talks to the display: it runs on the main thread.
    env.Beep = [] { ui::PostToMain([] { QApplication::beep(); }); };
    env.Log = [](const std::string& line) { log::Write(line); };
    env.Snooze = [this] { SnoozeReminder(); };
    // The prompt is made later in the wiring, before the ticker starts; it is looked up
    // when a reminder comes.
    env.PresentFullscreen = [this] {
        if (fullscreen) fullscreen->Present();
    };
    alerter = std::make_unique<alert::Alerter>(std::move(env));
}

void Application::wireGuide() {
    guide::Options g;
    g.Session = sess.get();
    g.Quitting = [this] { return quitting; };
    g.Parent = [this]() -> QWidget* { return settings ? settings->Window() : nullptr; };
    g.ShouldPrompt = [] {
        return notification_settings::ShouldPromptGuide(platform::ProbeNotificationPrefs());
    };
    g.OpenSettings = [] {
        if (Error e = platform::OpenNotificationSettings(); e && debug::Enabled())
            log::Write("notification settings: " + e.Message());
    };
    guide = std::make_unique<guide::Guide>(std::move(g));
}

void Application::wireWindows() {
    wireGuide();
    wireAlerter();
    recorder = std::make_unique<hotkey::Recorder>();
    recorder->Current = [this] { return sess->Config().Hotkey.Shortcut; };
    recorder->Set = [this](const std::string& shortcut) { sess->SetHotkey(shortcut); };
    // Hands-free switching is made later in the wiring; looked up when recording begins.
    recorder->Suspend = [this] {
        if (handsFree) handsFree->SuspendHotkey();
    };
    recorder->Resume = [this] {
        if (handsFree) handsFree->ApplyConfig();
    };
    recorder->Refresh = [this] {
        if (settings) settings->Refresh();
    };
    settings::Options o;
    o.Session = sess.get();
    o.Recorder = recorder.get();
    o.HotkeyErr = [this] { return handsFree ? handsFree->HotkeyError() : std::string(); };
    o.Tray = tray->Icon();
    o.Clock = &clock;
    o.History = history.get();
    o.Quitting = [this] { return quitting; };
    o.SetAutoStart = [this](bool on) { setAutoStart(on); };
    o.ShowHelp = [this] { showHelp(); };
    o.ShowAbout = [this] { showAbout(); };
    o.Quit = [this] { cancel(); };
    o.TestBreak = [this] {
        if (alerter) alerter->FireTest();
    };
    o.OnShow = [this] {
        if (guide) guide->MaybeShow();
    };
    o.IdleAvailable = [this] { return !idleBreaks || idleBreaks->Available(); };
    o.RepaintEdgePulse = [this] {
        if (edgePulse) edgePulse->Repaint();
    };
    settings = std::make_unique<settings::SettingsWindow>(std::move(o));
    wireUpdater();

    reminder::FullscreenOptions f;
    f.Session = sess.get();
    f.Quitting = [this] { return quitting; };
    f.Clock = &clock;
    f.Stop = ctx.get_token();
    f.ShownOrHidden = [this] { stripRepaint.Post(); };
    f.Snooze = [this] { SnoozeReminder(); };
    // Its window is made when a reminder first needs it, as the About, Help and update
    // windows are: most runs never show them, and an unbuilt window holds no fonts or layout.
    fullscreen = std::make_unique<reminder::Fullscreen>(std::move(f));

    edgepulse::Options e;
    e.Session = sess.get();
    e.Clock = &clock;
    e.Quitting = [this] { return quitting; };
    e.ShowSettings = [this] { showSettings(); };
    e.OnHotChanged = [this] {
        if (steps) steps->Arm();
    };
    e.Unseen = [this] { return edgePulseUnseen(); };
    e.PrimaryHeld = []() -> std::optional<bool> {
        const std::optional<platform::PointerState> pointer = platform::CurrentPointer();
        if (!pointer) return std::nullopt;
        return pointer->PrimaryHeld;
    };
    edgePulse = std::make_unique<edgepulse::Window>(std::move(e));
}

void Application::wireTrayMenu() {
    tray::Options o;
    o.Session = sess.get();
    o.SetAutoStart = [this](bool on) { setAutoStart(on); };
    o.ShowSettings = [this] { showSettings(); };
    o.ShowAbout = [this] { showAbout(); };
    o.ShowHelp = [this] { showHelp(); };
    o.CheckUpdates = [this] {
        if (updateCheck && !quitting) updateCheck->CheckNow();
    };
    o.Quit = [this] { cancel(); };
    tray->BuildMenu(std::move(o));
}

void Application::wireHandsFree() {
    hands_free::Options o;
    o.Session = sess.get();
    o.Clock = &clock;
    o.Stop = ctx.get_token();
    o.Quitting = [this] { return quitting; };
    o.Recording = [this] { return recorder && recorder->Recording(); };
    // The strip stops breathing while nobody can see it, and takes it up on return: its
    // next frame reads the watcher's state.
    o.AwayChanged = [this] {
        if (edgePulse) edgePulse->Repaint();
    };
    o.Acted = [this] {
        if (fullscreen && fullscreen->Visible()) fullscreen->Hide();
    };
    o.MakeShortcuts = makeShortcuts;
    handsFree = std::make_unique<hands_free::Switching>(std::move(o));
    handsFree->Start();

    hands_free::IdleBreaksOptions i;
    i.Session = sess.get();
    i.Clock = &clock;
    i.Quitting = [this] { return quitting; };
    // A reminder still on screen was for a user who has since gone: it does not wait for
    // their return.
    i.Began = [this] {
        if (fullscreen && fullscreen->Visible()) fullscreen->Hide();
    };
    // Back from a long one: the notice offers to count it as Focus, where the notification
    // server can offer that (the tray menu offers it everywhere).
    i.Ended = [this](const timer::Segment& idle) {
        if (notifier && idle.Length() > hands_free::kIdleNoticeAfter) {
            platform::IdleBreakNotice notice;
            notice.Length = idle.Length();
            notice.CountAsFocus = [this] {
                if (!quitting) sess->CountLastBreakAsFocus();
            };
            notice.Done = [](bool shown) {
                if (debug::Enabled())
                    log::Write(shown ? "idle: the return notice went out" : "idle: no return notice here");
            };
            notifier->ShowIdleBreak(std::move(notice));
        }
    };
    idleBreaks = std::make_unique<hands_free::IdleBreaks>(std::move(i));
    idleBreaks->ApplyConfig();
}

void Application::wireSteps() {
    StepSchedulerOptions o;
    o.Session = sess.get();
    o.Clock = &clock;
    o.Stop = ctx.get_token();
    o.Hooks.DeliverAuto = [this](bool playSound) { return alerter && alerter->DeliverAuto(playSound); };
    o.Hooks.Away = [this] { return handsFree && handsFree->AwayOrSettling(); };
    busyWatch = makeBusyWatch ? makeBusyWatch() : platform::MakeBusyWatch();
    o.Hooks.Busy = [this] { return busyWatch ? busyWatch->Current() : reminder::BusyReason::None; };
    o.Hooks.FollowBusy = [this](bool follow) { followBusy(follow); };
    o.View = [this](const timer::Snapshot& s) { return stepView(s); };
    o.Quitting = [this] { return quitting; };
    steps = std::make_unique<StepScheduler>(std::move(o));
    steps->Start();
}

void Application::followBusy(bool follow) {
    if (!busyWatch) return;
    if (!follow) {
        busyWatch->Unfollow();
        return;
    }
    // The change is read at the next step, run at once rather than at the next tick: posted,
    // since the watch may report while the step that follows it still runs.
    busyWatch->Follow([this] {
        if (sess) sess->Gate().BusyChanged();
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (steps && !quitting) steps->Step(clock.Now());
            },
            Qt::QueuedConnection);
    });
}

void Application::SnoozeReminder() {
    if (sess && !quitting) sess->SnoozeReminder();
}

}  // namespace vantrel::app
