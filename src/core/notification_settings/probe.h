// Reads whether Windows lets this program's notifications through, from the user's
// notification settings, without asking the system for permission and without sending
// anything. The reader's base key is the settings key
// (HKCU\Software\Microsoft\Windows\CurrentVersion\Notifications\Settings): one DWORD there
// switches every program's toasts, and one subkey per program identity holds that
// program's switch, "Enabled".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/notification_settings/candidates.h"
#include "core/notification_settings/prefs.h"
#include "core/notification_settings/registry.h"

namespace vantrel::notification_settings {

inline constexpr std::string_view kGlobalToastsValue = "NOC_GLOBAL_SETTING_TOASTS_ENABLED";
inline constexpr std::string_view kEnabledValue = "Enabled";
// Names that start like this are the system's own entries, never a program's.
inline constexpr std::string_view kGlobalNamePrefix = "NOC_GLOBAL_";
// The product name folded as the fuzzy search folds subkey names.
inline constexpr std::string_view kProductWord = "vantrel";

// The global switch off blocks everything; then the first candidate identity with a subkey
// decides; then a single fuzzy match; otherwise the state is unknown.
Prefs GetPrefs(const RegistryReader& registry, const Identity& self);

// False only when the global switch is read as 0; nothing when it cannot be read.
std::optional<bool> globalToastsEnabled(const RegistryReader& registry);

// The answer of the subkey named identity: nothing when it cannot be opened; allowed when
// "Enabled" is missing or not a DWORD, else whether it is not 0.
std::optional<bool> readAppEnabled(const RegistryReader& registry, std::string_view identity);

// The answer of the first candidate whose subkey exists.
std::optional<bool> appNotificationsEnabled(const RegistryReader& registry,
                                            const std::vector<std::string>& candidates);

// The answer of the one subkey whose folded name contains the executable's folded name or
// the product word; nothing when none or several differently named subkeys match, or when
// the executable's path is unknown.
std::optional<bool> findAppEnabledFuzzy(const RegistryReader& registry,
                                        const std::optional<std::string>& exePath);

// The executable's file name without ".exe", lower-cased and without blanks.
std::string fuzzyNeedle(std::string_view exePath);

// The identity to name in the settings link: the first candidate with a subkey, else the
// application user model ID, else the application identifier.
std::string bestAppIDForSettings(const RegistryReader& registry, const Identity& self);

}  // namespace vantrel::notification_settings
