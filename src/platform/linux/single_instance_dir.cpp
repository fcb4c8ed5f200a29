#include "platform/linux/single_instance_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/fsio/files.h"
#include "platform/file_replace.h"
#include "platform/profile_dir.h"

namespace vantrel::platform::single_instance {
namespace {

namespace fs = std::filesystem;

// This user's alone: owned by the user and writable by nobody else.
bool ownedAlone(const struct stat& st) {
    return st.st_uid == geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The runtime directory when it is one the base directory rules allow (absolute, a
// directory of this user's that others cannot write to), else the config directory.
Result<fs::path> instanceDirPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && fs::path(runtime).is_absolute()) {
        struct stat st {};
        if (stat(runtime, &st) == 0 && S_ISDIR(st.st_mode) && ownedAlone(st))
            return {fs::path(runtime) / "vantrel", {}};
    }
    return ConfigDir();
}

}  // namespace

void Fd::reset() {
    if (fd >= 0) close(fd);
    fd = -1;
}

Error SystemError(std::string_view what) {
    return Error(std::string(what) + ": " + std::strerror(errno));
}

Result<Fd> OpenInstanceDir(bool create) {
    Result<fs::path> path = instanceDirPath();
    if (!path.ok()) return {{}, path.error};
    const std::string text = fsio::PathText(path.value);
    if (create) {
        if (Error e = CreateDirs(path.value.parent_path())) return {{}, e};
        if (mkdir(text.c_str(), 0700) != 0 && errno != EEXIST) return {{}, SystemError("mkdir " + text)};
    }
    // Symbolic links are followed: the checks below look at the directory reached.
    Fd dir(open(text.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return {{}, SystemError("open " + text)};
    struct stat st {};
    if (fstat(dir.get(), &st) != 0) return {{}, SystemError("stat " + text)};
    if (st.st_uid != geteuid()) return {{}, Error(text + ": belongs to another user")};
    if (!ownedAlone(st)) return {{}, Error(text + ": other users may write to it")};
    return {std::move(dir), {}};
}

std::string PathInDir(const Fd& dir, std::string_view name) {
    return "/proc/self/fd/" + std::to_string(dir.get()) + "/" + std::string(name);
}

}  // namespace vantrel::platform::single_instance
