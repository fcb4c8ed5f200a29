// What the tray icon and its menu may read and change.
#pragma once

#include <string>

#include "core/config/config.h"
#include "core/reminder/busy.h"
#include "core/reminder/reminder_pause.h"
#include "core/timer/snapshot.h"

namespace vantrel::session {

class TraySession {
public:
    virtual ~TraySession() = default;
    virtual config::Config Config() const = 0;
    // The ring and the tooltip follow it.
    virtual timer::Snapshot Snapshot() const = 0;
    virtual bool AutoStartChecked() = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual void SetFocusTarget(Duration d) = 0;
    virtual void SetRepeatNotify(Duration d) = 0;
    virtual void SetBreakReminderStyle(config::ReminderStyle style) = 0;
    virtual void SetBreakSound(bool on) = 0;
    virtual timer::Mode ToggleManual() = 0;
    virtual void PauseReminders(reminder::PauseLength length) = 0;
    virtual void ResumeReminders() = 0;
    // The pause as it stands now (not active: reminders are not paused).
    virtual reminder::ReminderPause Pause() const = 0;
    // Turns the idle Break that ended last back into Focus, while the snapshot still offers it.
    virtual void CountLastBreakAsFocus() = 0;
    // Why the due reminder waits; None when none is held.
    virtual reminder::BusyReason HeldReason() const = 0;
};

}  // namespace vantrel::session
