#include <windows.h>

#include "platform/system_locale.h"

namespace vantrel::platform {

std::optional<std::string> UserDefaultLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // The count includes the terminating NUL; 0 means the call failed.
    const int units = GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    if (units <= 1) return std::nullopt;

    const int length = units - 1;
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, name, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(CP_UTF8, 0, name, length, utf8.data(), bytes, nullptr, nullptr) != bytes)
        return std::nullopt;
    return utf8;
}

}  // namespace vantrel::platform
