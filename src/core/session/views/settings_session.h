// What the settings window may read and change. The hotkey's shortcut is not here: the
// recorder stores it through the function the application hands it.
#pragma once

#include <string>

#include "core/config/config.h"
#include "core/timer/snapshot.h"

namespace vantrel::session {

class SettingsSession {
public:
    virtual ~SettingsSession() = default;
    virtual config::Config Config() const = 0;
    virtual timer::Snapshot Snapshot() const = 0;
    // Refreshes what Snapshot returns from the tracker, for a view about to re-read it.
    virtual void SyncSnapshot() = 0;
    virtual bool AutoStartChecked() = 0;
    virtual timer::Mode ToggleManual() = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual void SetFocusTarget(Duration d) = 0;
    virtual void SetRepeatNotify(Duration d) = 0;
    virtual void SetBreakReminderStyle(config::ReminderStyle style) = 0;
    virtual void SetFullscreenUnlock(Duration d) = 0;
    virtual void SetBreakSound(bool on) = 0;
    virtual void SetEdgePulse(bool on) = 0;
    virtual void SetHotkeyAction(config::Action action) = 0;
    virtual void SetHotCorner(config::Corner corner) = 0;
    virtual void SetHotCornerModifier(config::CornerModifier modifier) = 0;
    virtual void SetHotCornerAction(config::Action action) = 0;
    virtual void SetTriggerFeedback(bool on) = 0;
    virtual void SetHoldWhileBusy(bool on) = 0;
    virtual void SetSnooze(Duration d) = 0;
    virtual void SetIdleAfter(Duration d) = 0;
};

}  // namespace vantrel::session
