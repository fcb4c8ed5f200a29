// Where the running program may update itself, and (Linux) putting a verified release in its
// place: a self-contained install whose file and folder this user may write.
//
// Linux: the release is the one program file. The verified file, already given mode 0755
// through its handle, is renamed over the program and the directory synced; the running
// process keeps its old file open until it exits, and the program started again afterwards
// is the new one. Windows installs the whole program folder with the release's installer
// instead (update_handover.h).
#pragma once

#include <filesystem>

#include "core/error.h"

namespace vantrel::platform {

// True when this user may update the program at exe. Linux: the file and its folder are
// writable. Windows: files can be made in its folder (the installer replaces them) and in
// the folder above it (the update's work folder goes beside the program's).
bool CanReplaceExecutable(const std::filesystem::path& exe);

// Linux only: puts staged in the place of exe (a rename on one file system). On failure exe
// is as it was and staged is left for the caller to remove.
[[nodiscard]] Error ReplaceExecutable(const std::filesystem::path& exe, const std::filesystem::path& staged);

}  // namespace vantrel::platform
