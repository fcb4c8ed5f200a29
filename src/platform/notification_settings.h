// The user's notification settings for this program, and the system page that changes them.
//
// Windows: read-only access to the current user's registry below the notifications settings
// key, and the Settings page opened through explorer.exe with an ms-settings: link.
// Linux: no per-program switch the program can read. The state is unknown, so the guide
// that explains how to enable notifications never appears, and no page can be opened.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/notification_settings/candidates.h"
#include "core/notification_settings/prefs.h"
#include "core/notification_settings/registry.h"
#include "platform/single_instance.h"

namespace vantrel::platform {

// Below HKEY_CURRENT_USER. Tests pass a private subtree of their own instead.
inline constexpr std::string_view kNotificationSettingsKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Notifications\\Settings";

// A reader of the current user's keys below settingsKey; null where the system has no
// registry (Linux).
std::unique_ptr<notification_settings::RegistryReader> NewNotificationSettingsReader(
    std::string_view settingsKey = kNotificationSettingsKey);

// This process as the notification settings know it: its application user model ID (when
// the system gives one), appId, and its executable's path (Windows only).
notification_settings::Identity CurrentNotificationIdentity(std::string_view appId = kAppId);

// Whether notifications are allowed for this program. Reads the registry on the calling
// thread; made for a background task. Unknown on Linux and whenever nothing can be read.
notification_settings::Prefs ProbeNotificationPrefs(std::string_view settingsKey = kNotificationSettingsKey,
                                                    std::string_view appId = kAppId);

// The ms-settings: link OpenNotificationSettings opens; "" on Linux.
std::string NotificationSettingsLink(std::string_view settingsKey = kNotificationSettingsKey,
                                     std::string_view appId = kAppId);

// Starts the system's notification settings page for this program and returns without
// waiting for it. The error of starting it, if any; on Linux always an error saying the
// page is not available.
Error OpenNotificationSettings(std::string_view settingsKey = kNotificationSettingsKey,
                               std::string_view appId = kAppId);

}  // namespace vantrel::platform
