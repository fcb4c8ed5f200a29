// Windows tells the last input's time only when asked: the watch reads it when the
// threshold could first be reached and, once it was, every second until input comes.
#include <utility>

#include "platform/qt/idle_watch.h"
#include "platform/qt/polled_idle_watch.h"
#include "platform/win/last_input.h"

namespace vantrel::platform {

Result<std::unique_ptr<IdleWatch>> MakeIdleWatch(IdleEvents events) {
    // Read once now, so that a session where it cannot be read says so here, as unavailable.
    if (const Result<Duration> first = ReadSystemIdleTime(); !first.ok()) return {nullptr, first.error};
    return {NewPolledIdleWatch(&ReadSystemIdleTime, std::move(events)), {}};
}

}  // namespace vantrel::platform
