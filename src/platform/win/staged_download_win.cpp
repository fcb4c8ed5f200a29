#include <windows.h>
// After windows.h.
#include <aclapi.h>
#include <bcrypt.h>

#include <string>

#include "core/fsio/files.h"
#include "platform/staged_download.h"
#include "platform/win/folder_access.h"
#include "platform/win/utf16.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {
namespace {

Error lastError(const char* op, const std::filesystem::path& path, DWORD code = GetLastError()) {
    return Error(std::string(op) + " " + fsio::PathText(path) + ": " + Win32ErrorText(code));
}

Result<std::wstring> randomHex(std::size_t bytes) {
    unsigned char raw[32];
    if (!BCRYPT_SUCCESS(
            BCryptGenRandom(nullptr, raw, static_cast<ULONG>(bytes), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
        return {{}, Error("random name: the system's random numbers are not available")};
    }
    static constexpr wchar_t digits[] = L"0123456789abcdef";
    std::wstring hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        hex += digits[raw[i] >> 4];
        hex += digits[raw[i] & 15];
    }
    return {hex, {}};
}

class WinStagingFile final : public updater::StagingFile {
public:
    WinStagingFile(std::filesystem::path path, HANDLE h) : path(std::move(path)), h(h) {}
    ~WinStagingFile() override {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }

    const std::filesystem::path& Path() const override { return path; }

    Error Write(std::string_view bytes) override {
        if (h == INVALID_HANDLE_VALUE) return Error("write " + fsio::PathText(path) + ": closed");
        while (!bytes.empty()) {
            const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!WriteFile(h, bytes.data(), chunk, &written, nullptr)) return lastError("write", path);
            bytes.remove_prefix(written);
        }
        return {};
    }

    Error Sync() override {
        if (h == INVALID_HANDLE_VALUE) return Error("sync " + fsio::PathText(path) + ": closed");
        if (!FlushFileBuffers(h)) return lastError("sync", path);
        return {};
    }

    Error ReadBack(const std::function<void(std::string_view)>& piece) override {
        if (h == INVALID_HANDLE_VALUE) return Error("read " + fsio::PathText(path) + ": closed");
        LARGE_INTEGER start{};
        if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN)) return lastError("read", path);
        char buffer[64 * 1024];
        while (true) {
            DWORD n = 0;
            if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return lastError("read", path);
            if (n == 0) return {};
            piece(std::string_view(buffer, n));
        }
    }

    Error Close(bool) override {
        if (h == INVALID_HANDLE_VALUE) return {};
        const bool flushed = FlushFileBuffers(h);
        const DWORD code = GetLastError();
        CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
        if (!flushed) return lastError("sync", path, code);
        return {};
    }

    void Discard() override {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
        DeleteFileW(path.c_str());
    }

private:
    std::filesystem::path path;
    HANDLE h;
};

}  // namespace

Error CheckFolderPrivate(const std::filesystem::path& dir) {
    const DWORD attributes = GetFileAttributesW(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return lastError("open", dir);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return Error(fsio::PathText(dir) + " is not a folder");
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    const DWORD rc = GetNamedSecurityInfoW(dir.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                           nullptr, &dacl, nullptr, &sd);
    if (rc != ERROR_SUCCESS) return lastError("read the access list of", dir, rc);
    const std::optional<std::string> other = OtherAccountThatMayWrite(dacl);
    LocalFree(sd);
    if (other) return Error(fsio::PathText(dir) + " can be written by " + *other);
    return {};
}

Result<std::unique_ptr<updater::StagingFile>> CreateStagedDownload(const std::filesystem::path& dir,
                                                                   std::string_view prefix,
                                                                   std::string_view suffix) {
    if (Error e = CheckFolderPrivate(dir)) return {nullptr, Error("update download: " + e.Message())};
    const std::optional<std::wstring> before = Utf8ToUtf16(prefix), after = Utf8ToUtf16(suffix);
    if (!before || !after) return {nullptr, Error("update download: the file name is not UTF-8")};
    // A name taken already is never opened: another one is drawn, a few times at most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Result<std::wstring> random = randomHex(12);
        if (!random.ok()) return {nullptr, random.error};
        const std::filesystem::path path = dir / (*before + random.value + *after);
        // Shared with no one: while it is open nobody else reads, writes, renames or deletes it.
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) return {std::make_unique<WinStagingFile>(path, h), {}};
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS && code != ERROR_ALREADY_EXISTS)
            return {nullptr, lastError("update download: create", path, code)};
    }
    return {nullptr, Error("update download: no free name in " + fsio::PathText(dir))};
}

}  // namespace vantrel::platform
