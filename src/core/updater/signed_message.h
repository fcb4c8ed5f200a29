// The exact bytes a release's Ed25519 signature covers. Platform, version, size and
// SHA-256 are signed together, so a good signature cannot be moved to another platform's
// manifest, to an older (or any other) version, or to another file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::updater {

// "vantrel-update-v1\nplatform:<platform>\nversion:<version>\nsize:<size>\nsha256:<hex>\n".
// The fields are validated before they get here (manifest.h): none holds a line break.
std::string SignedMessage(std::string_view platform, std::string_view version, std::uint64_t size,
                          std::string_view sha256Hex);

}  // namespace vantrel::updater
