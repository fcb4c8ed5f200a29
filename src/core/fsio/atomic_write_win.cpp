#include <windows.h>

#include <string>

#include "core/fsio/files.h"
#include "core/fsio/win32_error.h"

namespace vantrel::fsio {
namespace {

Error lastError(const char* op, const std::filesystem::path& path) {
    return Error(std::string(op) + " " + PathText(path) + ": " + Win32ErrorText(GetLastError()));
}

}  // namespace

Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::path tmp = path;
    tmp += L".tmp" + std::to_wstring(GetCurrentProcessId());
    HANDLE h =
        CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return lastError("create", tmp);

    auto fail = [&](const char* op) {
        Error e = lastError(op, tmp);
        CloseHandle(h);
        DeleteFileW(tmp.c_str());
        return e;
    };
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) return fail("write");
        p += written;
        left -= written;
    }
    if (!FlushFileBuffers(h)) return fail("sync");
    CloseHandle(h);
    if (!MoveFileExW(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        Error e = lastError("rename", path);
        DeleteFileW(tmp.c_str());
        return e;
    }
    return {};
}

}  // namespace vantrel::fsio
