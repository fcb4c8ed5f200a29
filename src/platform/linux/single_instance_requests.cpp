#include "platform/linux/single_instance_requests.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vantrel::platform::single_instance {
namespace {

// Connections accepted whose byte has not come yet; beyond this the oldest are dropped, so
// peers that connect and never send cannot pile up descriptors.
constexpr std::size_t kMaxConnected = 16;

bool fromThisUser(int connection) {
    ucred cred{};
    socklen_t size = sizeof cred;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0) return false;
    return cred.uid == geteuid();
}

}  // namespace

Result<bool> ShowRequests::Wait(int timeoutMs) {
    std::vector<pollfd> fds{{listener.get(), POLLIN, 0}};
    for (const Fd& c : connected)
        fds.push_back({c.get(), POLLIN, 0});
    if (wakeFd >= 0) fds.push_back({wakeFd, POLLIN, 0});
    const int ready = poll(fds.data(), fds.size(), timeoutMs);
    if (ready < 0 && errno == EINTR) return {false, {}};
    if (ready < 0) return {false, SystemError("show socket: poll")};
    if (ready == 0) return {false, {}};
    if (wakeFd >= 0 && fds.back().revents != 0) return {false, {}};
    // A listening socket in error or hung up would be reported ready on every poll.
    if ((fds[0].revents & ~POLLIN) != 0) return {false, Error("show socket: the socket failed")};
    if ((fds[0].revents & POLLIN) != 0) {
        if (Error e = acceptWaiting()) return {false, e};
    }
    return {takeComplete(), {}};
}

Error ShowRequests::acceptWaiting() {
    for (;;) {
        Fd conn(accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!conn.valid()) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return SystemError("show socket: accept");
        }
        if (!fromThisUser(conn.get())) continue;  // closed as it goes
        if (connected.size() == kMaxConnected) connected.erase(connected.begin());
        connected.push_back(std::move(conn));
    }
}

// Reads the byte of every connection that has sent it (usually all, as it is sent right
// after connecting) and closes those and the ones that ended without it.
bool ShowRequests::takeComplete() {
    bool requested = false;
    std::vector<Fd> stillWaiting;
    for (Fd& conn : connected) {
        char byte;
        const ssize_t got = recv(conn.get(), &byte, 1, MSG_DONTWAIT);
        if (got == 1)
            requested = true;
        else if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            stillWaiting.push_back(std::move(conn));
    }
    connected = std::move(stillWaiting);
    return requested;
}

}  // namespace vantrel::platform::single_instance
