// The values the tracker hands to views: the mode, one segment of the day, and an
// immutable copy of the whole tracker state.
#pragma once

#include <vector>

#include "core/time/instant.h"

namespace vantrel::timer {

// Stored and written as these numbers; a value read from a file is kept as written.
enum Mode : int { ModeWork = 0, ModeRest = 1 };

struct SessionEntry {
    timer::Mode Mode = ModeWork;
    Instant Start;
    Instant End;  // zero while the segment is running

    // End minus Start (now for a running segment), never negative.
    Duration DurationAt(Instant now) const { return NonNegative((End.IsZero() ? now : End) - Start); }
};

struct Snapshot {
    timer::Mode Mode = ModeWork;
    Duration WorkTotal{};  // finished Focus segments of the day; the running one is not included
    Duration RestTotal{};
    Duration WorkTarget{};
    Duration RepeatNotify{};
    Instant SegmentSince;
    Instant LastNotifyAt;        // scheduled time of the last reminder delivered in this Focus segment
    Instant SegmentMilestoneAt;  // due time of a reminder re-armed after the target was lengthened
    std::vector<SessionEntry> Sessions;
};

// Whether a stand-up reminder is due at now.
bool ShouldScheduleBreakReminder(Instant now, const Snapshot& s);

}  // namespace vantrel::timer
