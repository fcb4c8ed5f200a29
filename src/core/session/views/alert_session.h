// What the break alerter may read: the configuration.
#pragma once

#include "core/config/config.h"

namespace vantrel::session {

class AlertSession {
public:
    virtual ~AlertSession() = default;
    virtual config::Config Config() const = 0;
};

}  // namespace vantrel::session
