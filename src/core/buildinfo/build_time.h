// The build time text: reading it in the forms a build may write it, and the UTC label the
// About window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/time/clock.h"
#include "core/time/instant.h"

namespace vantrel::buildinfo {

// The instant the text names, after trimming white space; nothing when it is empty or in
// none of these forms:
//   2026-11-24T04:19:03Z, 2026-11-24T07:19:03+03:00   RFC 3339 (a fraction is allowed)
//   2026-11-24 04:19:03 UTC                            UTC or GMT; other zone names are
//                                                      not read, their offset is unknown
//   2026-11-24 04:19:03 +0000
//   2026-11-24 04:19:03 +0000 UTC                      the offset counts, the name is ignored
std::optional<Instant> parseBuildTime(std::string_view text);

// "2026-11-24 04:19:03 UTC": the build time in UTC when it parses, else the trimmed text
// itself when there is any, else the clock's current time in UTC.
std::string UTCTimeLabel(std::string_view buildTime, const Clock& clock);
// The same for the compiled-in build time and the system clock.
std::string UTCTimeLabel();

}  // namespace vantrel::buildinfo
