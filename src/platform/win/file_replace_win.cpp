#include <windows.h>

#include <atomic>
#include <string>

#include "core/fsio/files.h"
#include "platform/file_replace.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

Error lastError(const char* op, const std::filesystem::path& path, DWORD code = GetLastError()) {
    return Error(std::string(op) + " " + fsio::PathText(path) + ": " + Win32ErrorText(code));
}

// Beside the target, unique within the process too, so two writers never share one.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path tmp = path;
    tmp += L".tmp" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    return tmp;
}

}  // namespace

Error CreateDirs(const std::filesystem::path& dir) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        // The drive ("C:") and the root exist; only the folders below them are created.
        if (!partial.has_relative_path()) continue;
        if (CreateDirectoryW(partial.c_str(), nullptr)) continue;
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(partial.c_str());
        if (code == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            continue;
        }
        return lastError("mkdir", partial, code);
    }
    return {};
}

Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content, Keep keep, Readers) {
    const std::filesystem::path tmp = temporaryBeside(path);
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
        const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) return fail("write");
        p += written;
        left -= written;
    }
    if (!FlushFileBuffers(h)) return fail("sync");
    if (!CloseHandle(h)) {
        Error e = lastError("close", tmp);
        DeleteFileW(tmp.c_str());
        return e;
    }
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (keep == Keep::Durable ? MOVEFILE_WRITE_THROUGH : 0);
    if (!MoveFileExW(tmp.c_str(), path.c_str(), flags)) {
        Error e = lastError("rename", path);
        DeleteFileW(tmp.c_str());
        return e;
    }
    return {};
}

}  // namespace vantrel::platform
