// Every user preference, passed and stored by value.
#pragma once

#include <cstdint>
#include <string>

#include "core/time/instant.h"

namespace vantrel::config {

struct HotkeyConfig {
    std::string Shortcut = "CmdOrCtrl+Shift+B";  // empty: no global hotkey
    std::string Action = "toggle";               // toggle | rest | focus
    bool operator==(const HotkeyConfig&) const = default;
};

struct HotCornerConfig {
    std::string Corner = "off";  // off | top_left | top_right | bottom_left | bottom_right
    std::string Action = "toggle";
    std::string Modifier = "off";  // off | cmdorctrl | shift | alt
    bool operator==(const HotCornerConfig&) const = default;
};

struct EdgePulseConfig {
    bool Enabled = false;
    std::string Side = "right";  // left | right
    std::int64_t OffsetY = 80;   // pixels below the work area's top, never negative
    bool operator==(const EdgePulseConfig&) const = default;
};

struct Config {
    Duration WorkTarget = 30min;
    Duration RepeatNotify = 10min;
    bool AutoStart = true;
    bool NotifGuideDismissed = false;
    bool TrayHintShown = false;
    std::string Language;  // empty follows the system
    bool BreakSound = true;
    std::string BreakReminderStyle = "notification";  // notification | fullscreen
    Duration FullscreenUnlock = 200ms;
    bool MenubarTitle = true;  // only kept and written back: this tray shows no title
    bool TriggerFeedback = false;
    HotkeyConfig Hotkey;
    HotCornerConfig HotCorner;
    EdgePulseConfig EdgePulse;

    bool operator==(const Config&) const = default;
};

inline Config Default() {
    return Config{};
}

}  // namespace vantrel::config
