// The program's small files on disk: directories created as needed, and a file replaced so
// that a crash or power cut leaves the old content or the new, never a torn file.
//
// Linux: a temporary file made with mkstemp beside the target (0644, or 0600 for a file only
// its owner may read), written, fsync'ed,
// renamed over the target, then (Keep::Durable) the directory fsync'ed so the new name
// survives too. Windows: a temporary file beside the target, written, FlushFileBuffers,
// then MoveFileExW with MOVEFILE_REPLACE_EXISTING (and MOVEFILE_WRITE_THROUGH when Durable).
#pragma once

#include <filesystem>
#include <string_view>

#include "core/error.h"

namespace vantrel::platform {

// Creates the directory and its missing parents (new ones 0755 on Linux, whatever the umask).
[[nodiscard]] Error CreateDirs(const std::filesystem::path& dir);

// How long a replace waits for the disk. Either way a crash or power cut leaves the old
// content or the new, never a torn file. Durable returns once the new name is on the disk
// too; Routine leaves the name to the file system's own commit, a few seconds later, so a
// power cut in between brings back the previous version. Routine is for a save repeated
// every few seconds whose latest copy is worth less than the disk flushes (on Linux three
// or four more wake-ups) a directory sync costs each time.
enum class Keep { Durable, Routine };

// Who may read the file. Linux: Anyone gives 0644, OwnerOnly 0600, whatever the umask.
// Windows: the profile directory's access list, which the new file inherits, decides.
enum class Readers { Anyone, OwnerOnly };

// Replaces the file with content; on any failure the old file, if any, is left as it was
// and no temporary file remains.
[[nodiscard]] Error WriteFileAtomic(const std::filesystem::path& path, std::string_view content,
                                    Keep keep = Keep::Durable, Readers readers = Readers::Anyone);

// CreateDirs for the file's directory, then WriteFileAtomic.
[[nodiscard]] inline Error SaveFileKeeping(const std::filesystem::path& path, std::string_view content,
                                           Keep keep, Readers readers = Readers::Anyone) {
    if (path.has_parent_path()) {
        if (Error e = CreateDirs(path.parent_path())) return e;
    }
    return WriteFileAtomic(path, content, keep, readers);
}

// The writers the configuration and the tracker are given (fsio::FileWriter): every save,
// and the tracker's routine alive save every 30 seconds.
[[nodiscard]] inline Error SaveFile(const std::filesystem::path& path, std::string_view content) {
    return SaveFileKeeping(path, content, Keep::Durable);
}
[[nodiscard]] inline Error SaveRoutineFile(const std::filesystem::path& path, std::string_view content) {
    return SaveFileKeeping(path, content, Keep::Routine);
}
// A save of a file that is nobody's business but its owner's.
[[nodiscard]] inline Error SavePrivateFile(const std::filesystem::path& path, std::string_view content) {
    return SaveFileKeeping(path, content, Keep::Durable, Readers::OwnerOnly);
}

}  // namespace vantrel::platform
