// Feeds the debouncer from the system's lock and sleep events. Instead of polling twice a
// second all day, it polls only while an absence is counting towards its Break; the
// events themselves are fed at the instants they happened, so a suspend and its resume
// are seen as an absence even when both are delivered after the wake-up.
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

#include "core/inactivity/debouncer.h"
#include "core/inactivity/power_event.h"
#include "core/time/clock.h"

namespace vantrel::inactivity {

inline constexpr Duration kAwayPoll = 500ms;

class Watcher {
public:
    // The debouncer's callbacks run on the thread that calls Step (or Run).
    Watcher(Debouncer debouncer, const Clock& clock);

    // From any thread, as the system tells.
    void Post(PowerEvent event, Instant at);
    // Whether the user is away after the events posted so far.
    bool Away() const;
    // Away, or an event posted is still being acted on: a wake-up whose Break and new Focus
    // are not recorded yet. What the time since the last event was is only known after that.
    bool AwayOrSettling() const;

    // One round: the first reports "not away"; then every posted event in order, at its
    // instant; with none posted, a poll at now. Returns how long until the next poll is
    // needed, or nullopt when only a new event can change anything.
    std::optional<Duration> Step(Instant now);
    // Steps until stop, sleeping between them as Step says (woken by Post).
    void Run(std::stop_token stop);

private:
    struct Posted {
        PowerEvent event;
        Instant at;
    };

    Debouncer debouncer;
    const Clock& clock;
    mutable std::mutex mu;
    std::condition_variable_any posted;
    std::vector<Posted> queue;
    bool away = false;    // after the last posted event
    int unsettled = 0;    // events posted and not yet fully stepped
    bool polled = false;  // owned by the stepping thread
    bool fedAway = false;
};

}  // namespace vantrel::inactivity
