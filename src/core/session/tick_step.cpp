#include "core/session/tick_step.h"

namespace vantrel::session {

void TickStep(Session& sess, Instant t, const std::stop_token& stop, const TickHooks& hooks) {
    if (stop.stop_requested()) return;
    sess.Tracker().Tick(t);
    if (hooks.AfterTick) hooks.AfterTick();
    if (!sess.PendingTargetAlert()) return;
    sess.ClearPendingTargetAlert();
    // Declined: the flag comes back with the next tick's report and the hand-off is tried
    // again then.
    if (!hooks.DeliverAuto || !hooks.DeliverAuto(sess.Config().BreakSound)) return;
    sess.Tracker().MarkWorkTargetAlerted();
}

}  // namespace vantrel::session
