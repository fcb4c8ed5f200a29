// The file a release is downloaded into before anything may use it. The platform makes it
// (platform/staged_download.h): under a name nobody can guess, created exclusively and private
// to this user, in a folder no other account can write. What is verified is what the file
// holds on disk, read back through the same open handle after it was flushed, so bytes that
// changed between the network and the disk are caught before the file is used.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/error.h"

namespace vantrel::updater {

class StagingFile {
public:
    virtual ~StagingFile() = default;

    virtual const std::filesystem::path& Path() const = 0;
    // Appends bytes at the end of what was written.
    virtual Error Write(std::string_view bytes) = 0;
    // Flushes what was written to the disk.
    virtual Error Sync() = 0;
    // The file's bytes from its start, through the open handle, one piece after the other.
    virtual Error ReadBack(const std::function<void(std::string_view piece)>& piece) = 0;
    // Lets go of the handle, the file kept for its use. executable: it will be started as a
    // program where that is a permission of its own (Linux: mode 0755).
    virtual Error Close(bool executable) = 0;
    // Lets go of the handle and deletes the file; nothing there any more is not an error.
    virtual void Discard() = 0;
};

}  // namespace vantrel::updater
