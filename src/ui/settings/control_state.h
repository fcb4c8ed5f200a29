// The values the settings controls show, re-read from the session as a whole after every
// change the session reports: the window never trusts what a control last showed.
#pragma once

#include <string>

#include "core/session/views/settings_session.h"

namespace vantrel::settings {

struct Controls {
    // Step slider positions, in option-index units.
    double targetSlider = 0;
    double repeatSlider = 0;
    double fullscreenUnlockSlider = 0;
    // Selects hold the stored value they show; a label is only shown, never read back.
    std::string language;
    config::ReminderStyle breakReminderStyle = config::ReminderStyle::Notification;
    bool autoStartChecked = false;
    bool breakSoundChecked = false;
    bool edgePulseChecked = false;
    bool holdWhileBusyChecked = true;
    // The snooze select's entry: the nearest of its lengths to the stored one.
    Duration snooze = 5min;
    // The idle select's entry: off, or the nearest of its lengths to the stored one.
    Duration idleAfter = 5min;
    // The Advanced tab's triggers; the hotkey itself is shown by the recorder.
    config::Action hotkeyAction = config::Action::Toggle;
    config::Corner hotCorner = config::Corner::Off;
    config::CornerModifier hotCornerModifier = config::CornerModifier::Off;
    config::Action hotCornerAction = config::Action::Toggle;
    bool triggerFeedbackChecked = false;
    // The debug strip slider, 0..260; kept while no override is set.
    double edgePulseDebugPct = 0;
};

// Refreshes the session's snapshot, then fills every field: the schedule sliders from the
// tracker's snapshot, everything else from the stored configuration. `previous` supplies
// the debug slider's position when no override is set.
Controls ReadControls(session::SettingsSession& session, const Controls& previous);

}  // namespace vantrel::settings
