// A hidden top-level window of a class of our own: what hears the messages Windows
// broadcasts to top-level windows only (power, session and time changes), which a
// message-only window never gets. Its messages are dispatched by the message loop of the
// thread that made it.
#pragma once

#include <windows.h>

namespace vantrel::platform {

// Registers the class with that window procedure; a class already registered (by an earlier
// listener) is reused. ERROR_SUCCESS or the system's error.
DWORD RegisterHiddenWindowClass(const wchar_t* className, WNDPROC procedure);

// A never-shown top-level tool window of the class, or null (GetLastError says why). owner
// is what HiddenWindowOwner gives the window procedure back.
HWND CreateHiddenWindow(const wchar_t* className, void* owner);

// For the window procedure: the owner given at creation (kept from WM_NCCREATE on), or null
// once ForgetHiddenWindowOwner was called.
void* HiddenWindowOwner(HWND window, UINT message, LPARAM lParam);
void ForgetHiddenWindowOwner(HWND window);

}  // namespace vantrel::platform
