#include "platform/window_opacity.h"

namespace vantrel::platform {

// A layered window's alpha (SetLayeredWindowAttributes, or the blend of UpdateLayeredWindow
// that the toolkit uses for a translucent window) is applied by the system itself on every
// Windows version the program runs on, with or without desktop composition.
bool DesktopBlendsWindowOpacity() {
    return true;
}

}  // namespace vantrel::platform
