// Whether a reminder that is due goes out now: not while reminders are paused, and not
// while the user is busy (a full-screen app, a presentation, do-not-disturb) when the hold
// setting is on. A reminder kept back stays due and goes out once, when the pause or the
// busy state ends.
#pragma once

#include <functional>

#include "core/reminder/busy.h"
#include "core/time/instant.h"

namespace vantrel::reminder {

enum class Verdict { Deliver, Paused, Held };

// The rule alone.
Verdict Decide(bool paused, bool holdWhileBusy, BusyReason busy);

// The busy state is asked at most this often while a reminder is held: where the system can
// only be polled, each answer is a fresh read. A change the watch reports is read at once.
inline constexpr Duration kBusyReadEvery = 3s;

// What the steps remember of a due reminder that waits. Main thread only.
class ReminderGate {
public:
    // A reminder is due and the user is at the desk. readBusy is asked only with the hold
    // setting on and reminders not paused, and at most every kBusyReadEvery of the
    // monotonic clock unless BusyChanged came since the last answer.
    Verdict Decide(bool paused, bool holdWhileBusy, Duration monotonic,
                   const std::function<BusyReason()>& readBusy);
    // The watch says its answer may have changed.
    void BusyChanged() { stale = true; }
    // No reminder waits any more (delivered, or none due): why it was held is forgotten.
    void Forget();
    // Why the due reminder is held; None when none is.
    BusyReason Held() const { return held; }
    // Whether the steps follow the busy watch now.
    bool Following() const { return following; }
    void SetFollowing(bool on) { following = on; }

private:
    bool following = false;
    BusyReason held = BusyReason::None;
    BusyReason lastRead = BusyReason::None;
    bool haveRead = false;
    bool stale = false;
    Duration readAt{};
};

}  // namespace vantrel::reminder
