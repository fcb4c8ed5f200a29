// The update feed over real HTTPS on loopback: a manifest, HTTP errors, a server that does
// not answer before the check's deadline, a cancelled check, and a server it must not trust.
#include <gtest/gtest.h>

#include <string>

#include "app/updater/http_update_feed.h"
#include "https_test_server.h"

namespace vantrel::app {
namespace {

using testing::HttpsTestServer;
using testing::TestCertificate;
using updater::CheckContext;

class UpdateFeedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { identity = new TestCertificate(testing::MakeLoopbackCertificate()); }
    static void TearDownTestSuite() {
        delete identity;
        identity = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(identity->error, "");
        server = std::make_unique<HttpsTestServer>(*identity);
    }
    HttpUpdateFeed feed(const std::string& path) {
        return HttpUpdateFeed(server->Url(path), {identity->cert});
    }

    static TestCertificate* identity;
    std::unique_ptr<HttpsTestServer> server;
};
TestCertificate* UpdateFeedTest::identity = nullptr;

TEST_F(UpdateFeedTest, ReturnsTheManifestOfA200) {
    const QByteArray manifest = R"({"version":"0.7.0"})";
    server->Route("/updates/update-windows-amd64.json", {200, manifest});
    CheckContext ctx;
    Result<std::string> r = feed("/updates/update-windows-amd64.json").Manifest(ctx);
    ASSERT_FALSE(r.error) << r.error.Message();
    EXPECT_EQ(r.value, manifest.toStdString());
}

TEST_F(UpdateFeedTest, StatusesOutside2xxFailWithTheirCode) {
    CheckContext ctx;
    EXPECT_EQ(feed("/missing.json").Manifest(ctx).error.Message(), "update manifest: HTTP 404");
    server->Route("/busy.json", {503, "try later"});
    EXPECT_EQ(feed("/busy.json").Manifest(ctx).error.Message(), "update manifest: HTTP 503");

    int pieces = 0;
    Error e = feed("/m.json").Open(ctx, server->Url("/gone.exe"),
                                   [&](std::string_view) {
                                       ++pieces;
                                       return Error();
                                   },
                                   {});
    EXPECT_EQ(e.Message(), "update download: HTTP 404");
    EXPECT_EQ(pieces, 0) << "an error page never reaches the download";
}

TEST_F(UpdateFeedTest, StreamsADownloadWithItsProgress) {
    const QByteArray payload(300 * 1024, 'x');
    server->Route("/Vantrel.exe", {200, payload});
    CheckContext ctx;
    std::string got;
    std::uint64_t lastReceived = 0;
    std::int64_t total = 0;
    Error e = feed("/m.json").Open(
        ctx, server->Url("/Vantrel.exe"),
        [&](std::string_view bytes) {
            got.append(bytes);
            return Error();
        },
        [&](std::uint64_t received, std::int64_t t) {
            lastReceived = received;
            total = t;
        });
    ASSERT_FALSE(e) << e.Message();
    EXPECT_EQ(got, payload.toStdString());
    EXPECT_EQ(lastReceived, static_cast<std::uint64_t>(payload.size()));
    EXPECT_EQ(total, payload.size());

    // The sink's refusal ends the transfer with its error.
    Error refused =
        feed("/m.json").Open(ctx, server->Url("/Vantrel.exe"),
                             [](std::string_view) { return Error("update download: too large"); }, {});
    EXPECT_EQ(refused.Message(), "update download: too large");
}

TEST_F(UpdateFeedTest, AManifestLargerThanAnyRealOneIsRefused) {
    server->Route("/huge.json", {200, QByteArray(100 * 1024, ' ')});
    CheckContext ctx;
    Result<std::string> r = feed("/huge.json").Manifest(ctx);
    EXPECT_NE(r.error.Message().find("larger than"), std::string::npos) << r.error.Message();
}

TEST_F(UpdateFeedTest, ASlowServerFailsWhenTheDeadlinePasses) {
    server->Route("/slow.json", {200, {}, true});
    CheckContext ctx;
    // The deadline passes while the request waits for its answer.
    server->OnHeld([&ctx] { ctx.Expire(); });
    Result<std::string> r = feed("/slow.json").Manifest(ctx);
    EXPECT_EQ(r.error.Code(), ErrorCode::DeadlineExceeded) << r.error.Message();
    EXPECT_EQ(r.error.Message(), "context deadline exceeded");
}

TEST_F(UpdateFeedTest, ACancelledCheckEndsItsRequest) {
    server->Route("/slow.json", {200, {}, true});
    CheckContext ctx;
    server->OnHeld([&ctx] { ctx.Cancel(); });
    EXPECT_EQ(feed("/slow.json").Manifest(ctx).error.Code(), ErrorCode::Cancelled);

    CheckContext before;
    before.Cancel();
    const int requests = server->Requests();
    EXPECT_EQ(feed("/slow.json").Manifest(before).error.Code(), ErrorCode::Cancelled);
    EXPECT_EQ(server->Requests(), requests) << "nothing is sent under a context that has ended";
}

TEST_F(UpdateFeedTest, OnlyTrustedHttpsIsFetched) {
    server->Route("/m.json", {200, "{}"});
    CheckContext ctx;
    // The same server without its certificate trusted: a TLS failure, not the manifest.
    Result<std::string> untrusted = HttpUpdateFeed(server->Url("/m.json")).Manifest(ctx);
    EXPECT_TRUE(untrusted.error);
    EXPECT_EQ(untrusted.value, "");

    const int requests = server->Requests();
    std::string plain = server->Url("/m.json");
    plain.replace(0, 5, "http");
    Result<std::string> r = HttpUpdateFeed(plain, {identity->cert}).Manifest(ctx);
    EXPECT_NE(r.error.Message().find("not an https:// URL"), std::string::npos) << r.error.Message();
    Error download = feed("/m.json").Open(ctx, plain, [](std::string_view) { return Error(); }, {});
    EXPECT_NE(download.Message().find("not an https:// URL"), std::string::npos) << download.Message();
    EXPECT_EQ(server->Requests(), requests);
}

}  // namespace
}  // namespace vantrel::app
