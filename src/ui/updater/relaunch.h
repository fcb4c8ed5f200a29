// Starting the updated program once this one has let go of the single-instance lock (Linux:
// the program file was replaced in place). The user chose to restart: when the new program
// cannot be started, that is shown, not only logged, or the program would simply vanish.
#pragma once

#include <filesystem>

#include "core/error.h"

namespace vantrel::updater {

// Starts program detached, in its own folder. On failure logs it, shows an error box and
// waits until the user has closed it, then returns the error.
Error RelaunchAfterUpdate(const std::filesystem::path& program);

}  // namespace vantrel::updater
