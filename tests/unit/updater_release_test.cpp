// What makes a release trustworthy: its manifest's form, its version, the signature over
// platform, version, size, hash, URL and notes together, and the downloaded bytes against
// the signed size and hash.
#include <gtest/gtest.h>

#include <string>

#include "core/updater/manifest.h"
#include "core/updater/signature.h"
#include "core/updater/version.h"
#include "update_signing.h"

namespace vantrel::updater {
namespace {

using testing::ReleaseSigner;

TEST(UpdateVersion, ComparesNumberByNumberAndRefusesAnythingElse) {
    struct Case {
        const char* offered;
        const char* running;
        bool newer;
    };
    const Case cases[] = {
        {"0.6.6", "0.6.5", true},
        {"0.6.5", "0.6.5", false},
        {"0.6.4", "0.6.5", false},
        {"0.10.0", "0.9.9", true},
        {"1.0", "0.99.99", true},
        {"1.0", "1.0.0", false},
        {"1.0.0.1", "1.0", true},
        {"2", "1.9.9.9", true},
        {"0.6.5.0", "0.6.5", false},
        // Not versions at all: never newer, whichever side they are on.
        {"v0.7.0", "0.6.5", false},
        {"0.7.0-rc1", "0.6.5", false},
        {"0.7.0 ", "0.6.5", false},
        {"0..7", "0.6.5", false},
        {"07.0.0", "0.6.5", false},
        {"", "0.6.5", false},
        {"1.2.3.4.5", "0.6.5", false},
        {"9999999999", "0.6.5", false},
        {"0.7.0", "dev", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNewer(c.offered, c.running), c.newer) << c.offered << " vs " << c.running;
}

TEST(UpdateManifest, ReadsEveryFieldAndLowersTheHash) {
    const std::string sha(64, 'A');
    Result<Manifest> m = ParseManifest(R"({"version":"0.7.0","url":"https://h/V.exe","size":42,"sha256":")" +
                                       sha + R"(","signature-v2":"c2ln","notes":"Line 1\nLine 2"})");
    ASSERT_TRUE(m.ok()) << m.error.Message();
    EXPECT_EQ(m.value.version, "0.7.0");
    EXPECT_EQ(m.value.url, "https://h/V.exe");
    EXPECT_EQ(m.value.size, 42u);
    EXPECT_EQ(m.value.sha256, std::string(64, 'a'));
    EXPECT_EQ(m.value.signature, "c2ln");
    EXPECT_EQ(m.value.notes, "Line 1\nLine 2");

    Result<Manifest> noNotes = ParseManifest(R"({"version":"0.7.0","url":"u","size":1,"sha256":")" + sha +
                                             R"(","signature-v2":"s"})");
    ASSERT_TRUE(noNotes.ok()) << noNotes.error.Message();
    EXPECT_EQ(noNotes.value.notes, "");
}

TEST(UpdateManifest, RefusesMissingOrMalformedFields) {
    const ReleaseSigner signer;
    const nlohmann::json good = signer.Manifest("windows-amd64", "0.7.0", "payload");
    struct Case {
        const char* why;
        nlohmann::json doc;
    };
    auto without = [&](const char* key) {
        nlohmann::json j = good;
        j.erase(key);
        return j;
    };
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = good;
        j[key] = std::move(value);
        return j;
    };
    const Case cases[] = {
        {"no version", without("version")},
        {"no url", without("url")},
        {"no size", without("size")},
        {"no sha256", without("sha256")},
        {"no signature", without("signature-v2")},
        {"empty signature", with("signature-v2", "")},
        {"version not a version", with("version", "latest")},
        {"size negative", with("size", -1)},
        {"size zero", with("size", 0)},
        {"size a string", with("size", "7")},
        {"size a fraction", with("size", 7.5)},
        {"size too large", with("size", kMaxDownloadBytes + 1)},
        {"short hash", with("sha256", std::string(63, 'a'))},
        {"hash not hex", with("sha256", std::string(64, 'g'))},
        {"notes not text", with("notes", 3)},
        // A URL is one line of the signed message: a line break could pose as the next line.
        {"url with a line break", with("url", "https://h/V.exe\nnotes-sha256:" + std::string(64, 'a'))},
        {"url with a control character", with("url", std::string("https://h/\x1b[2JV.exe"))},
        {"an array", nlohmann::json::array({good})},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(ParseManifest(c.doc.dump()).ok()) << c.why;
    EXPECT_FALSE(ParseManifest("{\"version\": ").ok()) << "truncated";
    EXPECT_FALSE(ParseManifest(std::string(kMaxManifestBytes + 1, ' ')).ok()) << "too large to read";
    EXPECT_TRUE(ParseManifest(good.dump()).ok());
}

