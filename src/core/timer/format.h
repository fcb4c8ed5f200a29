// Clock-style texts of durations and the Focus progress shown by the edge pulse.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/timer/snapshot.h"

namespace vantrel::timer {

// "0:00", "1:01", "1:00:00"; a day or more as "1d1h".
std::string FormatElapsed(Duration d);
// Every field two digits wide: "00:00", "09:05", "01:00:00".
std::string FormatElapsedPadded(Duration d);
std::string formatDayHMS(Duration d);
std::string pad2(std::int64_t n);
std::string itoa64(std::int64_t n);

// (Focus total, Break total) including the running segment.
std::pair<Duration, Duration> DayTotals(Instant now, const Snapshot& s);

struct Progress {
    int Percent = 0;
    int Phase = 0;  // 0 nothing shown, 1 below the target, 2 target reached or passed
    double Ratio = 0;
    double Fill = 0;  // the ratio capped at 1
    bool operator==(const Progress&) const = default;
};

Progress EdgePulseProgress(Instant now, const Snapshot& s);
Progress EdgeProgressFromRatio(double ratio);
// "42%", "0%" below 1, "∞%" above 999.
std::string FormatEdgePulsePercent(int percent);

}  // namespace vantrel::timer
