#include "core/inactivity/watcher.h"

namespace vantrel::inactivity {

Watcher::Watcher(Debouncer d, const Clock& c) : debouncer(std::move(d)), clock(c) {}

void Watcher::Post(PowerEvent event, Instant at) {
    {
        std::lock_guard lock(mu);
        queue.push_back({event, at});
        away = AwayAfter(event);
        ++unsettled;
    }
    posted.notify_all();
}

bool Watcher::Away() const {
    std::lock_guard lock(mu);
    return away;
}

bool Watcher::AwayOrSettling() const {
    std::lock_guard lock(mu);
    return away || unsettled > 0;
}

std::optional<Duration> Watcher::Step(Instant now) {
    std::vector<Posted> batch;
    {
        std::lock_guard lock(mu);
        batch.swap(queue);
    }
    // The callbacks cross to the main thread and wait there: no lock is held around them,
    // so an event delivered meanwhile can still be posted.
    if (!polled) {
        polled = true;
        debouncer.Tick(false, batch.empty() ? now : batch.front().at);
    }
    for (const Posted& p : batch) {
        // The user was away right up to the instant they came back: an absence told only
        // afterwards (a wake-up) is measured to its end, as a poll just before would have.
        if (fedAway && !AwayAfter(p.event)) debouncer.Tick(true, p.at);
        fedAway = AwayAfter(p.event);
        debouncer.Tick(fedAway, p.at);
    }
    if (batch.empty()) debouncer.Tick(fedAway, now);
    if (!batch.empty()) {
        std::lock_guard lock(mu);
        unsettled -= static_cast<int>(batch.size());
    }
    if (debouncer.Counting()) return kAwayPoll;
    return std::nullopt;
}

void Watcher::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        std::optional<Duration> next = Step(clock.Now());
        std::unique_lock lock(mu);
        auto hasEvents = [this] { return !queue.empty(); };
        if (next)
            posted.wait_for(lock, stop, *next, hasEvents);
        else
            posted.wait(lock, stop, hasEvents);
    }
}

}  // namespace vantrel::inactivity
