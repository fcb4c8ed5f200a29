// The system's open-at-login registration for this program. Windows: a value under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Run. Linux: an XDG autostart entry.
#pragma once

#include <filesystem>
#include <memory>

#include "core/session/autostart.h"

namespace vantrel::platform {

// Registers the running executable.
std::unique_ptr<session::AutoStart> NewAutoStart();

// The absolute path of the running executable; empty when the system cannot tell.
std::filesystem::path ExecutablePath();

}  // namespace vantrel::platform
