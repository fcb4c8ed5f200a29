// The program's folder and files are the user's alone: they tell when the user worked,
// locked the screen and slept.
//
// Linux: the folder 0700 and the files 0600. CreateDirs and WriteFileAtomic make theirs so;
// what an earlier version left open to others is tightened here, but only where it belongs
// to the user the program runs as: another account's folder or file is never changed.
// Windows: nothing to tighten. A folder under the user profile inherits the profile's
// access list, which admits the user (besides the system and the administrators) alone.
#pragma once

#include <filesystem>

#include "core/error.h"

namespace vantrel::platform {

// Takes group and other access away from the directory when it is the user's and has any.
// A missing directory is fine: it is made private when first needed. The error says what
// could not be tightened, another account's directory included.
[[nodiscard]] Error TightenDir(const std::filesystem::path& dir);

// Creates the file empty when it is missing, readable and writable by the user alone, so
// that the files a library makes beside it with its mode (SQLite's journal) are private
// too; an existing file of the user's loses group and other access. Another account's
// file is left as it is. An error when the file cannot be made or is not a regular file.
[[nodiscard]] Error CreatePrivateFile(const std::filesystem::path& file);

}  // namespace vantrel::platform
