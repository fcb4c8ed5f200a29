#include <windows.h>

#include "platform/end_process.h"

namespace vantrel::platform {

void EndProcessNow(int code) {
    // TerminateProcess, not ExitProcess: the latter runs every library's detach first.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
    ExitProcess(static_cast<UINT>(code));  // only if this process may not end itself
}

}  // namespace vantrel::platform
