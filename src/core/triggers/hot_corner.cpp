#include "core/triggers/hot_corner.h"

#include "core/triggers/corner_zone.h"

namespace vantrel::triggers {

namespace {
// "More than 299,999,999 ns": at least 0.3 s after the first sample in the corner.
constexpr Duration kDwell = 299'999'999ns;
}  // namespace

void HotCorner::Set(config::Corner c, config::Action a, config::CornerModifier m) {
    {
        std::lock_guard lock(mu);
        action = a;
        if (c == corner && m == modifier) return;
        corner = c;
        modifier = m;
        enteredAt.reset();
        armed = true;
    }
    enabledChanged.notify_all();
}

bool HotCorner::Enabled() const {
    std::lock_guard lock(mu);
    return corner != config::Corner::Off;
}

bool HotCorner::NeedsModifiers() const {
    std::lock_guard lock(mu);
    return modifier != config::CornerModifier::Off;
}

HotCorner::Step HotCorner::Tick(Point p, std::span<const Rect> displays, ModKeys mods, Duration now) {
    std::lock_guard lock(mu);
    if (corner == config::Corner::Off || !InAnyDisplayCorner(p, displays, corner)) {
        // Leaving the corner is the only way to re-arm.
        enteredAt.reset();
        armed = true;
        return {};
    }
    if (!ModifierSatisfied(modifier, mods)) {
        enteredAt.reset();
        return {};
    }
    if (!armed) return {};
    if (!enteredAt) {
        enteredAt = now;
        return {};
    }
    if (now - *enteredAt > kDwell) {
        armed = false;
        enteredAt.reset();
        return {action, true};
    }
    return {};
}

void HotCorner::Run(std::stop_token stop, const Clock& clock, const SampleFn& sample, const FireFn& fire,
                    const PaceFn& pace) {
    while (!stop.stop_requested()) {
        {
            std::unique_lock lock(mu);
            if (!enabledChanged.wait(lock, stop, [this] { return corner != config::Corner::Off; })) return;
        }
        if (!pace(stop)) return;
        if (!Enabled()) continue;
        std::optional<CursorSample> s = sample();
        if (!s) continue;
        Step step = Tick(s->Point, s->Displays, s->Mods, clock.Monotonic());
        if (step.Fired) fire(step.Action);
    }
}

HotCorner::PaceFn PaceEvery(Duration period) {
    return [period](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        cv.wait_for(lock, stop, period, [] { return false; });
        return !stop.stop_requested();
    };
}

}  // namespace vantrel::triggers
