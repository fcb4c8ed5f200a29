// White space trimming, shared by the parsers of user and environment texts. A leaf: it
// depends on nothing else of the program, so the debug switch and the configuration can
// both use it.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::text {

// Leading and trailing ASCII white space (space, tab, line breaks, form feed, vertical tab) removed.
std::string TrimSpace(std::string_view s);

}  // namespace vantrel::text
