// The two texts fixed when the program is built. CMake writes their definitions
// (build_stamp.cpp.in): the project's version, and the cache variable VANTREL_BUILD_TIME,
// which a release build sets and a development build leaves empty.
#pragma once

#include <string_view>

namespace vantrel::buildinfo {

// "0.6.5".
std::string_view Version();

// As the build passed it, e.g. "2026-11-24 04:19:03 UTC"; empty for a development build.
std::string_view BuildTime();

}  // namespace vantrel::buildinfo
