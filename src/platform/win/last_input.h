// Windows: how long ago this session's last keyboard or mouse input came
// (GetLastInputInfo against GetTickCount).
#pragma once

#include "core/error.h"
#include "core/time/instant.h"

namespace vantrel::platform {

Result<Duration> ReadSystemIdleTime();

}  // namespace vantrel::platform
