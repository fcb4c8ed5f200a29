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

    // The base64 signature of message.
    std::string SignBytes(const std::string& message) const {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(message.data()),
                             message.size(), sk.data());
        char out[sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL)];
        sodium_bin2base64(out, sizeof out, sig, sizeof sig, sodium_base64_VARIANT_ORIGINAL);
        return out;
    }

    // doc with both signatures a feed publishes made over its fields as they are now:
    // "signature-v2", which this program checks, and "signature" over the first form of the
    // message, which only earlier builds check.
    nlohmann::json Signed(const std::string& platform, nlohmann::json doc) const {
        const std::string version = doc["version"].get<std::string>();
        const auto size = doc["size"].get<std::uint64_t>();
        const std::string sha = doc["sha256"].get<std::string>();
        const std::string notes = doc.contains("notes") ? doc["notes"].get<std::string>() : "";
        doc["signature-v2"] = SignBytes(updater::SignedMessage(
            platform, version, size, sha, doc["url"].get<std::string>(), Sha256Hex(notes)));
        doc["signature"] = SignBytes("vantrel-update-v1\nplatform:" + platform + "\nversion:" + version +
                                     "\nsize:" + std::to_string(size) + "\nsha256:" + sha + "\n");
        return doc;
    }

    // A manifest for the bytes of payload, signed for platform and version.
    nlohmann::json Manifest(const std::string& platform, const std::string& version,
                            const std::string& payload,
                            const std::string& url = "https://example.invalid/Vantrel.exe",
                            const std::string& notes = "Fixes.") const {
        return Signed(platform, {{"version", version},
                                 {"url", url},
                                 {"size", payload.size()},
                                 {"sha256", Sha256Hex(payload)},
                                 {"notes", notes}});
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
