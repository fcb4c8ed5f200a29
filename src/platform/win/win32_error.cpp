#include "platform/win/win32_error.h"

#include <windows.h>

#include <optional>

#include "platform/win/utf16.h"

namespace vantrel::platform {

std::string Win32ErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD units = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::optional<std::string> utf8;
    if (text != nullptr) {
        if (units > 0) utf8 = Utf16ToUtf8(std::wstring_view(text, units));
        LocalFree(text);
    }
    std::string message = utf8.value_or("");
    // System texts end with a full stop and a line break; ours are embedded in longer lines.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.' ||
                                message.back() == ' ')) {
        message.pop_back();
    }
    return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace vantrel::platform
