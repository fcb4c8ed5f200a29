// The Windows program's supervising mode (core/updater/supervised_install.h): started by an
// update with kSupervisorSwitch as its first argument, it installs the release and makes no
// tray, no window of the toolkit and takes no single-instance lock.
#pragma once

#include <optional>

namespace vantrel::app {

// The exit code when this process was started as the supervisor (after it did its work);
// nothing otherwise, and the program starts as usual.
std::optional<int> SuperviseUpdateIfAsked();

}  // namespace vantrel::app
