#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/fsio/files.h"
#include "platform/staged_download.h"

namespace vantrel::platform {
namespace {

Error errnoError(const char* op, const std::filesystem::path& path, int code = errno) {
    return Error(std::string(op) + " " + fsio::PathText(path) + ": " + std::strerror(code));
}

Result<std::string> randomHex(std::size_t bytes) {
    unsigned char raw[32];
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::getrandom(raw + got, bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return {{}, Error(std::string("random name: ") + std::strerror(errno))};
        }
        got += static_cast<std::size_t>(n);
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        hex += digits[raw[i] >> 4];
        hex += digits[raw[i] & 15];
    }
    return {hex, {}};
}

class LinuxStagingFile final : public updater::StagingFile {
public:
    LinuxStagingFile(std::filesystem::path path, int fd) : path(std::move(path)), fd(fd) {}
    ~LinuxStagingFile() override {
        if (fd >= 0) ::close(fd);
    }

    const std::filesystem::path& Path() const override { return path; }

    Error Write(std::string_view bytes) override {
        if (fd < 0) return Error("write " + fsio::PathText(path) + ": closed");
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return errnoError("write", path);
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return {};
    }

    Error Sync() override {
        if (fd < 0) return Error("sync " + fsio::PathText(path) + ": closed");
        if (::fsync(fd) != 0) return errnoError("sync", path);
        return {};
    }

    Error ReadBack(const std::function<void(std::string_view)>& piece) override {
        if (fd < 0) return Error("read " + fsio::PathText(path) + ": closed");
        char buffer[64 * 1024];
        off_t at = 0;
        while (true) {
            const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errnoError("read", path);
            }
            if (n == 0) return {};
            piece(std::string_view(buffer, static_cast<std::size_t>(n)));
            at += n;
        }
    }

    Error Close(bool executable) override {
        if (fd < 0) return {};
        // Through the handle: the mode lands on the file that was verified, whatever the name
        // points at by now.
        if (executable && ::fchmod(fd, 0755) != 0) return errnoError("chmod", path);
        if (::fsync(fd) != 0) return errnoError("sync", path);
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0) return errnoError("close", path);
        return {};
    }

    void Discard() override {
        if (fd >= 0) ::close(fd);
        fd = -1;
        ::unlink(path.c_str());
    }

private:
    std::filesystem::path path;
    int fd;
};

}  // namespace

Error CheckFolderPrivate(const std::filesystem::path& dir) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return errnoError("stat", dir);
    if (!S_ISDIR(st.st_mode)) return Error(fsio::PathText(dir) + " is not a folder");
    if (st.st_uid != ::geteuid())
        return Error(fsio::PathText(dir) + " belongs to another account (uid " + std::to_string(st.st_uid) +
                     ")");
    // The sticky bit keeps others from renaming or deleting what is ours: with it, their
    // right to add files changes nothing for a file made exclusively under a random name.
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0) {
        return Error(fsio::PathText(dir) + " can be written by other accounts (mode " +
                     std::to_string((st.st_mode >> 6) & 7) + std::to_string((st.st_mode >> 3) & 7) +
                     std::to_string(st.st_mode & 7) + ")");
    }
    return {};
}

Result<std::unique_ptr<updater::StagingFile>> CreateStagedDownload(const std::filesystem::path& dir,
                                                                   std::string_view prefix,
                                                                   std::string_view suffix) {
    if (Error e = CheckFolderPrivate(dir)) return {nullptr, Error("update download: " + e.Message())};
    // A name taken already is never opened: another one is drawn, a few times at most.
    for (int attempt = 0; attempt < 8; ++attempt) {
        Result<std::string> random = randomHex(12);
        if (!random.ok()) return {nullptr, random.error};
        const std::filesystem::path path = dir / (std::string(prefix) + random.value + std::string(suffix));
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return {std::make_unique<LinuxStagingFile>(path, fd), {}};
        if (errno != EEXIST) return {nullptr, errnoError("update download: create", path)};
    }
    return {nullptr, Error("update download: no free name in " + fsio::PathText(dir))};
}

}  // namespace vantrel::platform
