// Replacing the running program with a verified update: a self-contained install whose file
// and folder this user may write. The replacement lands under the program's own name, and
// the program started again afterwards is the new one.
//
// Linux: the verified file is made executable (0755) and renamed over the program; the
// running process keeps its old file open until it exits. Windows: a running .exe cannot be
// overwritten but can be renamed, so the program is moved aside (<name>.old), the verified
// file moved into its place (MOVEFILE_WRITE_THROUGH), and the program moved back if that
// fails; the next start removes the old file.
#pragma once

#include <filesystem>

#include "core/error.h"

namespace vantrel::platform {

// True when this user may replace exe: the file and its folder are writable.
bool CanReplaceExecutable(const std::filesystem::path& exe);

// Where a download is written before it replaces exe: beside it (the same volume, so the
// final move is a rename), under a hidden name of its own.
std::filesystem::path StagedUpdatePath(const std::filesystem::path& exe);

// Puts staged in the place of exe. On failure exe is as it was and staged is left for the
// caller to remove.
[[nodiscard]] Error ReplaceExecutable(const std::filesystem::path& exe, const std::filesystem::path& staged);

// Removes what an earlier replacement left beside exe (Windows: the old program); nothing
// there is not an error.
[[nodiscard]] Error RemoveReplacedExecutable(const std::filesystem::path& exe);

}  // namespace vantrel::platform
