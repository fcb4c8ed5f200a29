#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/fsio/files.h"

namespace vantrel::fsio {
namespace {

Error errnoError(const char* op, const std::string& path) {
    return Error(std::string(op) + " " + path + ": " + std::strerror(errno));
}

}  // namespace

Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content) {
    std::string target = path.string();
    std::string tmp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) return errnoError("create", tmp);

    auto fail = [&](const char* op) {
        Error e = errnoError(op, tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return e;
    };
    if (::fchmod(fd, 0644) != 0) return fail("chmod");
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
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
    // The rename itself must reach the disk too, or a power cut could bring back the old name.
    std::string dir = path.parent_path().empty() ? "." : path.parent_path().string();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

}  // namespace vantrel::fsio
