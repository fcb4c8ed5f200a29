// What the break alerter may read and change: the configuration, and the time of the last
// automatic reminder (kept in memory only, zero at every start).
#pragma once

#include "core/config/config.h"
#include "core/time/instant.h"

namespace vantrel::session {

class AlertSession {
public:
    virtual ~AlertSession() = default;
    virtual config::Config Config() const = 0;
    virtual Instant LastAutoBreakAlert() const = 0;
    virtual void SetLastAutoBreakAlert(Instant t) = 0;
};

}  // namespace vantrel::session
