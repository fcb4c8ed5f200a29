#include "core/session/tick_step.h"

#include "core/debug/debug.h"
#include "core/log/lines.h"
#include "core/log/log.h"

namespace vantrel::session {

void TickStep(Session& sess, Instant t, const std::stop_token& stop, const TickHooks& hooks) {
    if (stop.stop_requested()) return;
    sess.Tracker().Tick(t);
    if (!sess.PendingTargetAlert()) return;
    // Nobody is at the desk to see it. And the first tick after a wake-up can come before
    // the sleep is recorded as a Break: the Focus segment then seems to have run all through
    // the sleep. The flag comes back with each report, so the reminder is decided again once
    // the user is back and the segments say what the time away was.
    if (hooks.Away && hooks.Away()) return;
    sess.ClearPendingTargetAlert();
    // Declined: the flag comes back with the next tick's report and the hand-off is tried
    // again then.
    if (!hooks.DeliverAuto || !hooks.DeliverAuto(sess.Config().BreakSound)) return;
    sess.Tracker().MarkFocusTargetAlerted();
    if (debug::Enabled()) log::Write(log::lines::kTargetReminder);
}

}  // namespace vantrel::session
