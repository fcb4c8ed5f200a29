// The user's home directory, below which the configuration lives.
//
// Linux: $HOME. Windows: %USERPROFILE%, the user profile directory.
#pragma once

#include <filesystem>

#include "core/config/config_file.h"
#include "core/error.h"

namespace vantrel::platform {

// An error when the variable is unset or empty.
[[nodiscard]] Result<std::filesystem::path> ProfileDir();

// The directory of config.toml and state.toml: the profile directory joined with ".config/vantrel".
[[nodiscard]] inline Result<std::filesystem::path> ConfigDir() {
    Result<std::filesystem::path> home = ProfileDir();
    if (!home.ok()) return home;
    return {config::DirIn(home.value), {}};
}

}  // namespace vantrel::platform
