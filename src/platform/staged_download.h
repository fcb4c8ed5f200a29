// The file a download is staged in, made so that no other account, and no name planted in
// advance, can put other bytes in its place.
//
// The folder is refused when another account can write to it. Linux: owned by someone else,
// or writable by group or others without the sticky bit (which keeps others from renaming or
// deleting what is ours). Windows: its access list lets Everyone, Users or Authenticated Users
// add or delete files, change the list or take the folder.
//
// The file gets a name with 96 random bits, is created exclusively (it never opens what is
// there already, a symbolic link included) and is private to this user. Linux:
// O_CREAT|O_EXCL|O_NOFOLLOW, mode 0600; Sync is fsync. Windows: CREATE_NEW, shared with no one
// while it is open; Sync is FlushFileBuffers.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/error.h"
#include "core/updater/staging_file.h"

namespace vantrel::platform {

// No error when only this user (and the system's own accounts) can write to dir; otherwise
// an error that says who else can.
[[nodiscard]] Error CheckFolderPrivate(const std::filesystem::path& dir);

// A new, empty file in dir named prefix + 24 hex digits + suffix, open for writing and
// reading back. Fails when dir is not private (CheckFolderPrivate) or the file cannot be made.
[[nodiscard]] Result<std::unique_ptr<updater::StagingFile>> CreateStagedDownload(
    const std::filesystem::path& dir, std::string_view prefix, std::string_view suffix);

}  // namespace vantrel::platform
