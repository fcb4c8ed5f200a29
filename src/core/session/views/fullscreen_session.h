// What the full-screen break prompt may read and change.
#pragma once

#include "core/config/config.h"
#include "core/timer/snapshot.h"

namespace vantrel::session {

class FullscreenSession {
public:
    virtual ~FullscreenSession() = default;
    virtual config::Config Config() const = 0;
    virtual timer::Snapshot Snapshot() const = 0;
    // Refreshes what Snapshot returns from the tracker, for a view about to re-read it.
    virtual void SyncSnapshot() = 0;
    virtual timer::Mode ToggleManual() = 0;
};

}  // namespace vantrel::session
