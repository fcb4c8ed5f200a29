#include "app/application.h"

#include <QApplication>
#include <QDateTime>
#include <QIcon>

#include "app/toolkit_locale.h"
#include "core/config/config_file.h"
#include "core/debug/debug.h"
#include "core/i18n/mode_labels.h"
#include "core/i18n/translate.h"
#include "core/icon/tray_icon.h"
#include "core/log/lines.h"
#include "core/log/log.h"
#include "core/session/tick_step.h"
#include "core/timer/format.h"
#include "platform/autostart.h"
#include "platform/boot_time.h"
#include "platform/clock_changes.h"
#include "platform/file_replace.h"
#include "platform/icon_metrics.h"
#include "platform/mod_keys.h"
#include "platform/notification_settings.h"
#include "platform/profile_dir.h"
#include "platform/quit_requests.h"
#include "platform/single_instance.h"
#include "ui/main_thread/main_thread.h"
#ifdef _WIN32
#include "app/notify/tray_notifier.h"
#else
#include "app/notify/dbus_notifier.h"
#endif
#include "app/inactivity/power_events.h"
#include "core/hotkey/recorder.h"
#include "ui/about/about_window.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/help/help_window.h"
#include "ui/notify_guide/guide.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"
#include "ui/tray/ring_icon.h"
#include "ui/tray/tooltip_on_demand.h"
#include "ui/tray/tray_menu.h"
#include "ui/tray/xembed_icon.h"
#include "ui/updater/update_check.h"
#include "ui/updater/update_flow.h"

namespace vantrel::app {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

Application::Application(std::stop_source source, const config::Config& cfg, const Clock& c,
                         ShortcutServiceMaker shortcutMaker)
    : ctx(std::move(source)),
      // Cancelling the context posts the quit to the main loop; the caller goes on at once.
      quitPoster(ctx.get_token(), std::function<void()>([this] {
                     QMetaObject::invokeMethod(
                         this, [this] { beforeQuit(); }, Qt::QueuedConnection);
                 })),
      bootCfg(cfg),
      clock(c),
      deskRefresh(this, [this] { refreshDesk(); }),
      makeShortcuts(std::move(shortcutMaker)) {
    // The toolkit may also quit by itself (the logon session ends): the same steps run then.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        quitting = true;
        willQuit();
    });
}

Application::~Application() {
    // Requests are no longer read (the session they would reach goes first), but still
    // caught: a second Ctrl+C does not cut short the history's last write.
    delete quitRequestNotifier;
    quitRequestNotifier = nullptr;
    ctx.request_stop();
    // Stopped and joined after the main loop: its run-and-wait gives up once stop is requested.
    showPanelWatcher.request_stop();
    if (showPanelWatcher.joinable()) showPanelWatcher.join();
}

void Application::cancel() {
    ctx.request_stop();
}

void Application::onQuitRequest(const platform::QuitRequest& request) {
    if (debug::Enabled()) log::Write(std::string(log::lines::kQuitRequested) + request.why);
    keepDayNow();
    if (request.kind == platform::QuitRequestKind::SessionEnding) return;
    cancel();
}

void Application::keepDayNow() {
    if (!sess) return;
    sess->Tracker().KeepAtQuit();
    if (history && !history->WaitFor(kHistoryWaitAtQuit))
        log::Write(
            "the history was not written within 2 s of the quit; state.toml holds today's segments "
            "and hands them to the history at a later start");
}

void Application::listenForQuitRequests() {
    Result<std::unique_ptr<platform::QuitRequests>> listening =
        platform::ListenForQuitRequests([this](const platform::QuitRequest& r) { onQuitRequest(r); });
    if (!listening.ok()) {
        log::Write(listening.error.Message() +
                   "; the system's quit ends the program without keeping the day");
        return;
    }
    quitRequests = std::move(listening.value);
    if (quitRequests->Descriptor() < 0) return;
    quitRequestNotifier = new QSocketNotifier(quitRequests->Descriptor(), QSocketNotifier::Read, this);
    connect(quitRequestNotifier, &QSocketNotifier::activated, this, [this] {
        if (quitRequests && !quitRequests->Readable()) quitRequestNotifier->setEnabled(false);
    });
}

void Application::beforeQuit() {
    if (quitting && willQuitDone) return;
    quitting = true;  // no window opens any more
    QApplication::closeAllWindows();
    willQuit();
    QCoreApplication::quit();
}

void Application::willQuit() {
    if (willQuitDone) return;
    willQuitDone = true;
    // The day is saved as alive until now, and the history keeps the running segment up to
    // now; the history's task writes it before the program ends.
    if (sess) sess->Tracker().KeepAtQuit();
    showPanelWatcher.request_stop();
    stopTriggers();
    stepping = false;
    stepTimer.stop();
    trayHostRetry.stop();
    if (tray != nullptr) {
        tray->hide();
        delete tray.data();
    }
}

