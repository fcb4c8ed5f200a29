// The duration text of config.toml and state.toml: "30m0s", "200ms", "1.5µs" when
// written; any sequence of number+unit pairs ("1h15m30.5s", "90m", "0") when read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/time/instant.h"

namespace vantrel::config {

std::string FormatDuration(Duration d);
// nullopt on a syntax error or a value outside the signed 64-bit nanosecond range.
std::optional<Duration> ParseDuration(std::string_view text);

}  // namespace vantrel::config
