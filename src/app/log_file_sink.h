// Keeps the diagnostics in a file as well: a Windows GUI program has no standard error
// stream, so its lines would otherwise reach nobody.
#pragma once

#include <filesystem>

namespace vantrel::app {

inline constexpr const char* kLogFileName = "vantrel.log";

// From now on every log line also goes, with its local time, to vantrel.log in dir
// (created if missing), which is kept to 256 KiB plus one older vantrel.log.1.
void KeepLogIn(const std::filesystem::path& dir);

}  // namespace vantrel::app
