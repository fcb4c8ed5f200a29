// What the tray icon and its menu may read and change.
#pragma once

#include <string>

#include "core/config/config.h"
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
};

}  // namespace vantrel::session
