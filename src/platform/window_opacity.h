// Whether the desktop blends a top-level window with an opacity of its own (the toolkit's
// window opacity), so that a window can fade without painting itself again. Asked again
// whenever it matters: on X11 a compositing manager may start or stop at any time.
#pragma once

namespace vantrel::platform {

// Windows: always; a window given an opacity becomes a layered window, which the system
// composes with that opacity.
// Linux: on X11 while a compositing manager runs (the screen's _NET_WM_CM_Sn selection has
// an owner), asked on a connection of this function's own, opened at the first call; the
// window's opacity (_NET_WM_WINDOW_OPACITY) is then applied by it. Without one, or without
// an X display, no: the property would be set and nothing would blend it.
bool DesktopBlendsWindowOpacity();

}  // namespace vantrel::platform
