// Every user preference, passed and stored by value.
#pragma once

#include <cstdint>
#include <string>

#include "core/config/choices.h"
#include "core/time/instant.h"

namespace vantrel::config {

// A member named like its type spells the type with its namespace.
struct HotkeyConfig {
    std::string Shortcut = "CmdOrCtrl+Shift+B";  // empty: no global hotkey
    config::Action Action = config::Action::Toggle;
    bool operator==(const HotkeyConfig&) const = default;
};

struct HotCornerConfig {
    config::Corner Corner = config::Corner::Off;
    config::Action Action = config::Action::Toggle;
    CornerModifier Modifier = CornerModifier::Off;
    bool operator==(const HotCornerConfig&) const = default;
};

struct EdgePulseConfig {
    bool Enabled = false;
    EdgeSide Side = EdgeSide::Right;
    std::int64_t OffsetY = 80;  // pixels below the work area's top, never negative
    bool operator==(const EdgePulseConfig&) const = default;
};

// How reminders behave around the user: held while busy, and how long a snooze lasts.
struct RemindersConfig {
    bool HoldWhileBusy = true;
    Duration Snooze = 5min;  // kept from 1 to 60 min
    bool operator==(const RemindersConfig&) const = default;
};

// Time away from the keyboard and mouse without locking the screen.
struct AwayConfig {
    // No input for this long during Focus starts a Break at the last input; zero: off.
    Duration IdleAfter = 5min;  // otherwise kept from 1 to 60 min
    bool operator==(const AwayConfig&) const = default;
};

struct Config {
    Duration FocusTarget = 30min;
    Duration RepeatNotify = 10min;
    bool AutoStart = true;
    bool NotifGuideDismissed = false;
    bool TrayHintShown = false;
    std::string Language;  // empty follows the system
    bool BreakSound = true;
    ReminderStyle BreakReminderStyle = ReminderStyle::Notification;
    Duration FullscreenUnlock = 200ms;
    bool MenubarTitle = true;  // only kept and written back: this tray shows no title
    bool TriggerFeedback = false;
    HotkeyConfig Hotkey;
    HotCornerConfig HotCorner;
    EdgePulseConfig EdgePulse;
    RemindersConfig Reminders;
    AwayConfig Away;

    bool operator==(const Config&) const = default;
};

inline Config Default() {
    return Config{};
}

}  // namespace vantrel::config
