// When the next step must run. Between two steps the program sleeps, instead of waking each
// second to find that no pixel, no file and no reminder changed. Steps keep to a grid of
// whole seconds, so the program steps at some of the instants a one-second ticker would
// have stepped at: at every one where anything seen or kept changes, and at no other but
// for a sleep's longest length.
#pragma once

#include <functional>

#include "core/session/session.h"
#include "core/time/clock.h"

namespace vantrel::session {

inline constexpr Duration kStepGrid = 1s;
// No sleep is longer than the alive save's interval: the save is never late, and a clock
// change the system did not announce is noticed within it as well.
inline constexpr int kLongestSleepTicks = static_cast<int>(timer::kAliveSaveEvery / kStepGrid);
static_assert(timer::kAliveSaveEvery % kStepGrid == Duration::zero(), "the alive save falls on the grid");

// What is on screen, which the session does not know.
struct StepView {
    // Something shown follows every second: the settings window's elapsed time, the prompt,
    // the strip's numbers under the pointer, a tooltip the tray cannot ask for when shown.
    bool EverySecond = false;
    // Whether the tray ring drawn at t differs from the one shown; empty when none is.
    std::function<bool(Instant t)> RingDiffers;
};

// After a step (or a change) at `now`, with `s` the session's snapshot and `first` the next
// tick of the grid: how many ticks after `first` the next step is due, 0 to
// kLongestSleepTicks - 1. A step is due at the first tick where the ring would change, a
// reminder falls due, a pause of the reminders ends, a Focus target is reached, the alive save is due or the
// date turns; at `first` itself while a reminder waits to be handed on, the ring blinks past the target or
// something shown follows every second.
int TicksUntilNextStep(Session& sess, const timer::Snapshot& s, const Clock& clock, Instant now,
                       Instant first, const StepView& view);

}  // namespace vantrel::session
