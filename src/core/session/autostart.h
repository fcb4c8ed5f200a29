// Open at login, as the session needs it: a query and a request to register or
// unregister. The platform layer provides the real one for each system.
#pragma once

#include "core/error.h"

namespace vantrel::session {

class AutoStart {
public:
    virtual ~AutoStart() = default;
    // Whether the program is registered now; a registration removed outside the program reads false.
    virtual bool Enabled() = 0;
    virtual Error Install() = 0;
    // Removing a registration that is not there is no error.
    virtual Error Uninstall() = 0;
};

}  // namespace vantrel::session
