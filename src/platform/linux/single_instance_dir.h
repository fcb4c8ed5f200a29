// The directory that holds the single-instance lock file and show socket, opened once and
// then used only through its descriptor, so what was checked is what is used.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/error.h"

namespace vantrel::platform::single_instance {

// An owned file descriptor, closed when dropped.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd(fd) {}
    Fd(Fd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    int release() { return std::exchange(fd, -1); }
    void reset();

private:
    int fd = -1;
};

// Opens $XDG_RUNTIME_DIR/vantrel, or the config directory when the runtime directory is
// unset, relative, missing, or not this user's alone. create: make the directory (0700)
// when it is missing; otherwise a missing directory is an error. A directory that belongs
// to another user or that others may write to is refused: whoever can write there could
// plant a lock file or a socket and stand in for the running copy.
Result<Fd> OpenInstanceDir(bool create);

// A path to name inside the opened directory that fits a socket address whatever the
// directory's real path (a home directory can be longer than the 107 bytes allowed).
std::string PathInDir(const Fd& dir, std::string_view name);

// An error naming what failed and errno's text.
Error SystemError(std::string_view what);

}  // namespace vantrel::platform::single_instance
