#include <cstdlib>

#include "platform/profile_dir.h"

namespace vantrel::platform {

Result<std::filesystem::path> ProfileDir() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return {{}, Error("$HOME is not defined")};
    return {std::filesystem::path(home), {}};
}

}  // namespace vantrel::platform
