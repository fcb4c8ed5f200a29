// The pixel size of the tray icon, from the system's small-icon metric. Read on every
// refresh, so a change of display scaling shows at the next one.
#pragma once

#include <optional>

namespace vantrel::platform {

// The size to draw the tray icon at, already passed through icon::ClampTrayIconSize.
// Windows: GetSystemMetrics(SM_CXSMICON); the argument is not used there, the system
// metric decides. Linux: trayHostIconSize, the icon size the X11 tray host asked for when
// the caller knows it, else 22.
int trayIconPixelSize(std::optional<int> trayHostIconSize = std::nullopt);

}  // namespace vantrel::platform
