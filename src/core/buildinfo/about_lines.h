// The two build lines of the About window, in the current locale.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::buildinfo {

// The version alone for a build that carries its build time; "0.6.5 · dev build"
// (build.footer_dev) for one that does not.
std::string AboutVersionLine(std::string_view version, std::string_view buildTime);

// "Built 2026-11-24 04:19:03 UTC" (build.credits with UTCTimeLabel) for a build that carries
// its build time; build.credits_dev for one that does not.
std::string AboutBuildLine(std::string_view buildTime);

// The same for the version and build time compiled into this program.
std::string AboutVersionLine();
std::string AboutBuildLine();

}  // namespace vantrel::buildinfo
