// The toolkit's own widget for a tray icon docked in an XEmbed tray host (X11 trays that do
// not speak StatusNotifierItem). The host sizes it and it forwards tooltip requests, so its
// size and its tooltip are known in the program without asking the X server. Main thread.
#pragma once

class QWidget;

namespace vantrel::tray {

// Null for other trays (StatusNotifierItem, Windows) and before the icon is shown.
QWidget* XEmbedIconWidget();

}  // namespace vantrel::tray
