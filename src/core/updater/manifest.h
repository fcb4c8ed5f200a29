// The update manifest a feed publishes ("update-windows-amd64.json", "update-linux-amd64.json"):
//
//   {
//     "version": "0.6.6",
//     "url": "https://.../Vantrel-0.6.6.exe",
//     "size": 8123456,
//     "sha256": "<64 hex digits of the download's SHA-256>",
//     "signature-v2": "<base64 of the 64-byte Ed25519 signature of SignedMessage>",
//     "signature": "<the same over the first form of the message, for earlier builds>",
//     "notes": "What changed, as plain text (optional)"
//   }
//
// Every field this program uses is signed ("signature-v2"); "signature" is what builds
// before it check, and this program ignores it. Parsing only checks the form; whether the
// release may be trusted is VerifyManifest's question (signature.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"

namespace vantrel::updater {

// A manifest larger than this is refused before it is parsed.
inline constexpr std::size_t kMaxManifestBytes = 64 * 1024;
// The largest download a manifest may announce.
inline constexpr std::uint64_t kMaxDownloadBytes = 512ull * 1024 * 1024;

struct Manifest {
    std::string version;
    std::string url;  // no control characters: it is a line of the signed message
    std::uint64_t size = 0;
    std::string sha256;     // 64 lower-case hex digits
    std::string signature;  // "signature-v2", base64, as published
    std::string notes;
};

// The manifest in the JSON text, or an error naming the first field that is missing or
// malformed ("update manifest: ...").
Result<Manifest> ParseManifest(std::string_view json);

// The manifest's file name for a platform: "update-" + platform + ".json".
std::string ManifestFileName(std::string_view platform);

// This build's platform name: "windows-amd64" or "linux-amd64".
std::string_view CurrentPlatform();

}  // namespace vantrel::updater
