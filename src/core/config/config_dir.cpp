#include <cstdlib>

#include "core/config/config_file.h"

namespace vantrel::config {

Result<std::filesystem::path> dir() {
#ifdef _WIN32
    const wchar_t* home = _wgetenv(L"USERPROFILE");
    if (home == nullptr || *home == L'\0') return {{}, Error("%userprofile% is not defined")};
#else
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {{}, Error("$HOME is not defined")};
#endif
    return {std::filesystem::path(home) / ".config" / "vantrel", {}};
}

}  // namespace vantrel::config
