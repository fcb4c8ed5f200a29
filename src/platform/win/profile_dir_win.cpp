#include <windows.h>

#include <string>

#include "platform/profile_dir.h"

namespace vantrel::platform {

Result<std::filesystem::path> ProfileDir() {
    // The size with the terminating null; 0 when the variable is not set.
    const DWORD units = GetEnvironmentVariableW(L"USERPROFILE", nullptr, 0);
    if (units <= 1) return {{}, Error("%userprofile% is not defined")};
    std::wstring value(units, L'\0');
    // The variable may change between the calls; a second mismatch is reported, not retried.
    const DWORD copied = GetEnvironmentVariableW(L"USERPROFILE", value.data(), units);
    if (copied == 0 || copied >= units) return {{}, Error("read %userprofile%: it changed while being read")};
    value.resize(copied);
    return {std::filesystem::path(value), {}};
}

}  // namespace vantrel::platform
