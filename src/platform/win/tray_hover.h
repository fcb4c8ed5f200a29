// Hears the pointer coming over the program's own tray icon, before the shell shows the
// icon's tooltip, so that the tooltip can be made then instead of kept current every second.
//
// Windows: the toolkit's tray icon is driven by a hidden window of its own, which the shell
// tells of the pointer over the icon (the icon's callback message, WM_MOUSEMOVE, or
// NIN_POPUPOPEN with NOTIFYICON_VERSION_4). That window is subclassed; its messages still
// reach the toolkit as before. It is found among the main thread's windows by its class
// name, which holds "TrayIconMessageWindowClass".
// Windows only: on Linux an X11 (XEmbed) tray asks the toolkit before it shows a tooltip,
// which the tray code hears itself, and other trays read the tooltip whenever they like.
#pragma once

#include <functional>
#include <memory>

#include "core/error.h"

namespace vantrel::platform {

// Listening lasts as long as this object. Make and destroy it on the main thread, after the
// tray icon is shown.
class TrayHover {
public:
    virtual ~TrayHover() = default;
};

// onHover runs on the main thread, inside the message that told it, each time the pointer
// moves over the icon. An error when there is no such window to listen to.
[[nodiscard]] Result<std::unique_ptr<TrayHover>> ListenForTrayHover(std::function<void()> onHover);

}  // namespace vantrel::platform
