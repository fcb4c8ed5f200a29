// The user's default locale name as the operating system reports it. Start-up hands it
// to i18n::SetSystemLocaleNameSource, so that "Follow system" follows it.
#pragma once

#include <optional>
#include <string>

namespace vantrel::platform {

// A name such as "en-US" or "zh-CN", in UTF-8; nothing when the system cannot tell.
// Linux has no such call: nothing here, and LC_ALL, LANG and LANGUAGE decide instead.
std::optional<std::string> UserDefaultLocaleName();

}  // namespace vantrel::platform
