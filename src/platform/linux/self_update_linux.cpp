#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/self_update.h"

namespace vantrel::platform {
namespace {

Error errnoError(const char* op, const std::filesystem::path& path, int code = errno) {
    return Error(std::string(op) + " " + path.string() + ": " + std::strerror(code));
}

}  // namespace

bool CanReplaceExecutable(const std::filesystem::path& exe) {
    const std::filesystem::path dir = exe.has_parent_path() ? exe.parent_path() : ".";
    return ::access(exe.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK | X_OK) == 0;
}

Error ReplaceExecutable(const std::filesystem::path& exe, const std::filesystem::path& staged) {
    if (::rename(staged.c_str(), exe.c_str()) != 0) return errnoError("rename to", exe);
    // The new name reaches the disk only with its directory.
    const std::filesystem::path dir = exe.has_parent_path() ? exe.parent_path() : ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};  // replaced; only the sync could not be asked for
    ::fsync(fd);
    ::close(fd);
    return {};
}

}  // namespace vantrel::platform
