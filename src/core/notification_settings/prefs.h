// What the probe learned about this program's notifications.
#pragma once

namespace vantrel::notification_settings {

struct Prefs {
    // False when the settings could not be read or were ambiguous.
    bool known = false;
    // Meaningful only when known. An unknown state reads as allowed, so that a caller that
    // forgets to look at known still never nags the user on a guess.
    bool allowed = true;

    bool Blocked() const { return !allowed; }
    bool operator==(const Prefs&) const = default;

    static Prefs Unknown() { return {}; }
    static Prefs Known(bool allowed) { return {true, allowed}; }
};

// The notification guide is shown only when notifications are known to be off.
inline bool ShouldPromptGuide(const Prefs& prefs) {
    return prefs.known && prefs.Blocked();
}

}  // namespace vantrel::notification_settings
