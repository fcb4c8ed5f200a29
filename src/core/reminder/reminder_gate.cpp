#include "core/reminder/reminder_gate.h"

namespace vantrel::reminder {

Verdict Decide(bool paused, bool holdWhileBusy, BusyReason busy) {
    if (paused) return Verdict::Paused;
    if (holdWhileBusy && busy != BusyReason::None) return Verdict::Held;
    return Verdict::Deliver;
}

Verdict ReminderGate::Decide(bool paused, bool holdWhileBusy, Duration monotonic,
                             const std::function<BusyReason()>& readBusy) {
    BusyReason busy = BusyReason::None;
    if (!paused && holdWhileBusy && readBusy) {
        const Duration sinceRead = monotonic - readAt;
        if (!haveRead || stale || sinceRead >= kBusyReadEvery || sinceRead < Duration::zero()) {
            lastRead = readBusy();
            readAt = monotonic;
            haveRead = true;
            stale = false;
        }
        busy = lastRead;
    }
    const Verdict v = reminder::Decide(paused, holdWhileBusy, busy);
    held = v == Verdict::Held ? busy : BusyReason::None;
    return v;
}

void ReminderGate::Forget() {
    held = BusyReason::None;
    haveRead = stale = false;
}

}  // namespace vantrel::reminder
