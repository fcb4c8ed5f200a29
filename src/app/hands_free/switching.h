// Hands-free switching: Focus and Break changed without opening a window. The global hotkey
// and the hot corner fire an action; one gate lets it through, unless the user is away or it
// comes within a second of the last. Away (the screen locked, the system asleep) starts a
// Break from when it began, and the return starts Focus again. The system's events and the
// corner's pointer are watched on threads of their own; every action runs on the main thread.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "core/config/choices.h"
#include "core/hotkey/hotkey.h"
#include "core/hotkey/shortcut_service.h"
#include "core/inactivity/watcher.h"
#include "core/session/session.h"
#include "core/time/clock.h"
#include "core/triggers/gate.h"
#include "core/triggers/hot_corner.h"

namespace vantrel::platform {
class PowerEvents;
}

namespace vantrel::hands_free {

class DeviceDisplays;

// Makes the global-shortcut service once the toolkit is up; empty: the desktop's own.
using ShortcutServiceMaker = std::function<std::unique_ptr<hotkey::ShortcutService>()>;

struct Options {
    session::Session* Session = nullptr;  // not owned; outlives the switching
    const vantrel::Clock* Clock = nullptr;
    // The program's: a watcher's thread waiting for the main thread is let go once it is
    // requested.
    std::stop_token Stop;
    std::function<bool()> Quitting;  // may be empty; true once the program quits
    // May be empty; true while the hotkey recorder listens: every trigger is then ignored and
    // the hotkey stays out of service.
    std::function<bool()> Recording;
    // May be empty; the user went away or came back. On the main thread.
    std::function<void()> AwayChanged;
    // May be empty; a trigger's action ran. On the main thread.
    std::function<void()> Acted;
    ShortcutServiceMaker MakeShortcuts;
};

class Switching final : public QObject {
public:
    explicit Switching(Options options);
    ~Switching() override;
    Switching(const Switching&) = delete;
    Switching& operator=(const Switching&) = delete;

    // Listens for the system's lock and sleep, registers the hotkey and watches the corner,
    // as the configuration says. Main thread, once.
    void Start();
    // The hotkey and the corner follow the configuration; the hotkey not while the recorder
    // listens, whose end applies it again.
    void ApplyConfig();
    // The recorder began listening: the hotkey is out of service until ApplyConfig.
    void SuspendHotkey();
    // A fired trigger's action against the current mode, on the main thread.
    void Dispatch(config::Action action);

    // The user is away (locked, asleep); or a return is still being recorded.
    bool Away() const;
    bool AwayOrSettling() const;
    // Why the hotkey could not be registered; empty when it is, or when none is set.
    const std::string& HotkeyError() const { return hotkeyErr; }

    // For good, at quit: the hotkey unregistered, the watchers asked to stop.
    void Stop();

private:
    void startAwayWatch();
    void startTriggers();
    std::optional<triggers::CursorSample> sampleCursor(std::stop_token stop);

    Options opts;
    triggers::Gate gate;
    triggers::HotCorner hotCorner;
    std::unique_ptr<DeviceDisplays> displays;
    std::unique_ptr<hotkey::ShortcutService> shortcuts;
    std::unique_ptr<hotkey::Hotkey> hotkeyTrigger;  // after the service it registers with
    std::string hotkeyErr;
    std::unique_ptr<inactivity::Watcher> awayWatcher;
    std::unique_ptr<platform::PowerEvents> powerEvents;
    // Last: stopped and joined first, before anything their steps use.
    std::jthread awayPoller;
    std::jthread cornerPoller;
};

}  // namespace vantrel::hands_free
