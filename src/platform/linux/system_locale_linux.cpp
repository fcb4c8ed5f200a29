#include "platform/system_locale.h"

namespace vantrel::platform {

// The desktop's language reaches a process only through the locale variables, which
// i18n::SystemLocale reads itself; there is no separate system setting to ask.
std::optional<std::string> UserDefaultLocaleName() {
    return std::nullopt;
}

}  // namespace vantrel::platform
