#include "platform/qt/global_shortcuts.h"
#include "platform/qt/win/win32_shortcuts.h"

namespace vantrel::platform {

std::unique_ptr<hotkey::ShortcutService> NewShortcutService() {
    return std::make_unique<Win32Shortcuts>();
}

}  // namespace vantrel::platform
