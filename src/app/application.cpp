#include "app/application.h"

#include <QApplication>

#include "core/debug/debug.h"
#include "core/hotkey/recorder.h"
#include "core/log/lines.h"
#include "core/log/log.h"
#include "core/timer/format.h"
#include "platform/installation.h"
#include "platform/qt/busy_watch.h"
#include "platform/quit_requests.h"
#include "platform/single_instance.h"
#include "ui/about/about_window.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/help/help_window.h"
#include "ui/main_thread/main_thread.h"
#include "ui/notify_guide/guide.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"
#include "ui/tray/tray_controller.h"
#include "ui/updater/update_check.h"
#include "ui/updater/update_flow.h"

namespace vantrel::app {

Application::Application(std::stop_source source, const config::Config& cfg, const Clock& c,
                         ShortcutServiceMaker shortcutMaker, BusyWatchMaker busyWatchMaker)
    : ctx(std::move(source)),
      // Cancelling the context posts the quit to the main loop; the caller goes on at once.
      quitPoster(ctx.get_token(), std::function<void()>([this] {
                     QMetaObject::invokeMethod(
                         this, [this] { beforeQuit(); }, Qt::QueuedConnection);
                 })),
      bootCfg(cfg),
      clock(c),
      deskRefresh(this, [this] { refreshDesk(); }),
      stripRepaint(this,
                   [this] {
                       if (edgePulse) edgePulse->Repaint();
                   }),
      makeBusyWatch(std::move(busyWatchMaker)),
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
    if (handsFree) handsFree->Stop();
    if (idleBreaks) idleBreaks->Stop();
    if (steps) steps->Stop();
    if (busyWatch) busyWatch->Unfollow();
    if (tray) tray->Remove();
}

void Application::ready() {
    wireSession();
    wireTray();
    wireWindows();
    wireTrayMenu();
    wireHandsFree();
    finishReady();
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

    wireSteps();
    if (edgePulse) edgePulse->SyncVisibility();
    if (updateCheck) updateCheck->ScheduleAutomatic();
    // The ready sequence is done: an update that started this program hears it, and one
    // that could not be installed is told.
    if (updateInstall) updateInstall->ConfirmStarted();
    if (updateFlow) updateFlow->FinishLastUpdate();
}

}  // namespace vantrel::app
