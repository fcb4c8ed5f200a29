#include <windows.h>

#include "core/inactivity/idle_poll.h"
#include "platform/win/last_input.h"
#include "platform/win/win32_error.h"

namespace vantrel::platform {

Result<Duration> ReadSystemIdleTime() {
    LASTINPUTINFO info{};
    info.cbSize = sizeof(info);
    if (!GetLastInputInfo(&info)) {
        const DWORD code = GetLastError();
        return {{}, Error("GetLastInputInfo failed: " + Win32ErrorText(code))};
    }
    // Both in the 32-bit tick count, which wraps every 49.7 days: the input's tick is read
    // first, so the difference is never negative.
    return {inactivity::IdleFromTicks(GetTickCount(), info.dwTime), {}};
}

}  // namespace vantrel::platform
