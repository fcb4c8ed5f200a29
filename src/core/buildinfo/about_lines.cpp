#include "core/buildinfo/about_lines.h"

#include "core/buildinfo/build_stamp.h"
#include "core/buildinfo/build_time.h"
#include "core/i18n/translate.h"

namespace vantrel::buildinfo {
namespace {

bool hasBuildTime(std::string_view buildTime) {
    return buildTime.find_first_not_of(" \t\r\n\v\f") != std::string_view::npos;
}

}  // namespace

std::string AboutVersionLine(std::string_view version, std::string_view buildTime) {
    if (hasBuildTime(buildTime)) return std::string(version);
    return i18n::Tf("build.footer_dev", version);
}

std::string AboutBuildLine(std::string_view buildTime) {
    if (!hasBuildTime(buildTime)) return i18n::T("build.credits_dev");
    // With a build time the label never needs the clock.
    return i18n::Tf("build.credits", UTCTimeLabel(buildTime, SystemClock()));
}

std::string AboutVersionLine() {
    return AboutVersionLine(Version(), BuildTime());
}

std::string AboutBuildLine() {
    return AboutBuildLine(BuildTime());
}

}  // namespace vantrel::buildinfo
