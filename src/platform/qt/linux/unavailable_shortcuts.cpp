#include "platform/qt/linux/unavailable_shortcuts.h"

#include "core/hotkey/parse_accelerator.h"

namespace vantrel::platform {

Error UnavailableShortcuts::Register(const std::string& accelerator, std::function<void()> /*onPress*/) {
    return Error("shortcut " + hotkey::QuoteAccelerator(accelerator) + ": global shortcuts are unavailable " +
                 why);
}

}  // namespace vantrel::platform
