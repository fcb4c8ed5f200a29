#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/fsio/files.h"
#include "platform/file_replace.h"

namespace vantrel::platform {
namespace {

Error errnoError(const char* op, const std::string& path, int code = errno) {
    return Error(std::string(op) + " " + path + ": " + std::strerror(code));
}

// The rename reaches the disk only with its directory; without this a power cut could bring back the old
// name.
Error syncDirectory(const std::filesystem::path& file) {
    const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errnoError("open", dir);
    // EINVAL: a file system that has nothing to sync for a directory.
    Error e;
    if (::fsync(fd) != 0 && errno != EINVAL) e = errnoError("sync", dir);
    ::close(fd);
    return e;
}

// The temporary name of a save of path, as mkstemp completes the pattern.
constexpr std::size_t kUniqueChars = 6;
std::string temporaryPrefix(const std::filesystem::path& path) {
    std::string prefix = ".";
    prefix += path.filename().string();
    prefix += '.';
    return prefix;
}

// A save cut short (the process killed between making its temporary file and the rename)
// leaves that file behind under a name no later save reuses: once a save went through, the
// ones earlier saves of the file left are removed, so that crashes do not pile them up.
Error removeStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = temporaryPrefix(path);
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kUniqueChars || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (::unlink(it->path().c_str()) != 0 && errno != ENOENT)
            return errnoError("remove", it->path().string());
    }
    if (ec) return Error("list " + dir.string() + ": " + ec.message());
    return {};
}

}  // namespace

Error CreateDirs(const std::filesystem::path& dir) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : dir) {
        partial /= part;
        if (!partial.has_relative_path()) continue;  // the root exists
        const std::string text = partial.string();
        if (::mkdir(text.c_str(), 0755) == 0) {
            // 0755 whatever the umask.
            if (::chmod(text.c_str(), 0755) != 0) return errnoError("chmod", text);
            continue;
        }
        const int code = errno;
        struct stat st {};
        if (code == EEXIST && ::stat(text.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return errnoError("mkdir", text, code);
    }
    return {};
}

Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content, Keep keep,
                      Readers readers) {
    const std::string target = path.string();
    std::string tmp =
        (path.parent_path() / (temporaryPrefix(path) + std::string(kUniqueChars, 'X'))).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) return errnoError("create", tmp);

    auto fail = [&](const char* op) {
        Error e = errnoError(op, tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return e;
    };
    if (::fchmod(fd, readers == Readers::OwnerOnly ? 0600 : 0644) != 0) return fail("chmod");
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail("sync");
    if (::close(fd) != 0) {
        Error e = errnoError("close", tmp);
        ::unlink(tmp.c_str());
        return e;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        Error e = errnoError("rename", target);
        ::unlink(tmp.c_str());
        return e;
    }
    if (keep == Keep::Durable) {
        if (Error e = syncDirectory(path)) return e;
    }
    return removeStaleTemporaries(path);
}

}  // namespace vantrel::platform
