#include <windows.h>

#include "platform/boot_time.h"

namespace vantrel::platform {
namespace {

using TickCount64Fn = ULONGLONG(WINAPI*)();

// Looked up on first use, so a kernel32 without it reports an error instead of failing to load.
TickCount64Fn tickCount64() {
    static const TickCount64Fn fn = [] {
        HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
        if (kernel32 == nullptr) return TickCount64Fn{nullptr};
        return reinterpret_cast<TickCount64Fn>(
            reinterpret_cast<void*>(GetProcAddress(kernel32, "GetTickCount64")));
    }();
    return fn;
}

}  // namespace

Result<Instant> BootTime(const Clock& clock) {
    TickCount64Fn fn = tickCount64();
    if (fn == nullptr) return {{}, Error("boot time: GetTickCount64 is not available")};
    Duration up = std::chrono::milliseconds(static_cast<long long>(fn()));
    return {clock.Now() - up, {}};
}

}  // namespace vantrel::platform
