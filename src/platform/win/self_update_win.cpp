#include <windows.h>

#include <string>

#include "core/fsio/files.h"
#include "platform/self_update.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

Error lastError(const char* op, const std::filesystem::path& path, DWORD code = GetLastError()) {
    return Error(std::string(op) + " " + fsio::PathText(path) + ": " + Win32ErrorText(code));
}

std::filesystem::path asideOf(const std::filesystem::path& exe) {
    std::filesystem::path old = exe;
    old += L".old";
    return old;
}

// Writable when a file can be made beside exe and exe itself opened for writing attributes
// (a running program cannot be opened for writing its content).
bool canCreateBeside(const std::filesystem::path& exe) {
    std::filesystem::path probe =
        exe.parent_path() / (L".vantrel-write-test-" + std::to_wstring(GetCurrentProcessId()));
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

bool CanReplaceExecutable(const std::filesystem::path& exe) {
    const DWORD attributes = GetFileAttributesW(exe.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    HANDLE h = CreateFileW(exe.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return canCreateBeside(exe);
}

std::filesystem::path StagedUpdatePath(const std::filesystem::path& exe) {
    std::filesystem::path staged = exe;
    staged += L".update";
    return staged;
}

Error ReplaceExecutable(const std::filesystem::path& exe, const std::filesystem::path& staged) {
    const std::filesystem::path old = asideOf(exe);
    // A leftover of an earlier update that could not be removed then.
    DeleteFileW(old.c_str());
    if (!MoveFileExW(exe.c_str(), old.c_str(), MOVEFILE_WRITE_THROUGH)) return lastError("move aside", exe);
    if (!MoveFileExW(staged.c_str(), exe.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        if (!MoveFileExW(old.c_str(), exe.c_str(), MOVEFILE_WRITE_THROUGH))
            return lastError("put back (the program is now at its .old name)", exe);
        return lastError("move into place", exe, code);
    }
    return {};
}

Error RemoveReplacedExecutable(const std::filesystem::path& exe) {
    const std::filesystem::path old = asideOf(exe);
    if (DeleteFileW(old.c_str())) return {};
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return {};
    return lastError("remove", old, code);
}

}  // namespace vantrel::platform
