// The hot corner: the pointer held about 0.3 s in a chosen screen corner (optionally with
// a modifier key) fires an action once, and again only after the pointer has left.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>

#include "core/config/choices.h"
#include "core/time/clock.h"
#include "core/triggers/geometry.h"

namespace vantrel::triggers {

inline constexpr Duration kHotCornerPoll = 330ms;

class HotCorner {
public:
    struct Step {
        config::Action Action = config::Action::Toggle;
        bool Fired = false;
    };
    // A sample of the pointer, the displays and the modifiers; nullopt when none can be
    // taken (the program is ending).
    using SampleFn = std::function<std::optional<CursorSample>()>;
    using FireFn = std::function<void(config::Action)>;
    // Waits one polling period; false once stop is requested.
    using PaceFn = std::function<bool(std::stop_token)>;

    // The same corner and modifier keep a dwell in progress and only replace the action;
    // anything else starts afresh, armed.
    void Set(config::Corner corner, config::Action action, config::CornerModifier modifier);
    bool Enabled() const;
    // Whether a sample needs the modifier keys: only when one is required.
    bool NeedsModifiers() const;
    // now is monotonic time.
    Step Tick(Point p, std::span<const Rect> displays, ModKeys mods, Duration now);
    // The polling loop, until stop. While the corner is off it waits for Set without
    // waking at all; while on, it samples once per pace.
    void Run(std::stop_token stop, const Clock& clock, const SampleFn& sample, const FireFn& fire,
             const PaceFn& pace);

private:
    mutable std::mutex mu;
    std::condition_variable_any enabledChanged;
    config::Corner corner = config::Corner::Off;
    config::Action action = config::Action::Toggle;
    config::CornerModifier modifier = config::CornerModifier::Off;
    std::optional<Duration> enteredAt;
    bool armed = true;
};

// Sleeps `period` on the calling thread, waking early when stop is requested.
HotCorner::PaceFn PaceEvery(Duration period);

}  // namespace vantrel::triggers