void Application::ready() {
    wireSession();
    wireTrayShell();
    wireWindows();
    wireTrayMenu();
    wirePowerAndTriggers();
    finishReady();
}

void Application::wireSession() {
    autoStart = platform::NewAutoStart();
    session::SessionEnv env;
    env.tracker.clock = &clock;
    env.tracker.bootTime = [this] { return platform::BootTime(clock); };
    env.tracker.stateDir = env.configDir = [] { return platform::ConfigDir(); };
    env.tracker.writeFile = env.writeFile = platform::SaveFile;
    env.tracker.writeAliveFile = platform::SaveRoutineFile;
    history = std::make_unique<KeptHistory>([] { return platform::ConfigDir(); });
    env.tracker.segmentClosed = [h = history.get()](const history::Segment& s) { h->Record(s); };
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

int Application::trayIconSize() {
    // An XEmbed host sizes the toolkit's icon widget, so the size is known here. Elsewhere
    // the tray is asked for its geometry (on X11 a round trip, a few wake-ups each time);
    // hosts change their icon size rarely (a resized panel), so once a minute at most.
    Duration now = clock.Monotonic();
    if (const QWidget* docked = tray::XEmbedIconWidget(); docked != nullptr && docked->height() > 0) {
        trayHostIconSize = docked->height();
    } else if (tray != nullptr && (trayHostIconSize == 0 || now - trayHostIconSizeAt >= 60s)) {
        int reported = tray->geometry().height();
        if (reported > 0) trayHostIconSize = reported;
        trayHostIconSizeAt = now;
    }
    const int size = platform::trayIconPixelSize(trayHostIconSize > 0 ? std::optional<int>(trayHostIconSize)
                                                                      : std::nullopt);
    // Told once per size: what the tray shows cannot say what size it was drawn at.
    if (size != trayIconSizeLogged && debug::Enabled()) {
        log::Write("tray icon: drawn at " + std::to_string(size) + " px");
        trayIconSizeLogged = size;
    }
    return size;
}

void Application::wireTrayShell() {
    timer::Snapshot s = sess->Snapshot();
    tray = new QSystemTrayIcon(this);
    tray->setIcon(tray::RingIcon(
        trayFrames.Frame(s.Mode, trayIconSize(), icon::trayProgress(Duration::zero(), clock.Now(), s))));
    tray->setObjectName("main");
    tray->setToolTip(qs(i18n::T("app.name")));
    trayTip = new tray::TooltipOnDemand(tray, [this] { return trayToolTipNow(); });
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) showSettings();
    });
    showTrayWhenHostAppears();
}

// Desktops often start their panel after the programs of the session: until a tray host
// is there, look again every two seconds instead of giving up.
void Application::showTrayWhenHostAppears() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        tray->show();
        return;
    }
    log::Write("tray: no system tray yet; waiting for one");
    trayHostRetry.setInterval(2000);
    connect(&trayHostRetry, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable() || tray == nullptr) return;
        trayHostRetry.stop();
        tray->show();
        refreshDesk();
    });
    trayHostRetry.start();
}

void Application::wireAlerter() {
#ifdef _WIN32
    notifier = std::make_unique<TrayNotifier>(tray, ctx.get_token());
#else
    notifier = std::make_unique<DBusNotifier>();
#endif
    alert::AlerterEnv env;
    env.Session = sess.get();
    env.Clock = &clock;
    env.Notify = notifier.get();
    // The toolkit's beep talks to the display: it runs on the main thread.
    env.Beep = [] { ui::PostToMain([] { QApplication::beep(); }); };
    env.Log = [](const std::string& line) { log::Write(line); };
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
    // The hotkey trigger is made later in the wiring; looked up when recording begins.
    recorder->Suspend = [this] {
        if (hotkeyTrigger) hotkeyTrigger->Suspend();
    };
    recorder->Resume = [this] { applyTriggerConfig(); };
    recorder->Refresh = [this] {
        if (settings) settings->Refresh();
    };
    settings::Options o;
    o.Session = sess.get();
    o.Recorder = recorder.get();
    o.HotkeyErr = [this] { return hotkeyErr; };
    o.Tray = tray;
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
    // Its window is made when a reminder first needs it, as the About, Help and update
    // windows are: most runs never show them, and an unbuilt window holds no fonts or layout.
    fullscreen = std::make_unique<reminder::Fullscreen>(std::move(f));

    edgepulse::Options e;
    e.Session = sess.get();
    e.Clock = &clock;
    e.Quitting = [this] { return quitting; };
    e.ShowSettings = [this] { showSettings(); };
    e.OnHotChanged = [this] { armNextStep(); };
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
    o.Tray = tray;
    o.SetAutoStart = [this](bool on) { setAutoStart(on); };
    o.ShowSettings = [this] { showSettings(); };
    o.ShowAbout = [this] { showAbout(); };
    o.ShowHelp = [this] { showHelp(); };
    o.CheckUpdates = [this] {
        if (updateCheck && !quitting) updateCheck->CheckNow();
    };
    o.Quit = [this] { cancel(); };
    trayMenu = std::make_unique<tray::Menu>(std::move(o));
    trayMenu->Build();
}

