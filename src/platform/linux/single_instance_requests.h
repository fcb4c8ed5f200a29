// The running copy's side of the show socket: which connections are show requests.
#pragma once

#include <utility>
#include <vector>

#include "core/error.h"
#include "platform/linux/single_instance_dir.h"

namespace vantrel::platform::single_instance {

// A show request is a connection from a process of this user that sends one byte. A bare
// connection (a probe, or a copy that died half-way) is not one, and a peer of another
// user is closed at once, whatever the socket's permissions let through.
class ShowRequests {
public:
    // listener: the non-blocking listening socket. wakeFd, when not -1, ends a Wait early
    // once it turns readable (the watcher's stop signal); it stays owned by the caller.
    explicit ShowRequests(Fd listener, int wakeFd = -1) : listener(std::move(listener)), wakeFd(wakeFd) {}

    // Waits up to timeoutMs (-1: without limit) for requests and takes every one that is
    // complete; true when there was at least one. An error when the socket failed.
    Result<bool> Wait(int timeoutMs);

private:
    Error acceptWaiting();
    bool takeComplete();

    Fd listener;
    int wakeFd;
    std::vector<Fd> connected;  // accepted, from this user, byte not read yet
};

}  // namespace vantrel::platform::single_instance
