// Frameless panels should look exactly as they paint themselves. Windows 11's window manager
// rounds the corners of every top-level window and may draw a coloured border around it;
// the Edge Pulse strip, which hugs the screen edge, asks for neither.
#pragma once

#include <cstdint>

#include "core/error.h"

namespace vantrel::platform {

// Asks the window manager not to round the corners of, nor draw a border around, the window
// with this native handle (an HWND on Windows). An error tells that a request was refused,
// as it is on systems that know neither attribute (Windows 10); the window then simply
// keeps the system's look. On X11 nothing is drawn around a frameless window: no request is
// needed and none fails.
Error ClearPanelChrome(std::uintptr_t nativeHandle);

}  // namespace vantrel::platform
