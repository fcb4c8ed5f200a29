#include "core/updater/signature.h"

#include <sodium.h>

#include <cstdio>
#include <mutex>
#include <new>

#include "core/updater/signed_message.h"

namespace vantrel::updater {
namespace {

static_assert(sizeof(crypto_hash_sha256_state) <= 512, "Sha256::state is too small");

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

crypto_hash_sha256_state* asState(unsigned char* raw) {
    return std::launder(reinterpret_cast<crypto_hash_sha256_state*>(raw));
}

// Standard base64 with padding; anything else (white space, the URL-safe alphabet) is refused.
bool decodeBase64(std::string_view text, unsigned char* out, std::size_t want) {
    std::size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out, want, text.data(), text.size(), nullptr, &len, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0) {
        return false;
    }
    return len == want && end == text.data() + text.size();
}

}  // namespace

Result<PublicKey> DecodePublicKey(std::string_view base64) {
    PublicKey key{};
    if (!sodiumReady()) return {key, Error("update signature: libsodium could not start")};
    if (base64.size() != 44 || !decodeBase64(base64, key.data(), key.size()))
        return {key, Error("update signature: the public key is not 32 bytes in 44 characters of base64")};
    return {key, {}};
}

Error VerifyManifest(const Manifest& manifest, std::string_view platform, const PublicKey& key) {
    if (!sodiumReady()) return Error("update signature: libsodium could not start");
    if (manifest.signature.empty()) return Error("update signature: missing");
    unsigned char sig[crypto_sign_BYTES];
    if (manifest.signature.size() != 88 || !decodeBase64(manifest.signature, sig, sizeof sig))
        return Error("update signature: not 64 bytes of base64");
    Sha256 notes;
    notes.Update(manifest.notes.data(), manifest.notes.size());
    const std::string message = SignedMessage(platform, manifest.version, manifest.size, manifest.sha256,
                                              manifest.url, notes.HexDigest());
    if (crypto_sign_verify_detached(sig, reinterpret_cast<const unsigned char*>(message.data()),
                                    message.size(), key.data()) != 0) {
        return Error("update signature: does not match the release");
    }
    return {};
}

Sha256::Sha256() {
    sodiumReady();
    crypto_hash_sha256_init(new (state) crypto_hash_sha256_state);
}

void Sha256::Update(const void* data, std::size_t length) {
    crypto_hash_sha256_update(asState(state), static_cast<const unsigned char*>(data), length);
}

std::string Sha256::HexDigest() {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(asState(state), digest);
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return std::string(hex, crypto_hash_sha256_BYTES * 2);
}

Error VerifyDownload(const Manifest& manifest, std::uint64_t size, std::string_view sha256Hex) {
    if (size != manifest.size) {
        return Error("update download: " + std::to_string(size) + " bytes, the signed release has " +
                     std::to_string(manifest.size));
    }
    // Both digests are public: a plain comparison leaks nothing worth a constant-time one.
    if (sha256Hex != manifest.sha256)
        return Error("update download: SHA-256 does not match the signed release");
    return {};
}

}  // namespace vantrel::updater
