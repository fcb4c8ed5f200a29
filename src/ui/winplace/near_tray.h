// Puts a panel next to the tray icon (see core/winplace/near_tray.h for the rule).
#pragma once

class QSystemTrayIcon;
class QWidget;

namespace vantrel::winplace {

// Moves window next to the tray icon, inside the work area of the screen nearest the icon.
// When the tray cannot tell where its icon is (no tray, or an empty geometry, as many
// Linux trays report), centres the window in the work area of the screen under the
// pointer instead. No window: nothing. Call on the UI thread.
void NearTray(QSystemTrayIcon* tray, QWidget* window);

}  // namespace vantrel::winplace
