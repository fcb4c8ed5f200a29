#include "platform/window_chrome.h"

namespace vantrel::platform {

// X11 window managers leave the undecorated window's shape to the window itself.
Error ClearPanelChrome(std::uintptr_t /*nativeHandle*/) {
    return Error();
}

}  // namespace vantrel::platform
