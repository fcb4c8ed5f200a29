// The values the tracker hands to views and the history keeps: the mode, one segment, and
// an immutable copy of the whole tracker state.
#pragma once

#include <vector>

#include "core/time/instant.h"

namespace vantrel::timer {

// Stored and written as these numbers; a value read from a file is kept as written.
enum Mode : int { ModeFocus = 0, ModeBreak = 1 };

// One Focus or Break segment, as the tracker keeps it for today and the history for every
// day: each end keeps the UTC offset it was read in, so a day is shown as the user lived it
// after a zone change.
struct Segment {
    timer::Mode Mode = ModeFocus;
    Instant Start;
    Instant End;  // zero while the segment is running (in the tracker's list)
    // A Break the program began by itself (screen locked, machine asleep, user away). Kept by
    // the history; the tracker knows it of its running segment only.
    bool Automatic = false;
    // Still running when written to the history (the program quit during it): the segment's
    // close, after the next start, replaces that row instead of adding a second one.
    bool Continued = false;
    // Today's running segment, ended at the moment it was read; never stored as such.
    bool Running = false;

    // End minus Start (now for a running segment), never negative.
    Duration DurationAt(Instant now) const { return NonNegative((End.IsZero() ? now : End) - Start); }
    // End minus Start, never negative.
    Duration Length() const { return NonNegative(End - Start); }
};

struct Snapshot {
    timer::Mode Mode = ModeFocus;
    Duration FocusTotal{};  // finished Focus segments of the day; the running one is not included
    Duration BreakTotal{};
    Duration FocusTarget{};
    Duration RepeatNotify{};
    Instant SegmentSince;
    Instant LastNotifyAt;        // scheduled time of the last reminder delivered in this Focus segment
    Instant SegmentMilestoneAt;  // due time of a reminder re-armed after the target was lengthened
    // Until when the idle Break that ended last can be counted as Focus (its end plus the
    // undo window, while the Focus that followed it runs); zero when there is none.
    Instant IdleBreakUndoUntil;
    std::vector<Segment> Segments;
};

// Whether a stand-up reminder is due at now.
bool ShouldScheduleBreakReminder(Instant now, const Snapshot& s);

}  // namespace vantrel::timer
