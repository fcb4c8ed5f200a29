// Text at the Win32 boundary: our strings are UTF-8, the wide API's are UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::platform {

// Nothing for text that is not valid UTF-8, rather than a string with replacement marks
// that would name a different object, key or file.
std::optional<std::wstring> Utf8ToUtf16(std::string_view utf8);

// An unpaired surrogate becomes U+FFFD; nothing only when the conversion itself fails.
std::optional<std::string> Utf16ToUtf8(std::wstring_view utf16);

}  // namespace vantrel::platform
