// The system's way of installing a verified release of the program at exe (Linux: the file
// replaced in place; Windows: the release's installer run by a supervising copy after the
// quit). See core/updater/installation.h.
#pragma once

#include <filesystem>

#include "core/updater/installation.h"

namespace vantrel::platform {

updater::InstallationPtr MakeInstallation(const std::filesystem::path& exe);

}  // namespace vantrel::platform
