// The global-shortcut service of the desktop the program runs on.
#pragma once

#include <memory>

#include "core/hotkey/shortcut_service.h"

namespace vantrel::platform {

// Windows: RegisterHotKey. Linux: X11 key grabs on Qt's X connection when Qt runs on X11
// ("xcb"); on any other Qt platform (Wayland, offscreen) a service whose Register fails
// with "unavailable". Call on the main thread once the QGuiApplication exists, and destroy
// the service before it.
std::unique_ptr<hotkey::ShortcutService> NewShortcutService();

}  // namespace vantrel::platform
