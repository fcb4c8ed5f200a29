// When the operating system last started. The tracker uses it to tell a program
// restart from a system restart.
#pragma once

#include "core/error.h"
#include "core/time/clock.h"

namespace vantrel::platform {

// The clock's now minus the time the system has been up (including time asleep).
Result<Instant> BootTime(const Clock& clock);

}  // namespace vantrel::platform
