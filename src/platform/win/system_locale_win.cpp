#include <windows.h>

#include "platform/system_locale.h"
#include "platform/win/utf16.h"

namespace vantrel::platform {

std::optional<std::string> UserDefaultLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // The count includes the terminating NUL; 0 means the call failed.
    const int units = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    if (units <= 1) return std::nullopt;

    return Utf16ToUtf8(std::wstring_view(name, static_cast<std::size_t>(units - 1)));
}

}  // namespace vantrel::platform
