#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/fsio/files.h"
#include "platform/private_files.h"

namespace vantrel::platform {
namespace {

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

Error errnoError(const char* op, const std::filesystem::path& path, int code = errno) {
    return Error(std::string(op) + " " + fsio::PathText(path) + ": " + std::strerror(code));
}

std::string octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

// Open descriptors, so the checks and the change concern one and the same file even when
// its name is replaced in between.
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd; }

private:
    int fd;
};

// Group and other access taken away when the file is the user's; nothing when it has none.
Error tighten(const Fd& fd, const std::filesystem::path& path, bool reportOthers) {
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errnoError("stat", path);
    if ((st.st_mode & kOthers) == 0) return {};
    if (st.st_uid != ::geteuid()) {
        if (!reportOthers) return {};
        return Error(fsio::PathText(path) + " belongs to another account (uid " + std::to_string(st.st_uid) +
                     ") and stays open to others (mode " + octal(st.st_mode) + ")");
    }
    if (::fchmod(fd.get(), st.st_mode & 07777 & ~kOthers) != 0) return errnoError("chmod", path);
    return {};
}

}  // namespace

Error TightenDir(const std::filesystem::path& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {};
        return errnoError("open", dir);
    }
    return tighten(fd, dir, true);
}

Error CreatePrivateFile(const std::filesystem::path& file) {
    // Read-only is enough for the mode, and keeps a write-protected file usable for reading.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (fd.get() < 0) return errnoError("create", file);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return errnoError("stat", file);
    if (!S_ISREG(st.st_mode)) return Error(fsio::PathText(file) + " is not a file");
    return tighten(fd, file, false);
}

}  // namespace vantrel::platform
