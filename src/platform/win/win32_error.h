// The system's own words for a Win32 error code, in UTF-8.
#pragma once

#include <string>

namespace vantrel::platform {

// "Access is denied" for 5; "error N" when the system has no text for the code.
std::string Win32ErrorText(unsigned long code);

}  // namespace vantrel::platform