void Application::finishReady() {
    log::Write(log::lines::kReady);
    if (debug::Enabled()) {
        log::Write("VANTREL_DEBUG 已开启（含测试休息提醒按钮）。");
        timer::Snapshot s = sess->Snapshot();
        log::Write("当前目标工时=" + timer::FormatElapsed(sess->Config().FocusTarget) +
                   " 模式=" + std::to_string(static_cast<int>(s.Mode)));
    }
    refreshDesk();
    guide->MaybeShow();

    showPanelWatcher = std::jthread([this](std::stop_token stop) {
        Error e = platform::WatchShowPanel(stop, [this, stop] {
            ui::RunOnMainAndWait(stop, [this] {
                if (!quitting) showSettings();
            });
        });
        if (e) log::Write("a second start can no longer show the settings: " + e.Message());
    });

    if (!sess->Config().TrayHintShown) {
        showSettings();
        sess->MarkTrayHintShown();
    }

    startStepping();
    if (edgePulse) edgePulse->SyncVisibility();
    if (updateCheck) updateCheck->ScheduleAutomatic();
    // The ready sequence is done: an update that started this program hears it, and one
    // that could not be installed is told.
    if (updateInstall) updateInstall->ConfirmStarted();
    if (updateFlow) updateFlow->FinishLastUpdate();
}

void Application::showAbout() {
    if (quitting) return;
    if (!about)
        about = std::make_unique<about::Window>(
            tray, [this] { return quitting; }, [this] { cancel(); });
    about->Show();
}

void Application::showHelp() {
    if (quitting) return;
    if (!help)
        help = std::make_unique<help::Window>(
            tray, [this] { return quitting; }, [this] { cancel(); });
    help->Show();
}

void Application::showSettings() {
    if (quitting || !settings) return;
    settings->Show();
}

QString Application::trayToolTip(Duration elapsed, const timer::Snapshot& s) {
    return qs(i18n::ModeName(s.Mode) + " \xC2\xB7 " + timer::FormatElapsedPadded(elapsed));
}

void Application::refreshDesk() {
    if (!sess || tray == nullptr) return;
    timer::Snapshot s = sess->Snapshot();
    Instant now = clock.Now();
    Duration elapsed = NonNegative(now - s.SegmentSince);
    // Most seconds draw the same pixels (the arc moves a pixel every few seconds, a Break
    // never): the frame is then neither redrawn nor handed to the tray, which would only
    // cost X11 traffic and wake-ups.
    bool changed = false;
    const icon::RgbaImage& ring =
        trayFrames.Frame(s.Mode, trayIconSize(), icon::trayProgress(elapsed, now, s), &changed);
    if (changed) tray->setIcon(tray::RingIcon(ring));
    QString tip = trayToolTip(elapsed, s);
    if (tip != tray->toolTip()) tray->setToolTip(tip);
    if (trayMenu) trayMenu->SetToggleLabel(i18n::ToggleLabel(s.Mode));
    if (settings) settings->SyncSchedule();
    if (fullscreen) fullscreen->Repaint();
    if (edgePulse) edgePulse->Repaint();
    armNextStep();
}

QString Application::trayToolTipNow() {
    const timer::Snapshot s = sess->Snapshot();
    return trayToolTip(NonNegative(clock.Now() - s.SegmentSince), s);
}

void Application::onChange(session::ChangeKind kind) {
    if (edgePulse) edgePulse->SyncVisibility();
    switch (kind) {
        case session::ChangeGeneral:
            if (trayMenu) trayMenu->Sync();
            if (settings) settings->Refresh();
            refreshDesk();
            break;
        case session::ChangeLanguage:
            applyLocale();
            break;
        case session::ChangeSchedule:
            if (trayMenu) trayMenu->Sync();
            refreshDesk();
            if (settings) settings->Refresh();
            break;
        case session::ChangeTriggers:
            applyTriggerConfig();
            if (settings) settings->Refresh();
            break;
    }
}

void Application::applyLocale() {
    WireToolkitLocale();
    if (trayMenu) trayMenu->Build();
    refreshDesk();
    refreshViewWindows();
}

void Application::refreshViewWindows() {
    if (settings) settings->RefreshLocale();
    if (about) about->RefreshLocale();
    if (help) help->RefreshLocale();
    if (updateCheck) updateCheck->RefreshLocale();
    if (fullscreen) fullscreen->RefreshLocale();
    if (edgePulse) edgePulse->RefreshLocale();
}

void Application::setAutoStart(bool on) {
    Error err = sess->SetAutoStart(on);
    if (err && tray != nullptr) {
        tray->showMessage(qs(i18n::T("app.name")), qs(i18n::Tf("error.autostart", err.Message())),
                          QSystemTrayIcon::NoIcon);
    }
}

}  // namespace vantrel::app
