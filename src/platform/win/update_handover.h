// The Windows update's hand-over between three processes: the running program, which starts
// a supervising copy of itself and quits; the supervisor (supervised_install.h), which runs
// the release's installer and starts the new program; and the new program, which confirms
// its start once its ready sequence is done.
//
// The supervisor waits on an inherited handle of the program that handed over (no process
// id that could be reused), holds the verified installer open shared for reading only while
// it runs it (`/S` silent, `/D=` the program's folder), and waits for the new program on a
// named manual-reset event ("Local\" + the application identifier + ".started") together with
// the new process itself, so a program that dies is seen at once. For as long as it runs it
// owns a named mutex ("Local\" + identifier + ".update"), by which the program at its next
// start knows when the update's work folder is free to be removed. When the previous program
// is put back, so is its Apps & features entry, which the installer rewrote.
// Windows only.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/updater/supervised_install.h"
#include "platform/single_instance.h"

namespace vantrel::platform {

// Starts copyExe with kSupervisorSwitch and the plan's arguments, in the plan's work folder.
// The plan's handover is set to an inheritable handle of this process, which only the new
// process inherits. The caller quits once this succeeded.
[[nodiscard]] Error StartUpdateSupervisor(const std::filesystem::path& copyExe, updater::InstallPlan plan);

// In the supervisor: the arguments after kSupervisorSwitch (UTF-8), read from the process's
// own command line; nothing when it was not started with that switch.
std::optional<std::vector<std::string>> SupervisorArgumentsGiven();

// The supervisor's side of the system, for SuperviseInstall: it owns the ".update" mutex
// for as long as it lives. entryName: the program's key under the current user's
// ...\CurrentVersion\Uninstall (its Apps & features entry, as the installer names it), kept
// before the installer runs and put back with the previous program.
std::unique_ptr<updater::InstallSystem> OpenInstallSystem(std::uint64_t handover,
                                                          std::string_view appId = kAppId,
                                                          std::string_view entryName = "Vantrel");

// Starts a program and lets it run (the previous program after a failed update).
[[nodiscard]] Error StartProgram(const std::filesystem::path& exe);

// Shows a message in a native box and waits until it is closed (the supervisor has no
// toolkit); error: an error box, else a warning.
void ShowUpdateMessage(std::string_view caption, std::string_view text, bool error);

// The new program's confirmation, at the end of its ready sequence: sets the event the
// supervisor waits on; nothing when no supervisor waits.
void ConfirmStarted(std::string_view appId = kAppId);

// Waits until no supervisor runs, at most limit, in slices that notice stop. True when none
// runs (any more).
bool AwaitNoSupervisor(std::stop_token stop, std::chrono::milliseconds limit,
                       std::string_view appId = kAppId);

}  // namespace vantrel::platform
