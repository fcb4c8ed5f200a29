// Ed25519 verification of a release (libsodium), against the public key the build was
// given. Nothing downloaded is installed or run unless its manifest passes VerifyManifest
// and the file itself passes VerifyDownload.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/updater/manifest.h"

namespace vantrel::updater {

using PublicKey = std::array<unsigned char, 32>;

// The key from its 44-character base64 text (standard alphabet, with padding).
Result<PublicKey> DecodePublicKey(std::string_view base64);

// The manifest's signature checked over SignedMessage of platform and the manifest's version,
// size, SHA-256, URL and the SHA-256 of its notes.
// A missing, malformed or wrong signature fails with "update signature: ...".
Error VerifyManifest(const Manifest& manifest, std::string_view platform, const PublicKey& key);

// Incremental SHA-256 of a download as it arrives.
class Sha256 {
public:
    Sha256();
    void Update(const void* data, std::size_t length);
    // The digest as 64 lower-case hex digits; call once, after the last Update.
    std::string HexDigest();

private:
    alignas(64) unsigned char state[512];  // crypto_hash_sha256_state, kept opaque here
};

// The downloaded file against the signed manifest: its size, then its SHA-256.
// Fails with "update download: ..." when either differs.
Error VerifyDownload(const Manifest& manifest, std::uint64_t size, std::string_view sha256Hex);

}  // namespace vantrel::updater
