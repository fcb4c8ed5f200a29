// state.toml: today's totals, the running segment, the reminder state and the
// segment list, as written to and read from disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "core/timer/snapshot.h"

namespace vantrel::timer {

struct PersistedSegment {
    std::int64_t mode = 0;
    std::string start;
    std::string end;  // empty for the running segment
    bool operator==(const PersistedSegment&) const = default;
};

struct Persisted {
    std::string day;
    std::int64_t mode = 0;
    std::string work_total;
    std::string rest_total;
    bool alerted = false;  // always written false; older files set it instead of last_notify_at
    std::string last_notify_at;
    std::string segment_milestone_at;
    std::string segment_start;
    std::string last_alive_at;
    // The running Break began for want of input and ends at the next input. Written only
    // while true, so other files are as before; a reader that does not know it ignores it.
    bool idle_break = false;
    std::vector<PersistedSegment> segments;  // "sessions" on disk
    bool operator==(const Persisted&) const = default;
};

// The older JSON state file; only read.
struct LegacyState {
    std::string day;
    std::int64_t mode = 0;
    std::int64_t work_ns = 0;
    std::int64_t rest_ns = 0;
    bool alerted = false;
    std::int64_t segment_ns = 0;
};

inline constexpr const char* kStateFileName = "state.toml";
inline constexpr const char* kLegacyStateFileName = "state.json";

// A TOML syntax error or a known key of the wrong type is an error; unknown keys are ignored.
Result<Persisted> DecodePersisted(std::string_view content);
// The whole file: the header line, an empty line, then the keys in their fixed order.
std::string EncodePersisted(const Persisted& p);
// Invalid JSON or a known key of the wrong type gives nullopt.
std::optional<LegacyState> DecodeLegacyState(std::string_view content);

PersistedSegment segmentToPersisted(const Segment& e);
// False when the start, or a non-empty end, is not an instant text.
std::optional<Segment> segmentFromPersisted(const PersistedSegment& p);

// An instant as written in state.toml; empty for the zero instant.
std::string instantText(const Instant& t);

}  // namespace vantrel::timer
