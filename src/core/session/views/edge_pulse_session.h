// What the Edge Pulse strip may read and change.
#pragma once

#include <cstdint>

#include "core/config/config.h"
#include "core/timer/snapshot.h"

namespace vantrel::session {

class EdgePulseSession {
public:
    virtual ~EdgePulseSession() = default;
    virtual config::Config Config() const = 0;
    virtual void SetEdgePulse(bool on) = 0;
    // Saves the side and the distance below the work area's top after a drag or a snap.
    virtual void SetEdgePulsePlacement(config::EdgeSide side, std::int64_t offsetY) = 0;
    virtual timer::Snapshot Snapshot() const = 0;
    // Refreshes what Snapshot returns from the tracker, for a view about to re-read it.
    virtual void SyncSnapshot() = 0;
    virtual timer::Mode ToggleManual() = 0;
};

}  // namespace vantrel::session
