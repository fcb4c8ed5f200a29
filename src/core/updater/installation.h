// How a verified release becomes the running program, one way per system.
//
// Linux: the release is the one program file; it is staged beside the program and renamed over
// it, and the restart starts it. Windows: the release is the installer of the whole program
// folder (the Qt DLLs and plugins with it); it is staged in the update's work folder with a
// copy of the program folder beside it, and run once the program has quit, by that copy in a
// supervising mode (supervised_install.h), which puts the copy back when the new program does
// not start.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>

#include "core/error.h"
#include "core/updater/manifest.h"
#include "core/updater/staging_file.h"
#include "core/updater/supervised_install.h"

namespace vantrel::updater {

class Installation {
public:
    virtual ~Installation() = default;

    // A new file for the download, in a folder no other account can write.
    virtual Result<std::unique_ptr<StagingFile>> Stage() = 0;
    // Once the staged file proved to be the signed release (on the download's task). Linux:
    // the program is replaced. Windows: the program folder is copied aside for the way back.
    // On failure nothing of the update is left.
    virtual Error Prepare(std::unique_ptr<StagingFile> staged, const Manifest& release) = 0;
    // True when the release is installed only after the program has quit (Windows); false
    // when Prepare installed it already (Linux).
    virtual bool InstallsAfterQuit() const = 0;
    // The user chose to restart: Windows starts the supervising copy, which waits for this
    // program to exit; Linux has nothing more to do. The program quits once this succeeds.
    virtual Error HandOver() = 0;
    // The user chose not to install now: what Prepare made is removed (Windows). Nothing once
    // the release is installed.
    virtual void Discard() = 0;

    // At start: the update that the previous run's supervisor could not install, taken (it is
    // told once).
    virtual std::optional<FailedUpdate> TakeFailedUpdate() = 0;
    // At start: removes what the last update left (the work folder on Windows), once no
    // supervisor uses it any more; gives up when stop is requested.
    virtual Error RemoveLeftovers(std::stop_token stop) = 0;
    // At the end of the ready sequence: a supervisor that started this program (Windows)
    // hears that it started.
    virtual void ConfirmStarted() = 0;
};

using InstallationPtr = std::shared_ptr<Installation>;

}  // namespace vantrel::updater
