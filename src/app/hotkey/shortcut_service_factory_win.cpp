#include "app/hotkey/shortcut_service_factory.h"
#include "app/hotkey/win32_shortcuts.h"

namespace vantrel::app {

std::unique_ptr<triggers::ShortcutService> NewShortcutService() {
    return std::make_unique<Win32Shortcuts>();
}

}  // namespace vantrel::app
