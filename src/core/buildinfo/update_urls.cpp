#include "core/buildinfo/build_stamp.h"
#include "core/buildinfo/update_settings.h"
#include "core/updater/manifest.h"

namespace vantrel::buildinfo {
namespace {

// A host name, an IPv4 address or a bracketed IPv6 address, with an optional port: nothing
// that could add a user, a path or a query to the URL.
bool plainHost(std::string_view host) {
    if (host.empty() || host.size() > 255) return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool IsReleaseBuild() {
    return BuildTime().find_first_not_of(" \t\r\n\v\f") != std::string_view::npos;
}

std::string DomesticManifestURL(std::string_view mirrorHost, std::string_view platform) {
    if (!plainHost(mirrorHost)) return {};
    return "https://" + std::string(mirrorHost) + "/updates/" + updater::ManifestFileName(platform);
}

std::string DomesticManifestURL() {
    return DomesticManifestURL(UpdateMirrorHost(), updater::CurrentPlatform());
}

}  // namespace vantrel::buildinfo
