#include <time.h>

#include <cerrno>
#include <cstring>

#include "platform/boot_time.h"

namespace vantrel::platform {

Result<Instant> BootTime(const Clock& clock) {
    timespec ts{};
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, unlike CLOCK_MONOTONIC.
    if (clock_gettime(CLOCK_BOOTTIME, &ts) != 0) {
        return {{}, Error(std::string("boot time: ") + std::strerror(errno))};
    }
    Duration up = std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    return {clock.Now() - up, {}};
}

}  // namespace vantrel::platform
