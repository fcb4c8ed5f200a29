// The Windows Settings page for one program's notifications, as an ms-settings: link.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::notification_settings {

// "ms-settings:notifications-appsdetail?appid=" and the encoded identity; the general
// notifications page when the identity is empty.
std::string SettingsLink(std::string_view identity);

// A URL query component: letters, digits and "-_.~" kept, a blank as "+", every other byte
// as "%" and two upper-case hex digits.
std::string queryEscape(std::string_view text);

}  // namespace vantrel::notification_settings
