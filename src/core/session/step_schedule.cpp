#include "core/session/step_schedule.h"

#include "core/timer/focus_progress.h"

namespace vantrel::session {

namespace {

bool targetReachedAt(Instant t, const timer::Snapshot& s) {
    return !s.SegmentSince.IsZero() &&
           timer::FocusTargetReached(s.Mode, s.FocusTarget, timer::SegmentElapsed(t, s));
}

}  // namespace

int TicksUntilNextStep(Session& sess, const timer::Snapshot& s, const Clock& clock, Instant now,
                       Instant first, const StepView& view) {
    if (view.EverySecond || sess.PendingTargetAlert()) return 0;
    // From its target on, a Focus segment's ring blinks each second.
    if (targetReachedAt(now, s)) return 0;
    const std::string today = now.DateText();
    // The tooltip and the menu say so when a pause of the reminders ends.
    const reminder::ReminderPause pause = sess.Pause();
    // Each part turns true at one tick and stays true within a sleep's length (before the
    // target the ring only gains pixels; from the target on every tick steps), so the first
    // tick where any is true can be bisected.
    auto changesAt = [&](int tick) {
        const Instant t = clock.At((first + tick * kStepGrid).UtcNanos());
        return (view.RingDiffers && view.RingDiffers(t)) || targetReachedAt(t, s) ||
               timer::ShouldScheduleBreakReminder(t, s) || sess.Tracker().AliveSaveDueAt(t) ||
               t.DateText() != today || (pause.Active() && !t.Before(pause.Until));
    };
    if (changesAt(0)) return 0;
    int quiet = 0, last = kLongestSleepTicks - 1;
    if (!changesAt(last)) return last;
    while (last - quiet > 1) {
        const int mid = quiet + (last - quiet) / 2;
        (changesAt(mid) ? last : quiet) = mid;
    }
    return last;
}

}  // namespace vantrel::session
