#include "app/hands_free/switching.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>

#include "app/hands_free/device_displays.h"
#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/mod_keys.h"
#include "platform/qt/global_shortcuts.h"
#include "platform/qt/power_events.h"
#include "ui/main_thread/main_thread.h"

namespace vantrel::hands_free {

Switching::Switching(Options options) : opts(std::move(options)) {}

Switching::~Switching() = default;

void Switching::Start() {
    startAwayWatch();
    startTriggers();
}

void Switching::startAwayWatch() {
    inactivity::Debouncer d;
    // The watcher's thread waits until the main thread has run each step; the program's
    // stop releases it at quit.
    d.OnBreak = [this](Instant from) {
        ui::RunOnMainAndWait(opts.Stop, [this, from] {
            if (!(opts.Quitting && opts.Quitting())) opts.Session->StartBreakFrom(from);
        });
    };
    d.OnFocus = [this] {
        ui::RunOnMainAndWait(opts.Stop, [this] {
            if (!(opts.Quitting && opts.Quitting())) opts.Session->StartFocus();
        });
    };
    d.OnAway = [this](bool away) {
        // The gate guards its flag with its own mutex: it is told from this thread.
        gate.SetAway(away);
        ui::PostTo(this, [this] {
            if (opts.AwayChanged) opts.AwayChanged();
        });
    };
    awayWatcher = std::make_unique<inactivity::Watcher>(std::move(d), *opts.Clock);

    Result<std::unique_ptr<platform::PowerEvents>> events = platform::WatchPowerEvents(
        [this](inactivity::PowerEvent e) { awayWatcher->Post(e, opts.Clock->Now()); });
    if (events.ok()) {
        powerEvents = std::move(events.value);
    } else {
        log::Write("power events: " + events.error.Message());
    }
    // Started even without events: its first step tells the gate the user is present.
    awayPoller = std::jthread([this](std::stop_token stop) { awayWatcher->Run(stop); });
}

void Switching::startTriggers() {
    shortcuts = opts.MakeShortcuts ? opts.MakeShortcuts() : platform::NewShortcutService();
    // Presses arrive on the main thread.
    hotkeyTrigger = std::make_unique<hotkey::Hotkey>(*shortcuts, [this](config::Action a) { Dispatch(a); });
    ApplyConfig();
    displays = std::make_unique<DeviceDisplays>();
    cornerPoller = std::jthread([this](std::stop_token stop) {
        hotCorner.Run(
            stop, *opts.Clock, [this, stop] { return sampleCursor(stop); },
            [this, stop](config::Action a) { ui::RunOnMainAndWait(stop, [this, a] { Dispatch(a); }); },
            triggers::PaceEvery(triggers::kHotCornerPoll));
    });
}

void Switching::ApplyConfig() {
    const config::Config cfg = opts.Session->Config();
    hotCorner.Set(cfg.HotCorner.Corner, cfg.HotCorner.Action, cfg.HotCorner.Modifier);
    if (!hotkeyTrigger || (opts.Recording && opts.Recording())) return;
    Error e = hotkeyTrigger->Apply(cfg.Hotkey.Shortcut, cfg.Hotkey.Action);
    hotkeyErr = e ? e.Message() : "";
    if (e) log::Write("global hotkey: " + e.Message());
}

void Switching::SuspendHotkey() {
    if (hotkeyTrigger) hotkeyTrigger->Suspend();
}

std::optional<triggers::CursorSample> Switching::sampleCursor(std::stop_token stop) {
    // Three times a second while the corner is on: read from the system on this thread
    // when it tells, so neither the main thread nor the toolkit's display queue wakes.
    if (std::optional<platform::PointerState> pointer = platform::CurrentPointer()) {
        triggers::CursorSample s;
        s.Point = pointer->Position;
        s.Mods = pointer->Mods;
        s.Displays = displays->Bounds();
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

void Switching::Dispatch(config::Action action) {
    // Before the gate, so an ignored trigger does not use up the debounce.
    if ((opts.Quitting && opts.Quitting()) || (opts.Recording && opts.Recording())) return;
    if (!gate.Allow(opts.Clock->Monotonic())) {
        if (debug::Enabled()) log::Write("trigger ignored (away or debounce)");
        return;
    }
    session::Session& sess = *opts.Session;
    const timer::Mode mode = sess.Tracker().Snapshot().Mode;
    switch (action) {
        case config::Action::Break:
            if (mode != timer::ModeBreak) sess.StartBreak();
            break;
        case config::Action::Focus:
            if (mode != timer::ModeFocus) sess.StartFocus();
            break;
        case config::Action::Toggle:
            sess.ToggleManual();
            break;
    }
    if (opts.Acted) opts.Acted();
    // The beep talks to the display: it runs once this step has returned.
    if (sess.Config().TriggerFeedback) ui::PostToMain([] { QApplication::beep(); });
    if (debug::Enabled()) {
        log::Write("trigger action=" + std::to_string(static_cast<int>(action)) +
                   " \xE2\x86\x92 mode=" + std::to_string(static_cast<int>(sess.Tracker().Snapshot().Mode)));
    }
}

bool Switching::Away() const {
    return awayWatcher && awayWatcher->Away();
}

bool Switching::AwayOrSettling() const {
    return awayWatcher && awayWatcher->AwayOrSettling();
}

void Switching::Stop() {
    if (hotkeyTrigger) hotkeyTrigger->Clear();
    cornerPoller.request_stop();
    awayPoller.request_stop();
    powerEvents.reset();
}

}  // namespace vantrel::hands_free
