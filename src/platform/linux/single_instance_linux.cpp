// Linux: the first copy holds an flock on "<id>.lock" and listens on the Unix socket
// "<id>.sock" beside it; a later copy connects to that socket to ask for the panel. The
// kernel drops the flock when its holder dies, so the flock alone decides who is first: a
// socket file left by a crashed holder is just removed and bound again.
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/linux/single_instance_dir.h"
#include "platform/linux/single_instance_requests.h"
#include "platform/single_instance.h"

namespace vantrel::platform {
namespace {

using single_instance::Fd;
using single_instance::SystemError;

// Only when no eventfd could be made: then the watcher looks for a stop this often.
constexpr int kWaitSliceMs = 500;
// Connections waiting to be taken; more than this many at once means the running copy has
// stopped taking them, and a later copy is told so.
constexpr int kPendingConnections = 16;

// The listening socket of the lock this process holds, for the watcher; -1 when none.
struct Listening {
    std::mutex mutex;
    int fd = -1;
};

Listening& listening() {
    static Listening l;
    return l;
}

// Identifiers become file names: nothing that could leave the directory.
bool validAppId(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string socketName(std::string_view appId) {
    return std::string(appId) + ".sock";
}

Result<sockaddr_un> socketAddress(const Fd& dir, std::string_view appId) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = single_instance::PathInDir(dir, socketName(appId));
    if (path.size() >= sizeof addr.sun_path)
        return {{}, Error("show socket: application identifier too long")};
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return {addr, {}};
}

// What the release function frees. The descriptors are closed only by release: a release
// function dropped without a call keeps the lock until the process ends, as on Windows.
struct HeldLock {
    std::mutex mutex;
    int dir = -1;
    int lock = -1;
    int listener = -1;
    std::string socket;

    void release() {
        std::lock_guard guard(mutex);
        if (lock < 0) return;
        {
            std::lock_guard g(listening().mutex);
            if (listening().fd == listener) listening().fd = -1;
        }
        // The socket goes while the flock is still held, so it cannot be a new holder's.
        unlinkat(dir, socket.c_str(), 0);
        close(listener);
        close(lock);
        close(dir);
        dir = lock = listener = -1;
    }
};

}  // namespace

Result<std::function<void()>> TryRunLock(std::string_view appId) {
    if (!validAppId(appId)) return {{}, Error("instance lock: invalid application identifier")};
    Result<Fd> dir = single_instance::OpenInstanceDir(true);
    if (!dir.ok()) return {{}, Error("instance lock: " + dir.error.Message())};

    const std::string lockName = std::string(appId) + ".lock";
    // Close-on-exec: a program this copy starts must not keep the lock after it ends.
    Fd lock(openat(dir.value.get(), lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock.valid()) return {{}, SystemError("instance lock: open " + lockName)};
    if (flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return {{}, ErrAlreadyRunning()};
        return {{}, SystemError("instance lock: flock " + lockName)};
    }
    // The lock file is never removed: a copy that opened it just before the removal would
    // lock a file nobody else sees, and two copies would run.

    const std::string sock = socketName(appId);
    if (unlinkat(dir.value.get(), sock.c_str(), 0) != 0 && errno != ENOENT)
        return {{}, SystemError("show socket: remove the old " + sock)};
    Result<sockaddr_un> addr = socketAddress(dir.value, appId);
    if (!addr.ok()) return {{}, addr.error};
    // Non-blocking, so the watcher can take every waiting connection and stop at the last.
    Fd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.valid()) return {{}, SystemError("show socket")};
    if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&addr.value), sizeof addr.value) != 0)
        return {{}, SystemError("show socket: bind " + sock)};
    if (listen(listener.get(), kPendingConnections) != 0) {
        const Error e = SystemError("show socket: listen");
        unlinkat(dir.value.get(), sock.c_str(), 0);
        return {{}, e};
    }

    auto held = std::make_shared<HeldLock>();
    held->socket = sock;
    held->listener = listener.release();
    held->lock = lock.release();
    held->dir = dir.value.release();
    {
        std::lock_guard guard(listening().mutex);
        listening().fd = held->listener;
    }
    return {[held] { held->release(); }, {}};
}

bool SignalShowPanel(std::string_view appId) {
    if (!validAppId(appId)) return false;
    Result<Fd> dir = single_instance::OpenInstanceDir(false);
    if (!dir.ok()) return false;
    Result<sockaddr_un> addr = socketAddress(dir.value, appId);
    if (!addr.ok()) return false;
    // Non-blocking: a copy that has stopped taking requests fills its queue, and then this
    // fails at once (EAGAIN) instead of hanging. A socket left by a crashed holder refuses.
    Fd conn(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!conn.valid()) return false;
    if (connect(conn.get(), reinterpret_cast<const sockaddr*>(&addr.value), sizeof addr.value) != 0)
        return false;
    // The byte makes the connection a request. The running copy reads it before closing,
    // so a failed send means the copy closed its socket after the connection was queued.
    const char request = 's';
    return send(conn.get(), &request, 1, MSG_NOSIGNAL) == 1;
}

Error WatchShowPanel(std::stop_token stop, const std::function<void()>& callback) {
    if (!callback) return {};
    // A copy of the descriptor of its own: the release function may close the original
    // while this still waits.
    Fd listener;
    {
        std::lock_guard guard(listening().mutex);
        if (listening().fd < 0) return Error("show-panel watch: this process holds no instance lock");
        listener = Fd(fcntl(listening().fd, F_DUPFD_CLOEXEC, 0));
    }
    if (!listener.valid()) return SystemError("show-panel watch: dup");

    // The stop request wakes the wait through an eventfd, so an idle watcher sleeps until
    // a request or the stop comes instead of waking twice a second to look.
    Fd wake(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    const int timeoutMs = wake.valid() ? -1 : kWaitSliceMs;
    std::stop_callback onStop(stop, [fd = wake.get()] {
        const std::uint64_t one = 1;
        if (fd >= 0) (void)!write(fd, &one, sizeof one);
    });
    single_instance::ShowRequests requests(std::move(listener), wake.get());
    while (!stop.stop_requested()) {
        // All requests taken together show the panel once, as when they came while it was
        // being shown.
        Result<bool> got = requests.Wait(timeoutMs);
        if (!got.ok()) return Error("show-panel watch: " + got.error.Message());
        if (got.value) callback();
    }
    return {};
}

bool NotifyAlreadyRunning(std::string_view, std::string_view) {
    return false;  // no native message box here: the application shows its toolkit's
}

}  // namespace vantrel::platform