TEST(UpdatePublicKey, IsExactly32BytesIn44Base64Characters) {
    const ReleaseSigner signer;
    EXPECT_TRUE(DecodePublicKey(signer.PublicKeyBase64()).ok());
    for (const std::string& bad :
         {std::string(), std::string(43, 'A'), std::string(44, 'A'),  // 33 bytes, no padding
          signer.PublicKeyBase64().substr(0, 43) + "!", std::string(88, 'A') + "=="}) {
        EXPECT_FALSE(DecodePublicKey(bad).ok()) << bad;
    }
}

// Verifies a manifest document the way the facility does: parsed, then checked for platform.
Error verify(const nlohmann::json& doc, const std::string& platform, const ReleaseSigner& trusted) {
    Result<Manifest> m = ParseManifest(doc.dump());
    if (m.error) return m.error;
    return VerifyManifest(m.value, platform, DecodePublicKey(trusted.PublicKeyBase64()).value);
}

TEST(UpdateSignature, AcceptsOnlyTheReleaseThatWasSigned) {
    const ReleaseSigner signer;
    const nlohmann::json good = signer.Manifest("windows-amd64", "0.7.0", "payload");
    EXPECT_FALSE(verify(good, "windows-amd64", signer));

    struct Case {
        const char* why;
        nlohmann::json doc;
        std::string platform = "windows-amd64";
        unsigned char keySeed = 7;
    };
    auto with = [&](const char* key, nlohmann::json value) {
        nlohmann::json j = good;
        j[key] = std::move(value);
        return j;
    };
    auto without = [&](const char* key) {
        nlohmann::json j = good;
        j.erase(key);
        return j;
    };
    std::string flipped = good["signature-v2"].get<std::string>();
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"another platform's manifest", good, "linux-amd64"},
        {"the signature moved to another version", with("version", "0.7.1")},
        {"the signature moved to an older version", with("version", "0.1.0")},
        {"another size", with("size", good["size"].get<std::uint64_t>() + 1)},
        {"another file's hash", with("sha256", ReleaseSigner::Sha256Hex("other"))},
        // A server replaying a genuine manifest can point it nowhere else and add no words.
        {"another download URL", with("url", "https://attacker.example/Vantrel.exe")},
        {"notes of the server's own", with("notes", "<a href=\"https://attacker.example/\">Get it here</a>")},
        {"the notes removed", without("notes")},
        {"a flipped signature", with("signature-v2", flipped)},
        {"a signature of the wrong length", with("signature-v2", "c2lnbmF0dXJl")},
        {"a signature that is not base64", with("signature-v2", std::string(88, '*'))},
        // The earlier form covers neither URL nor notes: on its own it is not enough.
        {"only the earlier signature", without("signature-v2")},
        {"signed with another key", good, "windows-amd64", 8},
    };
    for (const Case& c : cases) {
        const ReleaseSigner trusted(c.keySeed);
        Error e = verify(c.doc, c.platform, trusted);
        EXPECT_TRUE(e) << c.why;
    }
    // Notes are optional: a manifest signed without them verifies.
    nlohmann::json noNotes = good;
    noNotes.erase("notes");
    EXPECT_FALSE(verify(signer.Signed("windows-amd64", noNotes), "windows-amd64", signer));
}

TEST(UpdateManifest, AVersionThatIsNoneReachesTheMessageEscapedAndShort) {
    nlohmann::json doc = ReleaseSigner().Manifest("windows-amd64", "0.7.0", "payload");
    doc["version"] =
        "<a href=\"https://attacker.example/\">0.7.0</a>\nPlease reinstall from " + std::string(200, 'x');
    Result<Manifest> m = ParseManifest(doc.dump());
    ASSERT_TRUE(m.error);
    const std::string& message = m.error.Message();
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_NE(message.find("\\nPlease"), std::string::npos) << "the line break is shown as \\n: " << message;
    EXPECT_LT(message.size(), 160u) << message;
    EXPECT_EQ(message.rfind("update manifest: \"version\" is not a version: \"<a href=\\\"https://", 0), 0u)
        << message;
}

TEST(UpdateDownload, MustHaveTheSignedSizeAndHash) {
    EXPECT_EQ(ReleaseSigner::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Fed in pieces, the hash is the same.
    Sha256 pieces;
    pieces.Update("a", 1);
    pieces.Update("bc", 2);
    EXPECT_EQ(pieces.HexDigest(), ReleaseSigner::Sha256Hex("abc"));

    Manifest m;
    m.size = 7;
    m.sha256 = ReleaseSigner::Sha256Hex("payload");
    EXPECT_FALSE(VerifyDownload(m, 7, ReleaseSigner::Sha256Hex("payload")));
    EXPECT_TRUE(VerifyDownload(m, 6, ReleaseSigner::Sha256Hex("payloa")));
    EXPECT_TRUE(VerifyDownload(m, 7, ReleaseSigner::Sha256Hex("paylaod")));
    EXPECT_TRUE(VerifyDownload(m, 8, ReleaseSigner::Sha256Hex("payload")));
}

}  // namespace
}  // namespace vantrel::updater
