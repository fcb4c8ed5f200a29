// Reminders paused from the tray for a while: 30 minutes, 1 or 2 hours, or until the next
// local midnight. Focus keeps counting; a reminder that falls due meanwhile waits for the end.
#pragma once

#include "core/time/instant.h"

namespace vantrel::reminder {

enum class PauseLength { Minutes30, Hour1, Hours2, UntilTomorrow };

struct ReminderPause {
    Instant Since;  // when the user paused (or the clock was last set back below it)
    Instant Until;  // reminders come again from here on; zero: not paused
    bool UntilTomorrow = false;

    bool Active() const { return !Until.IsZero(); }
    bool operator==(const ReminderPause& o) const {
        return Since.Equal(o.Since) && Until.Equal(o.Until) && UntilTomorrow == o.UntilTomorrow;
    }
};

// The next midnight of now's own zone, strictly after now (at midnight itself, the next one).
Instant NextLocalMidnight(Instant now);

ReminderPause StartPause(PauseLength length, Instant now);

// The pause as it stands at now: the same while now lies in [Since, Until); over (the empty
// pause) once now reaches Until; rebased to now when the clock was set back before Since, so
// that a set-back never makes it last longer than its length from the set-back (a timed one
// keeps its length, one until tomorrow ends at the midnight after now).
ReminderPause PauseAt(const ReminderPause& pause, Instant now);

}  // namespace vantrel::reminder
