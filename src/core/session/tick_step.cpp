#include "core/session/tick_step.h"

#include <string>

#include "core/debug/debug.h"
#include "core/log/lines.h"
#include "core/log/log.h"

namespace vantrel::session {

namespace {

// Follows or stops following as the need changed since the last step.
void followBusy(Session& sess, bool paused, const TickHooks& hooks) {
    const bool need = BusyWatchNeeded(sess, paused);
    if (need == sess.Gate().Following()) return;
    sess.Gate().SetFollowing(need);
    if (!need) sess.Gate().Forget();
    if (hooks.FollowBusy) hooks.FollowBusy(need);
}

}  // namespace

bool BusyWatchNeeded(Session& sess, bool paused) {
    return sess.PendingTargetAlert() && !paused && sess.Config().Reminders.HoldWhileBusy;
}

void TickStep(Session& sess, Instant t, const std::stop_token& stop, const TickHooks& hooks) {
    if (stop.stop_requested()) return;
    sess.Tracker().Tick(t);
    const bool paused = sess.SettlePause(t);
    followBusy(sess, paused, hooks);
    if (!sess.PendingTargetAlert()) {
        sess.Gate().Forget();
        return;
    }
    // Nobody is at the desk to see it. And the first tick after a wake-up can come before
    // the sleep is recorded as a Break: the Focus segment then seems to have run all through
    // the sleep. The flag comes back with each report, so the reminder is decided again once
    // the user is back and the segments say what the time away was.
    if (hooks.Away && hooks.Away()) return;
    // Paused or held: the flag stays, so the reminder is decided again at the next step,
    // and the schedule does not move on, so it goes out once when the pause or the busy
    // state ends (MarkFocusTargetAlerted then skips the repeats missed meanwhile).
    const reminder::BusyReason heldBefore = sess.Gate().Held();
    if (sess.Gate().Decide(paused, sess.Config().Reminders.HoldWhileBusy, sess.Monotonic(), hooks.Busy) !=
        reminder::Verdict::Deliver) {
        const reminder::BusyReason held = sess.Gate().Held();
        if (debug::Enabled() && held != heldBefore && held != reminder::BusyReason::None)
            log::Write(std::string(log::lines::kReminderHeld) + std::string(reminder::BusyReasonName(held)));
        return;
    }
    sess.ClearPendingTargetAlert();
    // Declined: the flag comes back with the next tick's report and the hand-off is tried
    // again then.
    if (!hooks.DeliverAuto || !hooks.DeliverAuto(sess.Config().BreakSound)) return;
    sess.Tracker().MarkFocusTargetAlerted();
    sess.Gate().Forget();
    if (debug::Enabled()) log::Write(log::lines::kTargetReminder);
}

}  // namespace vantrel::session
