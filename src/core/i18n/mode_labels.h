// The texts that follow a segment's mode, in the current locale: its name and the action that
// switches away from it. One rule for the tray, the settings window and the Edge Pulse strip.
#pragma once

#include <string>

#include "core/timer/snapshot.h"

namespace vantrel::i18n {

// "Break" in a Break; "Focus" in any other mode, including one read from a newer file.
std::string ModeName(timer::Mode mode);

// The switch's label: end the Break in a Break; start one in any other mode.
std::string ToggleLabel(timer::Mode mode);

}  // namespace vantrel::i18n
