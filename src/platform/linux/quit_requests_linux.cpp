// The self-pipe: the handler writes one byte, the signal's number, and returns; whatever the
// thread it interrupted was doing goes on. The reading end is read in the event loop.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "core/debug/debug.h"
#include "core/log/log.h"
#include "platform/quit_requests.h"

namespace vantrel::platform {
namespace {

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

// The writing end, for the handler: -1 while nobody listens. A lock-free atomic is safe to
// read in a signal handler.
std::atomic<int> writeEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onSignal(int signo) {
    const int saved = errno;
    const int fd = writeEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signo);
        // A full pipe already holds more requests than the program needs to quit.
        [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
    }
    errno = saved;
}

std::string errnoText(int e) {
    return std::strerror(e);
}

std::string signalName(int signo) {
    switch (signo) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "signal " + std::to_string(signo);
    }
}

class SignalPipe final : public QuitRequests {
public:
    SignalPipe(std::array<int, 2> fds, std::function<void(const QuitRequest&)> onRequest)
        : fds(fds), onRequest(std::move(onRequest)) {}

    ~SignalPipe() override {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            if (caught[i] && sigaction(kSignals[i], &before[i], nullptr) != 0)
                log::Write("quit requests: restoring " + signalName(kSignals[i]) + ": " + errnoText(errno));
        }
        writeEnd.store(-1);
        close(fds[0]);
        close(fds[1]);
    }
    SignalPipe(const SignalPipe&) = delete;
    SignalPipe& operator=(const SignalPipe&) = delete;

    Error Catch() {
        writeEnd.store(fds[1]);
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            const int signo = kSignals[i];
            if (sigaction(signo, nullptr, &before[i]) != 0)
                return Error("quit requests: reading the handler of " + signalName(signo) + ": " +
                             errnoText(errno));
            if (before[i].sa_handler == SIG_IGN) {
                if (debug::Enabled())
                    log::Write("quit requests: " + signalName(signo) + " was ignored at start and stays so");
                continue;
            }
            struct sigaction action {};
            action.sa_handler = onSignal;
            sigemptyset(&action.sa_mask);
            // Interrupted system calls go on: the request is handled in the event loop.
            action.sa_flags = SA_RESTART;
            if (sigaction(signo, &action, nullptr) != 0)
                return Error("quit requests: catching " + signalName(signo) + ": " + errnoText(errno));
            caught[i] = true;
        }
        return {};
    }

    int Descriptor() const override { return fds[0]; }

    bool Readable() override {
        std::array<unsigned char, 16> bytes{};
        for (;;) {
            const ssize_t n = read(fds[0], bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno == EAGAIN) return true;
            if (n <= 0) {
                log::Write("quit requests: reading the signal pipe: " +
                           (n == 0 ? std::string("it was closed") : errnoText(errno)) +
                           "; SIGTERM, SIGINT and SIGHUP are no longer heard");
                return false;
            }
            for (ssize_t i = 0; i < n; ++i)
                onRequest(QuitRequest{QuitRequestKind::Quit, signalName(bytes[static_cast<std::size_t>(i)])});
        }
    }

private:
    std::array<int, 2> fds;
    std::function<void(const QuitRequest&)> onRequest;
    std::array<struct sigaction, kSignals.size()> before{};
    std::array<bool, kSignals.size()> caught{};
};

}  // namespace

Result<std::unique_ptr<QuitRequests>> ListenForQuitRequests(
    std::function<void(const QuitRequest&)> onRequest) {
    if (writeEnd.load() >= 0) return {nullptr, Error("quit requests: the signals are already listened to")};
    std::array<int, 2> fds{};
    if (pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return {nullptr, Error("quit requests: pipe2: " + errnoText(errno))};
    auto listener = std::make_unique<SignalPipe>(fds, std::move(onRequest));
    if (Error e = listener->Catch()) return {nullptr, std::move(e)};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
