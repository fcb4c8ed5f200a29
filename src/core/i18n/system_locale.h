// The locale the user's system asks for, and the resolution of the configured language
// setting to a display locale. Core makes no OS calls, so the OS's answer comes from a
// source that the platform layer installs (platform::UserDefaultLocaleName).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/i18n/locale.h"

namespace vantrel::i18n {

// The OS's user-default locale name ("zh-CN", "de-DE"), or nothing when the system
// cannot tell. An empty source counts as one that never can.
using SystemLocaleNameSource = std::function<std::optional<std::string>()>;

// Safe to call while other threads read the system locale.
void SetSystemLocaleNameSource(SystemLocaleNameSource source);

// The OS's name if it begins with a language's prefix ("zh", "en") in any case; else the
// first of LC_ALL, LANG, LANGUAGE (trimmed, any case, empty ones skipped) that does; else EnUS.
Locale SystemLocale();

// ParseLocale of the configured language when it matches, else SystemLocale(): the
// empty setting, shown as "Follow system", and any unknown text follow the system.
Locale Resolve(std::string_view language);

}  // namespace vantrel::i18n
