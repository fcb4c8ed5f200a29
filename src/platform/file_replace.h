// The program's small files on disk: directories created as needed, and a file replaced so
// that a crash or power cut leaves the old content or the new, never a torn file.
//
// Linux: a temporary file made with mkstemp beside the target (0644), written, fsync'ed,
// renamed over the target, then the directory fsync'ed so the new name survives too.
// Windows: a temporary file beside the target, written, FlushFileBuffers, then
// MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/error.h"

namespace vantrel::platform {

// Creates the directory and its missing parents (new ones 0755 on Linux, whatever the umask).
[[nodiscard]] Error CreateDirs(const std::filesystem::path& dir);

// Replaces the file with content; on any failure the old file, if any, is left as it was
// and no temporary file remains.
[[nodiscard]] Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content);

// CreateDirs for the file's directory, then WriteFileAtomic: the writer the configuration
// and the tracker are given (an fsio::FileWriter).
[[nodiscard]] inline Error SaveFile(const std::filesystem::path& path, std::string_view content) {
    if (path.has_parent_path()) {
        if (Error e = CreateDirs(path.parent_path())) return e;
    }
    return WriteFileAtomic(path, content);
}

}  // namespace vantrel::platform
