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

Error CreatePrivateFile(const std::filesystem::path& file) {
    // A directory in its place cannot be opened without FILE_FLAG_BACKUP_SEMANTICS: an error.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return Error("create " + fsio::PathText(file) + ": " + Win32ErrorText(GetLastError()));
    const DWORD type = GetFileType(h);
    CloseHandle(h);
    if (type != FILE_TYPE_DISK) return Error(fsio::PathText(file) + " is not a file");
    return {};
}

}  // namespace vantrel::platform
