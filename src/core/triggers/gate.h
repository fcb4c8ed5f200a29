// The one gate every trigger passes: nothing while the user is away (screen locked, system
// asleep), and at most one action a second.
#pragma once

#include <mutex>
#include <optional>

#include "core/time/instant.h"

namespace vantrel::triggers {

class Gate {
public:
    void SetAway(bool away);
    bool Away() const;
    // now is monotonic time: a wall clock set back must not hold the gate shut until it
    // catches up. A refused trigger does not move the debounce.
    bool Allow(Duration now);

private:
    mutable std::mutex mu;
    bool away = false;
    std::optional<Duration> lastFire;
};

}  // namespace vantrel::triggers
