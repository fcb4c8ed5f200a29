// config.toml: where it lives, how it is read (older spellings included), normalised
// and written back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/config/config.h"
#include "core/error.h"
#include "core/fsio/files.h"

namespace vantrel::config {

// The configuration directory below a home directory (Windows: the user profile
// directory): home joined with ".config/vantrel".
std::filesystem::path DirIn(const std::filesystem::path& home);

// Reads and normalises config.toml; writes the defaults when the file is missing and
// rewrites it when normalising changed a value. Such a write only logs its failure: the
// values read stay in use.
Result<Config> LoadFrom(const std::filesystem::path& directory, const fsio::FileWriter& write);

// Writes config.toml with write, creating the directory when it is missing.
Error SaveTo(const std::filesystem::path& directory, const Config& cfg, const fsio::FileWriter& write);

// Never fails: content that is not TOML gives the defaults.
Config Decode(std::string_view content);
// Brings every value into its legal set; reports whether anything changed.
bool Finalize(Config& cfg);
// The whole file: comment header, then the keys in their fixed order.
std::string Encode(const Config& cfg);

inline constexpr const char* kConfigFileName = "config.toml";

}  // namespace vantrel::config
