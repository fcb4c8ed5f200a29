// Desktop notification servers on Linux keep no per-program switch that a program can read
// or link to, so the probe reports nothing and the settings page does not exist.
#include "platform/notification_settings.h"

namespace vantrel::platform {

std::unique_ptr<notification_settings::RegistryReader> NewNotificationSettingsReader(std::string_view) {
    return nullptr;
}

notification_settings::Identity CurrentNotificationIdentity(std::string_view appId) {
    return {std::nullopt, std::string(appId), std::nullopt};
}

notification_settings::Prefs ProbeNotificationPrefs(std::string_view, std::string_view) {
    return notification_settings::Prefs::Unknown();
}

std::string NotificationSettingsLink(std::string_view, std::string_view) {
    return {};
}

Error OpenNotificationSettings(std::string_view, std::string_view) {
    return Error("notification settings are not available on this system");
}

}  // namespace vantrel::platform
