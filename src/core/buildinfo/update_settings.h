// Where this build looks for updates and the key it trusts them with: CMake cache settings
// (VANTREL_UPDATE_FEED_URL, VANTREL_UPDATE_MIRROR_HOST, VANTREL_UPDATE_PUBLIC_KEY) written
// into update_settings.cpp.in, never constants of the code. All empty by default: such a
// build does not update itself.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace vantrel::buildinfo {

// The official feed's manifest URL (HTTPS), as configured.
std::string_view UpdateFeedURL();
// The China-mainland mirror's host name (optionally with ":port"), as configured.
std::string_view UpdateMirrorHost();
// Base64 of the 32-byte Ed25519 public key that verifies releases, as configured.
std::string_view UpdatePublicKey();
// The public keys no build may trust (cmake/update_key.cmake): the tests' fixed-seed keys.
std::span<const std::string_view> RefusedUpdateKeys();

// A release build carries its build time; a development build does not.
bool IsReleaseBuild();

// "https://" + host + "/updates/" + "update-<platform>.json"; empty when the host is empty
// or not a plain host name (or address) with an optional port.
std::string DomesticManifestURL(std::string_view mirrorHost, std::string_view platform);
// The same for this build's mirror host and platform.
std::string DomesticManifestURL();

}  // namespace vantrel::buildinfo
