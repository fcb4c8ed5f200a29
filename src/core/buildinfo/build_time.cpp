#include "core/buildinfo/build_time.h"

#include <algorithm>

#include "core/buildinfo/build_stamp.h"

namespace vantrel::buildinfo {
namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

std::string_view trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A zone name after a numeric offset, as in "+0000 UTC" or "-0800 PST".
bool isZoneName(std::string_view s) {
    return s.size() >= 3 && s.size() <= 5 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// "+0300" or "+0300 MSK" as an RFC 3339 offset, "+03:00"; empty when it is neither.
std::string numericOffset(std::string_view zone) {
    if (zone.size() < 5 || (zone[0] != '+' && zone[0] != '-') || !allDigits(zone.substr(1, 4))) return {};
    const std::string_view name = zone.substr(5);
    if (!name.empty() && !(name.front() == ' ' && isZoneName(name.substr(1)))) return {};
    return std::string(zone.substr(0, 3)) + ":" + std::string(zone.substr(3, 2));
}

// "2026-11-24 04:19:03 UTC" for the instant, in UTC, to the second.
std::string utcText(const Instant& t) {
    std::int64_t seconds = t.UtcNanos() / kNanosPerSecond;
    if (t.UtcNanos() % kNanosPerSecond < 0) --seconds;
    std::string text = Instant::FromUtc(seconds * kNanosPerSecond, 0).Rfc3339();  // ...T04:19:03Z
    text[10] = ' ';
    text.pop_back();
    return text + " UTC";
}

// The label of a build time text that is not empty.
std::string labelOf(std::string_view trimmed) {
    if (std::optional<Instant> t = parseBuildTime(trimmed)) return utcText(*t);
    return std::string(trimmed);
}

}  // namespace

std::optional<Instant> parseBuildTime(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    if (std::optional<Instant> t = Instant::ParseRfc3339(text)) return t;

    // "YYYY-MM-DD hh:mm:ss <zone>": rewritten as RFC 3339, whose reader checks every field.
    if (text.size() < 21 || text[10] != ' ' || text[19] != ' ') return std::nullopt;
    const std::string_view zone = text.substr(20);
    std::string offset;
    if (zone == "UTC" || zone == "GMT") {
        offset = "Z";
    } else {
        // Any other name alone would need a zone database, and reading it as UTC would put
        // a wrong time in the About window: such a text is shown as it stands instead.
        offset = numericOffset(zone);
        if (offset.empty()) return std::nullopt;
    }
    return Instant::ParseRfc3339(std::string(text.substr(0, 10)) + "T" + std::string(text.substr(11, 8)) +
                                 offset);
}

std::string UTCTimeLabel(std::string_view buildTime, const Clock& clock) {
    const std::string_view trimmed = trim(buildTime);
    if (trimmed.empty()) return utcText(clock.Now());
    return labelOf(trimmed);
}

std::string UTCTimeLabel() {
    return UTCTimeLabel(BuildTime(), SystemClock());
}

}  // namespace vantrel::buildinfo
