#include <windows.h>

#include <string>

#include "platform/self_update.h"

namespace vantrel::platform {
namespace {

// Writable when a file can be made in dir (and is gone again at once).
bool canCreateIn(const std::filesystem::path& dir) {
    std::filesystem::path probe = dir / (L".vantrel-write-test-" + std::to_wstring(GetCurrentProcessId()));
    HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

}  // namespace

bool CanReplaceExecutable(const std::filesystem::path& exe) {
    const DWORD attributes = GetFileAttributesW(exe.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    const std::filesystem::path dir = exe.parent_path();
    return dir.has_parent_path() && dir.parent_path() != dir && canCreateIn(dir) &&
           canCreateIn(dir.parent_path());
}

}  // namespace vantrel::platform
