// A release's file is kept only when it is exactly the signed one: a tampered, short, long or
// interrupted download leaves nothing behind to install.
#include <gtest/gtest.h>

#include "core/updater/download.h"
#include "test_support.h"
#include "update_signing.h"

namespace vantrel::updater {
namespace {

namespace fs = std::filesystem;
using testing::ReleaseSigner;
using testing::TempDir;

// Serves its bytes in pieces of 3, and can end the context halfway through.
class ServedFile final : public Feed {
public:
    explicit ServedFile(std::string bytes) : bytes(std::move(bytes)) {}
    Result<std::string> Manifest(const CheckContext&) override { return {{}, Error("no manifest")}; }
    Error Open(const CheckContext& ctx, const std::string& url, const DownloadSink& sink,
               const DownloadProgress& progress) override {
        requested = url;
        for (std::size_t at = 0; at < bytes.size(); at += 3) {
            if (cancelAt && at >= *cancelAt) const_cast<CheckContext&>(ctx).Cancel();
            if (Error e = ctx.Err()) return e;
            if (Error e = sink(std::string_view(bytes).substr(at, 3))) return e;
            if (progress) progress(std::min(at + 3, bytes.size()), static_cast<std::int64_t>(bytes.size()));
        }
        return {};
    }
    std::string bytes;
    std::string requested;
    std::optional<std::size_t> cancelAt;
};

struct DownloadFixture : ::testing::Test {
    TempDir dir;
    fs::path staged = dir.path() / ".Vantrel.exe.update";
    Manifest signedFor(const std::string& payload) {
        Manifest m;
        m.version = "0.7.0";
        m.url = "https://releases.example/Vantrel-0.7.0.exe";
        m.size = payload.size();
        m.sha256 = ReleaseSigner::Sha256Hex(payload);
        return m;
    }
};

TEST_F(DownloadFixture, KeepsExactlyTheSignedFile) {
    const std::string payload = "the new program, version 0.7.0";
    ServedFile feed(payload);
    CheckContext ctx;
    std::uint64_t lastProgress = 0;
    Error e = DownloadVerified(feed, ctx, signedFor(payload), staged,
                               [&](std::uint64_t got, std::int64_t) { lastProgress = got; });
    ASSERT_FALSE(e) << e.Message();
    EXPECT_EQ(feed.requested, "https://releases.example/Vantrel-0.7.0.exe");
    EXPECT_EQ(testing::ReadText(staged), payload);
    EXPECT_EQ(lastProgress, payload.size());
}

TEST_F(DownloadFixture, RefusesEveryFileButTheSignedOne) {
    const std::string payload = "the new program, version 0.7.0";
    std::string tampered = payload;
    tampered[5] ^= 1;
    struct Case {
        const char* why;
        std::string served;
        const char* says;
    };
    const Case cases[] = {
        {"tampered", tampered, "SHA-256 does not match"},
        {"short", payload.substr(0, payload.size() - 1), "bytes, the signed release has"},
        {"long", payload + "and a little extra", "larger than the signed release"},
    };
    for (const Case& c : cases) {
        ServedFile feed(c.served);
        CheckContext ctx;
        Error e = DownloadVerified(feed, ctx, signedFor(payload), staged, {});
        EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.why << ": " << e.Message();
        EXPECT_FALSE(fs::exists(staged)) << c.why << ": nothing is left to install";
    }
}

TEST_F(DownloadFixture, ACancelledDownloadLeavesNothing) {
    const std::string payload(300, 'p');
    ServedFile feed(payload);
    feed.cancelAt = 150;
    CheckContext ctx;
    Error e = DownloadVerified(feed, ctx, signedFor(payload), staged, {});
    EXPECT_EQ(e.Code(), ErrorCode::Cancelled);
    EXPECT_FALSE(fs::exists(staged));

    ServedFile gone("x");
    CheckContext fine;
    EXPECT_TRUE(DownloadVerified(gone, fine, signedFor("x"), dir.path() / "no-such-dir" / "f", {}));
}

}  // namespace
}  // namespace vantrel::updater
