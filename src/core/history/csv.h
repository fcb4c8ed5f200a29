// The history as CSV (RFC 4180, CRLF line ends): one row per closed segment, oldest first,
// with the columns mode, start, end, seconds, automatic. Times are RFC 3339 in the offset
// each was read in; seconds are whole, rounded to the nearest.
#pragma once

#include <string>
#include <vector>

#include "core/history/segment.h"

namespace vantrel::history {

// The running segment, if the list holds one, is left out: its end is not known yet.
std::string ToCsv(const std::vector<Segment>& segments);

}  // namespace vantrel::history
