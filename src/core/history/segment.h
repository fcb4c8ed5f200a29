// One kept segment of a past or present day, as the history stores it: each end keeps the
// UTC offset it was read in, so a day is shown as the user lived it after a zone change.
#pragma once

#include "core/time/instant.h"
#include "core/timer/snapshot.h"

namespace vantrel::history {

struct Segment {
    timer::Mode Mode = timer::ModeWork;
    Instant Start;
    Instant End;
    // A Break the program began by itself (screen locked, machine asleep, user away).
    bool Automatic = false;
    // Still running when written (the program quit during it): the segment's close, after
    // the next start, replaces this row instead of adding a second one.
    bool Continued = false;
    // Today's running segment, ended at the moment it was read; never stored as such.
    bool Running = false;

    Duration Length() const { return NonNegative(End - Start); }
};

}  // namespace vantrel::history
