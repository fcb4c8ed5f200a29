#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "core/log/log.h"
#include "platform/clock_changes.h"

namespace vantrel::platform {
namespace {

std::string errnoText(int e) {
    return std::strerror(e);
}

class TimerFdListener final : public ClockChanges {
public:
    TimerFdListener(int fd, std::function<void()> onSet) : fd(fd), onSet(std::move(onSet)) {}
    ~TimerFdListener() override { close(fd); }
    TimerFdListener(const TimerFdListener&) = delete;
    TimerFdListener& operator=(const TimerFdListener&) = delete;

    int Descriptor() const override { return fd; }

    bool Readable() override {
        std::uint64_t expirations = 0;
        const ssize_t n = read(fd, &expirations, sizeof expirations);
        if (n < 0 && errno == EAGAIN) return true;
        const bool set = n < 0 && errno == ECANCELED;
        if (n < 0 && !set) log::Write("clock changes: reading the timer: " + errnoText(errno));
        // A cancelled timer stays cancelled, and readable, until it is armed again.
        Error armed = Arm(fd);
        if (armed) log::Write(armed.Message() + "; clock changes are no longer heard");
        if (set && onSet) onSet();
        return !armed;
    }

    static Error Arm(int fd) {
        itimerspec far{};
        far.it_value.tv_sec = std::numeric_limits<time_t>::max();
        if (timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) != 0)
            return Error("clock changes: arming the timer: " + errnoText(errno));
        return {};
    }

private:
    int fd;
    std::function<void()> onSet;
};

}  // namespace

Result<std::unique_ptr<ClockChanges>> ListenForClockChanges(std::function<void()> onSet) {
    const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return {nullptr, Error("clock changes: timerfd_create: " + errnoText(errno))};
    auto listener = std::make_unique<TimerFdListener>(fd, std::move(onSet));
    if (Error e = TimerFdListener::Arm(fd)) return {nullptr, e};
    return {std::move(listener), {}};
}

}  // namespace vantrel::platform
