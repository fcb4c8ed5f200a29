// Release versions as the feeds publish them: one to four dot-separated decimal numbers
// ("0.6.5", "1.0", "2.3.4.1"). Nothing else is accepted, so a manifest cannot smuggle in a
// version that sorts in an unexpected way.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::updater {

// The numbers of a version, or nothing when the text is not one.
std::optional<std::vector<std::uint32_t>> ParseVersion(std::string_view text);

// -1, 0 or 1 as a sorts before, with or after b; missing parts count as 0 ("1.0" == "1").
// Both must parse.
int CompareVersions(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b);

// True only when both parse and offered is strictly newer than running.
bool IsNewer(std::string_view offered, std::string_view running);

}  // namespace vantrel::updater
