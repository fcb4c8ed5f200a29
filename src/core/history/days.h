// The arithmetic of the week chart and the day timeline: which part of each segment falls
// on which local calendar day (days of 23 and 25 hours included), and today's live segments
// laid over what was stored.
#pragma once

#include <chrono>
#include <vector>

#include "core/history/segment.h"
#include "core/time/clock.h"
#include "core/timer/snapshot.h"

namespace vantrel::history {

using Date = std::chrono::year_month_day;

// A piece of a segment within one day, as offsets from that day's first instant.
struct Span {
    timer::Mode Mode = timer::ModeFocus;
    Duration From{};
    Duration To{};
    bool Automatic = false;
    bool Running = false;  // the live, still running segment
};

struct Day {
    history::Date Date;
    Instant Start;    // the day's first instant in the clock's zone (its midnight)
    Duration Length;  // 24 h, or 23 h and 25 h on the days the clocks change
    Duration Focus{};
    Duration Break{};
    std::vector<Span> Spans;  // in start order
};

// The local calendar date of t in the clock's zone.
Date DateOf(Instant t, const Clock& clock);

// The first instant whose local date, in the clock's zone, is `date` (midnight, or the
// first moment after it where a zone skips midnight).
Instant DayStart(Date date, const Clock& clock);

// The `count` days ending with `last`, oldest first, each with the parts of the segments
// that fall on it. Segments may come in any order and may overlap a day's edges.
std::vector<Day> SplitDays(const std::vector<Segment>& segments, Date last, int count, const Clock& clock);

// The stored segments with today's live list laid over them: an entry of the live list
// replaces a stored segment of the same mode and start (a row kept at a quit, or one whose
// close is still being written), keeping its Automatic mark, and the running one ends at
// now. A closed entry without length (the clock was set back) is left out, as the history
// leaves it out. Oldest first.
std::vector<Segment> WithLive(std::vector<Segment> stored, const std::vector<timer::Segment>& live,
                              Instant now);

}  // namespace vantrel::history
