// The exact bytes a release's Ed25519 signature covers. Every field of the manifest that the
// program acts on or shows is signed together: platform, version, size and SHA-256 (so a
// good signature cannot be moved to another platform's manifest, to an older or any other
// version, or to another file), the download's URL, and the SHA-256 of the notes (so a
// server that replays a genuine manifest cannot point it elsewhere or put words of its own
// on screen).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::updater {

// "vantrel-update-v2\nplatform:<platform>\nversion:<version>\nsize:<size>\nsha256:<hex>\n"
// "url:<url>\nnotes-sha256:<hex of the notes' UTF-8 bytes>\n". The fields are validated
// before they get here (manifest.h): none holds a line break.
std::string SignedMessage(std::string_view platform, std::string_view version, std::uint64_t size,
                          std::string_view sha256Hex, std::string_view url, std::string_view notesSha256Hex);

}  // namespace vantrel::updater
