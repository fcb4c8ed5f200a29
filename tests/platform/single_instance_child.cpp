// The other copy in the single-instance tests: a separate process that takes the lock,
// signals the running copy, or just runs, as the test tells it.
//
//   single_instance_child <app id> lock release|exit
//       Prints "locked" or "running" on a line. When locked, holds the lock until its
//       standard input ends, then calls the release function (release) or ends without it.
//   single_instance_child <app id> signal
//   single_instance_child <app id> wait          runs until its standard input ends
//   single_instance_child <app id> signal-as <uid> <socket path>     (Linux, started as root)
//       Connects to the show socket as another user, sends the request, and waits until
//       the running copy has closed the connection.
//
// Exit codes: 0 done, 1 failure, 2 wrong arguments, 3 already running, 4 not delivered.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/single_instance.h"

#ifndef _WIN32
#include <grp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

using namespace vantrel;

void waitForInputEnd() {
    while (std::getchar() != EOF) {
    }
}

int lock(const char* appId, const std::string& end) {
    Result<std::function<void()>> held = platform::TryRunLock(appId);
    if (platform::IsAlreadyRunning(held.error)) {
        std::puts("running");
        return 3;
    }
    if (!held.ok()) {
        std::printf("error: %s\n", held.error.Message().c_str());
        return 1;
    }
    std::puts("locked");
    std::fflush(stdout);
    waitForInputEnd();
    if (end == "release") held.value();
    return 0;
}

#ifndef _WIN32
int signalAs(const char* uidText, const char* socketPath) {
    const auto id = static_cast<uid_t>(std::strtoul(uidText, nullptr, 10));
    if (setgroups(0, nullptr) != 0 || setgid(id) != 0 || setuid(id) != 0) return 1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (std::strlen(socketPath) >= sizeof addr.sun_path) return 2;
    std::strcpy(addr.sun_path, socketPath);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return 4;
    // The running copy may already have closed a connection it refuses: the send can fail.
    const char request = 's';
    send(fd, &request, 1, MSG_NOSIGNAL);
    // Bounded, so a running copy that never takes the connection fails the test, not hangs it.
    timeval limit{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char c;
    const ssize_t got = recv(fd, &c, 1, 0);
    close(fd);
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? 1 : 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const char* appId = argv[1];
    const std::string mode = argv[2];
    if (mode == "lock" && argc == 4) return lock(appId, argv[3]);
    if (mode == "signal") return platform::SignalShowPanel(appId) ? 0 : 4;
    if (mode == "wait") {
        waitForInputEnd();
        return 0;
    }
#ifndef _WIN32
    if (mode == "signal-as" && argc == 5) return signalAs(argv[3], argv[4]);
#endif
    return 2;
}
