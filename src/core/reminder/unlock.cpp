#include "core/reminder/unlock.h"

#include "core/config/options.h"
#include "core/session/views/fullscreen_session.h"

namespace vantrel::reminder {

Duration unlockDuration(const config::Config& cfg) {
    return config::NormalizeFullscreenUnlock(cfg.FullscreenUnlock);
}

Duration unlockDuration(const session::FullscreenSession* session) {
    if (session == nullptr) return 200ms;
    return unlockDuration(session->Config());
}

UnlockFrame unlockProgress(std::uint64_t gen, Duration delay, Duration frameTime, UnlockState& state) {
    if (gen == 0 || delay <= Duration::zero()) return {};
    if (state.Gen != gen) state = {gen, frameTime};
    // A frame clock read before the animation's start counts as its start, never as a
    // negative fill.
    const Duration elapsed = NonNegative(frameTime - state.Start);
    if (elapsed >= delay) return {};
    return {static_cast<double>(elapsed.count()) / static_cast<double>(delay.count()), true};
}

bool unlockPassed(Instant now, Instant unlockStart, Duration delay) {
    return now - unlockStart >= delay;
}

}  // namespace vantrel::reminder
