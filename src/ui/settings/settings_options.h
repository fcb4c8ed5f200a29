// What the application hands the settings window once, when it wires the windows.
#pragma once

#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <string>

#include "core/history/history_view.h"
#include "core/hotkey/recorder.h"
#include "core/session/views/settings_session.h"
#include "core/time/clock.h"

namespace vantrel::settings {

struct Options {
    session::SettingsSession* Session = nullptr;  // not owned; must outlive the window
    QPointer<QSystemTrayIcon> Tray;               // anchor for placing the window; null once the icon is gone
    const vantrel::Clock* Clock = nullptr;        // the elapsed time and the time table read it
    std::function<bool()> Quitting;               // true once the application shuts down
    // Not owned; must outlive the window. Without one the Advanced tab has no hotkey row.
    hotkey::Recorder* Recorder = nullptr;
    // Not owned; must outlive the window. Without one the Time table shows today only.
    history::HistoryView* History = nullptr;
    // Why the global hotkey could not be registered; empty when it is registered or unset.
    std::function<std::string()> HotkeyErr;
    std::function<void(bool)> SetAutoStart;  // open at login on or off
    // Whether the session tells how long the keyboard and mouse have been idle; asked each time
    // the controls are shown. Empty: it does.
    std::function<bool()> IdleAvailable;
    std::function<void()> ShowHelp;
    std::function<void()> ShowAbout;
    std::function<void()> TestBreak;         // may be empty; offered only in debug mode
    std::function<void()> RepaintEdgePulse;  // may be empty
    std::function<void()> OnShow;            // may be empty; runs after each Show
    std::function<void()> Quit;              // Ctrl+Q
};

}  // namespace vantrel::settings
