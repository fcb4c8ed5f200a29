// One feed's check (signed, newer, or an error) and the serialised check of a route, with
// feeds that serve canned bytes.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "core/buildinfo/update_settings.h"
#include "core/updater/facility.h"
#include "core/updater/route_check.h"
#include "test_support.h"
#include "update_signing.h"

namespace vantrel::updater {
namespace {

using testing::ReleaseSigner;

class CannedFeed final : public Feed {
public:
    explicit CannedFeed(Result<std::string> body) : body(std::move(body)) {}
    Result<std::string> Manifest(const CheckContext&) override {
        ++reads;
        return body;
    }
    Error Open(const CheckContext&, const std::string&, const DownloadSink&,
               const DownloadProgress&) override {
        return Error("not served");
    }
    Result<std::string> body;
    std::atomic<int> reads{0};
};

struct UpdateFeedCheck : ::testing::Test {
    ReleaseSigner signer;
    std::shared_ptr<CannedFeed> official = std::make_shared<CannedFeed>(Result<std::string>{});
    FacilitySettings settings() const {
        FacilitySettings s;
        s.releaseBuild = true;
        s.defaultFeedURL = "https://releases.example/vantrel-releases/updates/update-windows-amd64.json";
        s.publicKey = signer.PublicKeyBase64();
        s.platform = "windows-amd64";
        s.runningVersion = "0.6.5";
        s.installWritable = true;
        return s;
    }
    Facility make(FacilitySettings s) {
        return Facility(std::move(s), [this](const std::string& url) -> FeedPtr {
            madeFor = url;
            return official;
        });
    }
    std::string serve(const std::string& version, const std::string& platform = "windows-amd64") {
        return signer.Manifest(platform, version, "new program").dump();
    }
    std::string madeFor;
};

TEST_F(UpdateFeedCheck, EnabledOnlyForAReleaseBuildWithFeedKeyAndWritableInstall) {
    EXPECT_TRUE(make(settings()).Enabled());
    EXPECT_EQ(madeFor, settings().defaultFeedURL) << "the default feed reads the configured URL";
    struct Case {
        const char* why;
        void (*spoil)(FacilitySettings&);
    };
    const Case cases[] = {
        {"development build", [](FacilitySettings& s) { s.releaseBuild = false; }},
        {"no feed", [](FacilitySettings& s) { s.defaultFeedURL.clear(); }},
        {"plain HTTP feed", [](FacilitySettings& s) { s.defaultFeedURL = "http://releases.example/u.json"; }},
        {"no key", [](FacilitySettings& s) { s.publicKey.clear(); }},
        {"bad key", [](FacilitySettings& s) { s.publicKey = std::string(44, '='); }},
        {"read-only install", [](FacilitySettings& s) { s.installWritable = false; }},
    };
    for (const Case& c : cases) {
        FacilitySettings s = settings();
        c.spoil(s);
        Facility f = make(s);
        EXPECT_FALSE(f.Enabled()) << c.why;
        EXPECT_FALSE(WhyNotEnabled(s).empty()) << c.why;
        CheckContext ctx;
        EXPECT_TRUE(f.Check(ctx).error) << c.why << ": a facility that is not enabled refuses to check";
    }
    FacilitySettings dev = settings();
    dev.releaseBuild = false;
    EXPECT_EQ(WhyNotEnabled(dev), "a development build");
}

TEST_F(UpdateFeedCheck, OffersOnlyASignedNewerRelease) {
    Facility f = make(settings());
    CheckContext ctx;

    official->body = {serve("0.7.0"), {}};
    auto newer = f.Check(ctx);
    ASSERT_FALSE(newer.error) << newer.error.Message();
    ASSERT_TRUE(newer.value.has_value());
    EXPECT_EQ(newer.value->version, "0.7.0");

    for (const char* notNewer : {"0.6.5", "0.6.4"}) {
        official->body = {serve(notNewer), {}};
        auto r = f.Check(ctx);
        EXPECT_FALSE(r.error) << notNewer;
        EXPECT_FALSE(r.value.has_value()) << notNewer << " is never offered";
    }

    // A release signed for Linux is not offered to Windows, newer or not.
    official->body = {serve("0.7.0", "linux-amd64"), {}};
    EXPECT_TRUE(f.Check(ctx).error);
    // Nor one whose signature is missing: a failure, not "up to date".
    nlohmann::json unsigned_ = nlohmann::json::parse(serve("0.6.5"));
    unsigned_.erase("signature-v2");
    official->body = {unsigned_.dump(), {}};
    EXPECT_TRUE(f.Check(ctx).error);
    // The feed's own error passes through unchanged.
    official->body = {{}, Error("update manifest: HTTP 404")};
    EXPECT_EQ(f.Check(ctx).error.Message(), "update manifest: HTTP 404");
}

TEST_F(UpdateFeedCheck, AFeedThatLaterOffersLessIsOutOfDateEvenAfterARestart) {
    testing::TempDir dir;
    const std::filesystem::path file = dir.path() / "updates.toml";
    const fsio::FileWriter write = [](const std::filesystem::path& path, std::string_view content) -> Error {
        testing::WriteText(path, std::string(content));
        return {};
    };
    auto facilityRemembering = [&](std::shared_ptr<HighestSeen> seen) {
        return Facility(
            settings(), [this](const std::string&) -> FeedPtr { return official; }, std::move(seen));
    };
    auto seen = std::make_shared<HighestSeen>(file, write);
    Facility f = facilityRemembering(seen);
    CheckContext ctx;

    official->body = {serve("0.6.8"), {}};
    auto newest = f.Check(ctx);
    ASSERT_TRUE(newest.value.has_value()) << newest.error.Message();
    // A manifest that does not verify teaches nothing, however high its version.
    nlohmann::json forged = nlohmann::json::parse(serve("9.0"));
    forged["version"] = "9.9";
    official->body = {forged.dump(), {}};
    EXPECT_TRUE(f.Check(ctx).error);
    EXPECT_EQ(seen->Version(), "0.6.8");

    // The same feed, now serving an older release (newer than the running one, or not): out
    // of date, and nothing to install.
    for (const char* older : {"0.6.6", "0.6.5"}) {
        official->body = {serve(older), {}};
        auto r = f.Check(ctx);
        EXPECT_EQ(r.error.Code(), ErrorCode::StaleFeed) << older << ": " << r.error.Message();
        EXPECT_EQ(r.error.Message(),
                  std::string("update feed out of date: it offers ") + older + ", 0.6.8 was offered before");
        EXPECT_FALSE(r.value.has_value()) << older;
    }

    // After a restart the file tells what was seen.
    auto loaded = std::make_shared<HighestSeen>(file, write);
    ASSERT_FALSE(loaded->Load());
    Facility restarted = facilityRemembering(loaded);
    official->body = {serve("0.6.6"), {}};
    EXPECT_EQ(restarted.Check(ctx).error.Code(), ErrorCode::StaleFeed);
    // The version seen last is still offered, and a newer one too.
    for (const char* current : {"0.6.8", "0.7.0"}) {
        official->body = {serve(current), {}};
        auto r = restarted.Check(ctx);
        ASSERT_FALSE(r.error) << current << ": " << r.error.Message();
        EXPECT_EQ(r.value->version, current);
    }
    EXPECT_EQ(loaded->Version(), "0.7.0");
}

TEST_F(UpdateFeedCheck, AnEndedContextReportsItsOwnReason) {
    Facility f = make(settings());
    official->body = {serve("0.7.0"), {}};
    CheckContext cancelled;
    cancelled.Cancel();
    cancelled.Expire();  // too late: the cancel stands
    EXPECT_EQ(f.Check(cancelled).error.Code(), ErrorCode::Cancelled);
    CheckContext late;
    late.Expire();
    late.Cancel();
    EXPECT_EQ(f.Check(late).error.Code(), ErrorCode::DeadlineExceeded);
    EXPECT_EQ(official->reads, 0) << "nothing is fetched under an ended context";
}

TEST_F(UpdateFeedCheck, TheDomesticRouteReadsTheMirrorAndPutsTheDefaultBack) {
    Facility f = make(settings());
    RouteLock lock;
    official->body = {serve("0.6.5"), {}};
    auto mirror = std::make_shared<CannedFeed>(Result<std::string>{serve("0.7.1"), {}});
    CheckContext ctx;

    RouteResult domestic = CheckRoute(f, lock, ctx, Route::Domestic, [&] { return mirror; });
    EXPECT_FALSE(domestic.err);
    EXPECT_EQ(domestic.version, "0.7.1");
    EXPECT_EQ(f.Source(), official) << "the source is the default again";

    RouteResult officialRoute = CheckRoute(f, lock, ctx, Route::Official, [&] { return mirror; });
    EXPECT_FALSE(officialRoute.err);
    EXPECT_FALSE(officialRoute.version.has_value());
    EXPECT_EQ(mirror->reads, 1);
    EXPECT_EQ(official->reads, 1);

    RouteResult noMirror = CheckRoute(f, lock, ctx, Route::Domestic, [] { return FeedPtr(); });
    EXPECT_TRUE(noMirror.err);
    EXPECT_TRUE(lock.Acquire(ctx.Token())) << "a route that fails lets the lock go";
    lock.Release();
}

TEST_F(UpdateFeedCheck, WaitingForTheRouteLockEndsWithTheContext) {
    Facility f = make(settings());
    RouteLock lock;
    CheckContext holder;
    ASSERT_TRUE(lock.Acquire(holder.Token()));  // the other route is checking
    CheckContext ctx;
    auto waiting =
        std::async(std::launch::async, [&] { return CheckRoute(f, lock, ctx, Route::Official, {}); });
    ctx.Expire();
    RouteResult r = waiting.get();
    EXPECT_EQ(r.err.Code(), ErrorCode::DeadlineExceeded);
    EXPECT_EQ(official->reads, 0);
    lock.Release();
}

TEST(UpdateKey, TheTestsFixedSeedKeysAreRefusedAndNoOther) {
    for (unsigned char seed : {7, 8}) {
        const std::string why = WhyKeyRefused(ReleaseSigner(seed).PublicKeyBase64());
        EXPECT_NE(why.find("tests' signing key"), std::string::npos) << int(seed) << ": " << why;
    }
    EXPECT_EQ(WhyKeyRefused(ReleaseSigner(42).PublicKeyBase64()), "") << "a key no test makes";
    EXPECT_EQ(WhyKeyRefused(""), "") << "no key at all is a build without updates, not a refused key";
}

TEST(DomesticManifestURL, IsTheMirrorsUpdatesFolderAndRefusesAnythingButAHost) {
    EXPECT_EQ(buildinfo::DomesticManifestURL("mirror.example.cn", "windows-amd64"),
              "https://mirror.example.cn/updates/update-windows-amd64.json");
    EXPECT_EQ(buildinfo::DomesticManifestURL("127.0.0.1:8443", "linux-amd64"),
              "https://127.0.0.1:8443/updates/update-linux-amd64.json");
    for (const char* bad : {"", "user@host", "host/path", "host?q", "host#f", "ho st", "evil.example\\@good"})
        EXPECT_EQ(buildinfo::DomesticManifestURL(bad, "windows-amd64"), "") << bad;
}

}  // namespace
}  // namespace vantrel::updater
