#include "core/config/config_file.h"

namespace vantrel::config {

std::filesystem::path DirIn(const std::filesystem::path& home) {
    return home / ".config" / "vantrel";
}

}  // namespace vantrel::config
