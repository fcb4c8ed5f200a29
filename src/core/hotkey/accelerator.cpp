#include "core/hotkey/accelerator.h"

#include <initializer_list>
#include <utility>

namespace vantrel::hotkey {

std::string formatRecordedAccelerator(Modifiers mods, Key key) {
    const std::string name = acceleratorKeyName(key);
    if (name.empty() || (mods & (ModCtrl | ModWin | ModAlt)) == 0) return {};
    std::string text;
    for (auto [mod, part] : {std::pair{ModCtrl, "CmdOrCtrl+"}, std::pair{ModWin, "Super+"},
                             std::pair{ModAlt, "Alt+"}, std::pair{ModShift, "Shift+"}}) {
        if (mods & mod) text += part;
    }
    return text + name;
}

}  // namespace vantrel::hotkey
