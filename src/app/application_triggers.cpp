// The hands-free side of the Application: the lock/sleep watcher, the global hotkey, the
// hot corner, and the dispatch of what they fire to the session.
#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "app/application.h"
#include "core/debug/debug.h"
#include "core/hotkey/recorder.h"
#include "core/log/log.h"
#include "platform/mod_keys.h"
#include "platform/qt/global_shortcuts.h"
#include "platform/qt/power_events.h"
#include "ui/edgepulse/strip_window.h"
#include "ui/main_thread/main_thread.h"
#include "ui/reminder/fullscreen.h"
#include "ui/settings/settings_window.h"

namespace vantrel::app {

void Application::wirePowerAndTriggers() {
    inactivity::Debouncer d;
    // The watcher's thread waits until the main thread has run each step; the context's
    // stop releases it at quit.
    d.OnBreak = [this](Instant from) {
        ui::RunOnMainAndWait(ctx.get_token(), [this, from] {
            if (sess && !quitting) sess->StartBreakFrom(from);
        });
    };
    d.OnFocus = [this] {
        ui::RunOnMainAndWait(ctx.get_token(), [this] {
            if (sess && !quitting) sess->StartFocus();
        });
    };
    d.OnAway = [this](bool away) {
        // The gate guards its flag with its own mutex: it is told from this thread.
        triggerGate.SetAway(away);
        // The strip stops breathing while nobody can see it, and takes it up on return:
        // its next frame, on the main thread, reads the watcher's state.
        ui::PostTo(this, [this] {
            if (edgePulse) edgePulse->Repaint();
        });
    };
    awayWatcher = std::make_unique<inactivity::Watcher>(std::move(d), clock);

    Result<std::unique_ptr<platform::PowerEvents>> events =
        platform::WatchPowerEvents([this](inactivity::PowerEvent e) { awayWatcher->Post(e, clock.Now()); });
    if (events.ok()) {
        powerEvents = std::move(events.value);
    } else {
        log::Write("power events: " + events.error.Message());
    }
    // Started even without events: its first step tells the gate the user is present.
    awayPoller = std::jthread([this](std::stop_token stop) { awayWatcher->Run(stop); });
    initTriggers();
}

void Application::initTriggers() {
    shortcuts = makeShortcuts ? makeShortcuts() : platform::NewShortcutService();
    // Presses arrive on the main thread.
    hotkeyTrigger =
        std::make_unique<hotkey::Hotkey>(*shortcuts, [this](config::Action a) { dispatchTrigger(a); });
    applyTriggerConfig();
    watchDisplays();
    cornerPoller = std::jthread([this](std::stop_token stop) {
        hotCorner.Run(
            stop, clock, [this, stop] { return sampleCursor(stop); },
            [this, stop](config::Action a) { ui::RunOnMainAndWait(stop, [this, a] { dispatchTrigger(a); }); },
            triggers::PaceEvery(triggers::kHotCornerPoll));
    });
}

void Application::applyTriggerConfig() {
    if (!sess) return;
    const config::Config cfg = sess->Config();
    hotCorner.Set(cfg.HotCorner.Corner, cfg.HotCorner.Action, cfg.HotCorner.Modifier);
    // While the recorder listens the hotkey stays out of service; its end applies again.
    if (!hotkeyTrigger || (recorder && recorder->Recording())) return;
    Error e = hotkeyTrigger->Apply(cfg.Hotkey.Shortcut, cfg.Hotkey.Action);
    hotkeyErr = e ? e.Message() : "";
    if (e) log::Write("global hotkey: " + e.Message());
}

void Application::watchDisplays() {
    auto follow = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, [this] { refreshDisplays(); });
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { refreshDisplays(); });
    };
    for (QScreen* screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, follow](QScreen* screen) {
        follow(screen);
        refreshDisplays();
    });
    connect(
        qApp, &QGuiApplication::screenRemoved, this, [this] { refreshDisplays(); }, Qt::QueuedConnection);
    refreshDisplays();
}

void Application::refreshDisplays() {
    std::vector<triggers::Rect> displays;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // A scaled screen keeps its top-left corner in device pixels; only its size shrinks.
        const QRect g = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        displays.push_back({g.x(), g.y(), qRound(g.width() * ratio), qRound(g.height() * ratio)});
    }
    std::lock_guard lock(displaysMu);
    deviceDisplays = std::move(displays);
}

std::optional<triggers::CursorSample> Application::sampleCursor(std::stop_token stop) {
    // Three times a second while the corner is on: read from the system on this thread
    // when it tells, so neither the main thread nor the toolkit's display queue wakes.
    if (std::optional<platform::PointerState> pointer = platform::CurrentPointer()) {
        triggers::CursorSample s;
        s.Point = pointer->Position;
        s.Mods = pointer->Mods;
        std::lock_guard lock(displaysMu);
        s.Displays = deviceDisplays;
        return s;
    }
    std::optional<triggers::CursorSample> sample;
    // The pointer and the screens belong to the toolkit's main thread.
    ui::RunOnMainAndWait(stop, [&sample] {
        triggers::CursorSample s;
        const QPoint p = QCursor::pos();
        s.Point = {p.x(), p.y()};
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect g = screen->geometry();
            s.Displays.push_back({g.x(), g.y(), g.width(), g.height()});
        }
        sample = std::move(s);
    });
    // Reading the keys is a round trip to the display server: skipped when none is required.
    if (sample && hotCorner.NeedsModifiers()) sample->Mods = platform::CurrentModKeys();
    return sample;
}

void Application::dispatchTrigger(config::Action action) {
    // Before the gate, so an ignored trigger does not use up the debounce.
    if (quitting || !sess || (recorder && recorder->Recording())) return;
    if (!triggerGate.Allow(clock.Monotonic())) {
        if (debug::Enabled()) log::Write("trigger ignored (away or debounce)");
        return;
    }
    const timer::Mode mode = sess->Tracker().Snapshot().Mode;
    switch (action) {
        case config::Action::Break:
            if (mode != timer::ModeBreak) sess->StartBreak();
            break;
        case config::Action::Focus:
            if (mode != timer::ModeFocus) sess->StartFocus();
            break;
        case config::Action::Toggle:
            sess->ToggleManual();
            break;
    }
    if (fullscreen && fullscreen->Visible()) fullscreen->Hide();
    // The beep talks to the display: it runs once this step has returned.
    if (sess->Config().TriggerFeedback) ui::PostToMain([] { QApplication::beep(); });
    if (debug::Enabled()) {
        log::Write("trigger action=" + std::to_string(static_cast<int>(action)) +
                   " \xE2\x86\x92 mode=" + std::to_string(static_cast<int>(sess->Tracker().Snapshot().Mode)));
    }
}

void Application::stopTriggers() {
    if (hotkeyTrigger) hotkeyTrigger->Clear();
    cornerPoller.request_stop();
    awayPoller.request_stop();
    powerEvents.reset();
}

}  // namespace vantrel::app
