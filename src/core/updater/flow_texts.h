// The texts of the update's own windows (release notes, download, restart). They belong to
// the updater, not to the application's catalog, and follow the application's locale.
#pragma once

#include <string>
#include <string_view>

#include "core/i18n/message_format.h"

namespace vantrel::updater {

enum class FlowText {
    NotesTitle,      // "Update to %s"
    NotesHeading,    // "%[1]s %[2]s is ready to install. You have %[3]s."
    NotesInstall,    // "Download and Install"
    Later,           // "Later"
    ProgressTitle,   // "Downloading Update"
    ProgressLabel,   // "Downloading %s…"
    Cancel,          // "Cancel"
    Failed,          // "The update was not installed: %s"
    NothingNewer,    // "No newer version is offered now."
    RestartTitle,    // "Update Installed"
    RestartMessage,  // "%[1]s %[2]s is installed. Restart now to use it?"
    RestartNow,      // "Restart Now"
    // Windows: the release is installed once the program has quit.
    ReadyTitle,         // "Ready to Install"
    ReadyMessage,       // "%[1]s %[2]s is downloaded and verified. ..."
    InstallNow,         // "Install and Restart"
    NotInstalledTitle,  // "Update Not Installed"
    NotInstalled,       // "%[1]s %[2]s was not installed: %[3]s. You still have %[4]s."
    RestoreFailed,      // "... The previous version could not be put back (%[4]s); a copy of it is in %[5]s."
    StartFailed,        // "%[1]s could not be started: %[2]s"
};

// The text in the current locale.
std::string_view FlowMessage(FlowText id);

template <typename... Args>
std::string FlowMessagef(FlowText id, Args&&... args) {
    const std::array<i18n::Arg, sizeof...(Args)> list{i18n::Arg(std::forward<Args>(args))...};
    return i18n::Format(FlowMessage(id), list);
}

}  // namespace vantrel::updater
