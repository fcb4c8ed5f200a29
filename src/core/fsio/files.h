// Reading and crash-safe replacing of the program's small files. A write goes to a
// temporary file in the same directory, is flushed to disk and then renamed over the
// target, so a crash or power cut leaves the old file or the new one, never a torn one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"

namespace vantrel::fsio {

struct ReadResult {
    std::string content;
    bool notFound = false;  // the file does not exist; error is set too
    Error error;
};

ReadResult ReadFile(const std::filesystem::path& path);

// Creates the directory and its missing parents (0755 on POSIX).
Error CreateDirs(const std::filesystem::path& dir);

// Replaces the file with content (0644 on POSIX).
Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

// UTF-8 text of a path, for messages.
std::string PathText(const std::filesystem::path& path);

}  // namespace vantrel::fsio
