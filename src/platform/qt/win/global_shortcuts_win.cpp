#include "platform/qt/global_shortcuts.h"
#include "platform/win/global_hotkeys.h"

namespace vantrel::platform {

std::unique_ptr<hotkey::ShortcutService> NewShortcutService() {
    return std::make_unique<GlobalHotkeys>();
}

}  // namespace vantrel::platform
