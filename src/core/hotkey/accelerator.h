// The accelerator text of a recorded combination: the form config.toml stores and the
// global-shortcut service registers ("CmdOrCtrl+Shift+B").
#pragma once

#include <string>

#include "core/hotkey/record_keys.h"

namespace vantrel::hotkey {

// "CmdOrCtrl", "Super", "Alt", "Shift" for the modifiers held, in that order, then the
// key's name, joined with "+". Empty when the key has no name or none of Ctrl, Win and Alt
// is held: such a combination is never recorded.
std::string formatRecordedAccelerator(Modifiers mods, Key key);

}  // namespace vantrel::hotkey
