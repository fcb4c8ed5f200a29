// The update feed over real HTTPS on loopback: a manifest, HTTP errors, redirects, a server
// that does not answer before the check's deadline, a cancelled check, and a server it must
// not trust.
#include <gtest/gtest.h>

#include <string>

#include "https_test_server.h"
#include "platform/qt/http_update_feed.h"

namespace vantrel::platform {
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

TEST_F(UpdateFeedTest, FollowsRedirectsFromHttpsToHttpsAndJudgesOnlyTheFinalAnswer) {
    HttpsTestServer cdn(*identity);  // a second host, as a release host hands over to its CDN
    const QByteArray manifest = R"({"version":"0.7.0"})";
    cdn.Route("/final.json", {200, manifest});
    server->Route("/other-host.json", {302, "moved", false, cdn.Url("/final.json")});
    server->Route("/relative.json", {301, {}, false, "/chain/4"});
    // Five hops, each a kind of redirect: as many as are followed.
    const int kinds[] = {301, 302, 303, 307, 308};
    for (int i = 0; i < 5; ++i)
        server->Route("/chain/" + std::to_string(i),
                      {kinds[i], {}, false, "/chain/" + std::to_string(i + 1)});
    server->Route("/chain/5", {200, manifest});
    CheckContext ctx;
    for (const char* path : {"/other-host.json", "/relative.json", "/chain/0"}) {
        Result<std::string> r = feed(path).Manifest(ctx);
        EXPECT_FALSE(r.error) << path << ": " << r.error.Message();
        EXPECT_EQ(r.value, manifest.toStdString()) << path;
    }

    // A download that moved: only the final body reaches the sink, never the redirect's own.
    const QByteArray payload(64 * 1024, 'x');
    cdn.Route("/Vantrel-0.7.0.exe", {200, payload});
    server->Route("/download/Vantrel.exe", {302, "<html>moved</html>", false, cdn.Url("/Vantrel-0.7.0.exe")});
    std::string got;
    Error e = feed("/m.json").Open(ctx, server->Url("/download/Vantrel.exe"),
                                   [&](std::string_view bytes) {
                                       got.append(bytes);
                                       return Error();
                                   },
                                   {});
    EXPECT_FALSE(e) << e.Message();
    EXPECT_TRUE(got == payload.toStdString()) << got.size() << " bytes: " << got.substr(0, 40);
}

TEST_F(UpdateFeedTest, RefusesARedirectToPlainHttpAndMoreThanFiveHops) {
    std::string plain = server->Url("/m.json");
    plain.replace(0, 5, "http");
    server->Route("/downgrade.json", {302, {}, false, plain});
    for (int i = 0; i < 6; ++i)
        server->Route("/far/" + std::to_string(i), {302, {}, false, "/far/" + std::to_string(i + 1)});
    server->Route("/far/6", {200, "{}"});
    server->Route("/m.json", {200, "{}"});
    CheckContext ctx;

    int requests = server->Requests();
    Result<std::string> down = feed("/downgrade.json").Manifest(ctx);
    EXPECT_EQ(down.error.Message(),
              "update manifest: redirected from HTTPS to \"" + plain + "\", which is not HTTPS");
    EXPECT_EQ(down.value, "");
    EXPECT_EQ(server->Requests(), requests + 1) << "the plain-HTTP address is never asked";

    requests = server->Requests();
    Result<std::string> far = feed("/far/0").Manifest(ctx);
    EXPECT_EQ(far.error.Message(), "update manifest: more than 5 redirects");
    EXPECT_EQ(far.value, "");
    EXPECT_EQ(server->Requests(), requests + 6) << "the sixth redirect is not followed";

    // A redirect that names no place to go is an answer, and not a good one.
    server->Route("/nowhere.json", {302, "moved"});
    EXPECT_EQ(feed("/nowhere.json").Manifest(ctx).error.Message(), "update manifest: HTTP 302");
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
}  // namespace vantrel::platform
