// Reading the program's small files, and the shape of the writer that saves them. Core
// never writes a file itself: the platform layer supplies the crash-safe writer (a
// temporary file in the same directory, flushed to disk, then renamed over the target, so
// a crash or power cut leaves the old file or the new one, never a torn one).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/error.h"

namespace vantrel::fsio {

// Creates the file's missing directories, then replaces the file with content.
using FileWriter = std::function<Error(const std::filesystem::path& file, std::string_view content)>;

// The whole file; ErrorCode::NotFound when it does not exist.
Result<std::string> ReadFile(const std::filesystem::path& path);

// UTF-8 text of a path, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace vantrel::fsio
