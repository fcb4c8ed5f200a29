// A wall-clock instant: UTC nanoseconds plus the UTC offset it was read in.
// A default-constructed Instant is the zero instant, meaning "not set".
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

using Duration = std::chrono::nanoseconds;
using namespace std::chrono_literals;

class Instant {
public:
    Instant() = default;

    // An instant at utcNs since the Unix epoch, shown in a zone offsetSeconds east of UTC.
    static Instant FromUtc(std::int64_t utcNs, std::int32_t offsetSeconds);
    // The same instant in the local zone of this process (TZ rules of the C library).
    static Instant Local(std::int64_t utcNs);

    bool IsZero() const { return !set; }
    std::int64_t UtcNanos() const { return utcNs; }
    std::int32_t OffsetSeconds() const { return offsetSeconds; }

    // Local calendar date in the instant's own zone.
    std::chrono::year_month_day Date() const;
    // The same as text, "YYYY-MM-DD".
    std::string DateText() const;
    // RFC 3339 with up to nine fraction digits (trailing zeros dropped), "Z" for offset 0.
    std::string Rfc3339() const;
    static std::optional<Instant> ParseRfc3339(std::string_view text);

    // Arithmetic keeps the zone; a zero instant stays meaningful only to callers that check IsZero.
    Instant operator+(Duration d) const;
    Instant operator-(Duration d) const { return *this + (-d); }
    Duration operator-(const Instant& other) const { return Duration(utcNs - other.utcNs); }

    bool Before(const Instant& other) const { return utcNs < other.utcNs; }
    bool After(const Instant& other) const { return utcNs > other.utcNs; }
    // Same moment, whatever the zones.
    bool Equal(const Instant& other) const { return set == other.set && utcNs == other.utcNs; }

private:
    Instant(std::int64_t utcNs, std::int32_t offsetSeconds)
        : utcNs(utcNs), offsetSeconds(offsetSeconds), set(true) {}

    std::int64_t utcNs = 0;
    std::int32_t offsetSeconds = 0;
    bool set = false;
};

// Offset east of UTC, in seconds, of the process's local zone at the given UTC second.
std::int32_t LocalOffsetAt(std::int64_t utcSeconds);

// max(0, d): elapsed times never run backwards when the clock was set back.
inline Duration NonNegative(Duration d) {
    return d < Duration::zero() ? Duration::zero() : d;
}

}  // namespace vantrel
