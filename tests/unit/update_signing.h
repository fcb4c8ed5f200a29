// Releases signed the way the release process signs them, with a key pair made from a fixed
// seed: manifests that verify, and ways to spoil them.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/updater/signature.h"
#include "core/updater/signed_message.h"

namespace vantrel::testing {

class ReleaseSigner {
public:
    explicit ReleaseSigner(unsigned char seedByte = 7) {
        if (sodium_init() < 0) std::abort();
        std::array<unsigned char, crypto_sign_SEEDBYTES> seed{};
        seed.fill(seedByte);
        crypto_sign_seed_keypair(pk.data(), sk.data(), seed.data());
    }

    // The public key as a build is given it: 44 characters of base64.
    std::string PublicKeyBase64() const {
        char out[sodium_base64_ENCODED_LEN(crypto_sign_PUBLICKEYBYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(out, sizeof out, pk.data(), pk.size(), sodium_base64_VARIANT_ORIGINAL);
        return out;
    }

    std::string Sign(const std::string& platform, const std::string& version, std::uint64_t size,
                     const std::string& sha256) const {
        const std::string m = updater::SignedMessage(platform, version, size, sha256);
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(m.data()), m.size(),
                             sk.data());
        char out[sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(out, sizeof out, sig, sizeof sig, sodium_base64_VARIANT_ORIGINAL);
        return out;
    }

    // A manifest for the bytes of payload, signed for platform and version.
    nlohmann::json Manifest(const std::string& platform, const std::string& version,
                            const std::string& payload,
                            const std::string& url = "https://example.invalid/Vantrel.exe") const {
        const std::string sha = Sha256Hex(payload);
        return {{"version", version},
                {"url", url},
                {"size", payload.size()},
                {"sha256", sha},
                {"signature", Sign(platform, version, payload.size(), sha)},
                {"notes", "Fixes."}};
    }

    static std::string Sha256Hex(const std::string& bytes) {
        updater::Sha256 h;
        h.Update(bytes.data(), bytes.size());
        return h.HexDigest();
    }

private:
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
};

}  // namespace vantrel::testing
