#include <windows.h>

#include <string>

#include "core/fsio/files.h"
#include "platform/private_files.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {

// The folder sits under the user profile and keeps the access list it inherits from it.
Error TightenDir(const std::filesystem::path&) {
    return {};
}

// Made, or found, as on Linux; its access list is the one it inherits from the folder.
Error CreatePrivateFile(const std::filesystem::path& file) {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Error("create " + fsio::PathText(file) + ": " + Win32ErrorText(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(h, &info) != 0;
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!known) return Error("stat " + fsio::PathText(file) + ": " + Win32ErrorText(code));
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return Error(fsio::PathText(file) + " is not a file");
    return {};
}

}  // namespace vantrel::platform
