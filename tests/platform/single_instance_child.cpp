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
//
// Windows, for the update hand-over tests: with VANTREL_TEST_CHILD set it is the program an
// update starts, whatever its arguments (the supervisor, the installer, the new program):
//   supervisor   writes its arguments after the switch, one a line, and the process id its
//                hand-over handle names, to VANTREL_TEST_CHILD_OUT
//   installer    writes its command line to VANTREL_TEST_CHILD_OUT and exits with
//                VANTREL_TEST_CHILD_CODE
//   confirm      confirms its start for VANTREL_TEST_CHILD_APP and exits
//   exit         exits with code 3 without confirming
//   hang         writes its process id to VANTREL_TEST_CHILD_OUT and sleeps for a minute
//   alive        holds the supervisor's mutex for VANTREL_TEST_CHILD_APP for a minute
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/single_instance.h"

#ifdef _WIN32
#include <windows.h>

#include <fstream>

#include "platform/win/update_handover.h"
#include "platform/win/utf16.h"
#else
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

#ifdef _WIN32
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

int asStartedByAnUpdate(const std::string& mode) {
    const std::string out = env("VANTREL_TEST_CHILD_OUT");
    const std::string appId = env("VANTREL_TEST_CHILD_APP");
    if (mode == "supervisor") {
        std::optional<std::vector<std::string>> args = platform::SupervisorArgumentsGiven();
        if (!args) return 2;
        std::ofstream file(out, std::ios::binary);
        for (const std::string& a : *args)
            file << a << "\n";
        for (const std::string& a : *args) {
            if (a.rfind("handover=", 0) == 0) {
                auto h = reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::stoull(a.substr(9))));
                file << "pid=" << GetProcessId(h) << "\n";
            }
        }
        return 0;
    }
    if (mode == "installer") {
        std::ofstream(out, std::ios::binary) << platform::Utf16ToUtf8(GetCommandLineW()).value_or("");
        return std::atoi(env("VANTREL_TEST_CHILD_CODE").c_str());
    }
    if (mode == "confirm") {
        platform::ConfirmStarted(appId);
        return 0;
    }
    if (mode == "exit") return 3;
    if (mode == "hang") {
        std::ofstream(out) << GetCurrentProcessId();
        Sleep(60'000);
        return 0;
    }
    if (mode == "alive") {
        std::unique_ptr<updater::InstallSystem> system = platform::OpenInstallSystem(0, appId);
        Sleep(60'000);
        return 0;
    }
    return 2;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    if (std::getenv("VANTREL_TEST_CHILD") != nullptr)
        return asStartedByAnUpdate(std::getenv("VANTREL_TEST_CHILD"));
#endif
    if (argc < 3) return 2;
    const char* appId = argv[1];
    const std::string mode = argv[2];
    if (mode == "lock" && argc == 4) return lock(appId, argv[3]);
    if (mode == "signal") return platform::SignalShowPanel(appId) ? 0 : 4;
    if (mode == "wait") {
        // Running: the copies of its parent's descriptors that a fork made are gone with the exec.
        std::puts("waiting");
        std::fflush(stdout);
        waitForInputEnd();
        return 0;
    }
#ifndef _WIN32
    if (mode == "signal-as" && argc == 5) return signalAs(argv[3], argv[4]);
#endif
    return 2;
}
