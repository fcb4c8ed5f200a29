// An idle watch over an idle time the system tells only when asked (Windows, an X server
// without IDLETIME): the reads come when core/inactivity/idle_poll.h says, on a single-shot
// timer of the main thread.
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"
#include "platform/qt/idle_watch.h"

namespace vantrel::platform {

// readIdle runs on the main thread, at most once per wake-up; a failed read is logged and
// stops the watch until the next Watch.
std::unique_ptr<IdleWatch> NewPolledIdleWatch(std::function<Result<Duration>()> readIdle, IdleEvents events);

}  // namespace vantrel::platform
