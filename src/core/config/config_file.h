// config.toml: where it lives, how it is read (older spellings included), normalised
// and written back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/config/config.h"
#include "core/error.h"

namespace vantrel::config {

// The home directory joined with ".config/vantrel" (Windows: the user profile directory).
Result<std::filesystem::path> dir();

// Reads and normalises config.toml; writes the defaults when the file is missing and
// rewrites it when normalising changed a value.
Result<Config> Load();
Result<Config> LoadFrom(const std::filesystem::path& directory);

Error Save(const Config& cfg);
Error SaveTo(const std::filesystem::path& directory, const Config& cfg);

// Never fails: content that is not TOML gives the defaults.
Config Decode(std::string_view content);
// Brings every value into its legal set; reports whether anything changed.
bool Finalize(Config& cfg);
// The whole file: comment header, then the keys in their fixed order.
std::string Encode(const Config& cfg);

inline constexpr const char* kConfigFileName = "config.toml";

}  // namespace vantrel::config
