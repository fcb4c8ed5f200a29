#include "core/updater/facility.h"

#include "core/buildinfo/update_settings.h"
#include "core/log/log.h"
#include "core/updater/version.h"

namespace vantrel::updater {

std::string WhyNotEnabled(const FacilitySettings& s) {
    if (!s.releaseBuild) return "a development build";
    if (s.defaultFeedURL.rfind("https://", 0) != 0) return "no HTTPS update feed was configured";
    if (DecodePublicKey(s.publicKey).error) return "no valid update public key was configured";
    if (!ParseVersion(s.runningVersion)) return "the running version is not a release version";
    if (!s.installWritable) return "the install location is not writable";
    return {};
}

std::string WhyKeyRefused(std::string_view publicKey) {
    for (std::string_view refused : buildinfo::RefusedUpdateKeys()) {
        if (publicKey == refused) {
            return "the update public key is the tests' signing key, whose private key anyone can make "
                   "from the sources; configure the release key";
        }
    }
    return {};
}

Facility::Facility(FacilitySettings s, const FeedFactory& feeds, std::shared_ptr<HighestSeen> highest)
    : settings(std::move(s)), seen(std::move(highest)) {
    enabled = WhyNotEnabled(settings).empty();
    if (enabled) {
        key = DecodePublicKey(settings.publicKey).value;
        defaultFeed = feeds(settings.defaultFeedURL);
    }
}

void Facility::SetSource(FeedPtr s) {
    std::lock_guard lock(mu);
    source = std::move(s);
}

FeedPtr Facility::Source() const {
    std::lock_guard lock(mu);
    return source ? source : defaultFeed;
}

Result<std::optional<Manifest>> Facility::Check(const CheckContext& ctx) const {
    if (!enabled) return {std::nullopt, Error("updates are not enabled in this build")};
    FeedPtr feed = Source();
    if (!feed) return {std::nullopt, Error("no update feed")};
    return CheckFeed(ctx, *feed);
}

Result<std::optional<Manifest>> Facility::CheckFeed(const CheckContext& ctx, Feed& feed) const {
    if (!enabled) return {std::nullopt, Error("updates are not enabled in this build")};
    if (Error e = ctx.Err()) return {std::nullopt, e};
    Result<std::string> body = feed.Manifest(ctx);
    // A request cut short by the context reports the context's reason, whatever the transport said.
    if (Error e = ctx.Err()) return {std::nullopt, e};
    if (body.error) return {std::nullopt, body.error};
    Result<Manifest> m = ParseManifest(body.value);
    if (m.error) return {std::nullopt, m.error};
    // The signature is checked before the version is even looked at: an unsigned manifest is
    // a failure, never "up to date".
    if (Error e = VerifyManifest(m.value, settings.platform, key)) return {std::nullopt, e};
    if (seen) {
        // A genuine but older release: the feed is behind (or replays an old manifest), and
        // what it offers is neither "up to date" nor to be installed.
        const std::optional<std::string> highest = seen->Version();
        if (OffersLess(m.value.version, highest)) {
            return {std::nullopt, Error("update feed out of date: it offers " + m.value.version + ", " +
                                            *highest + " was offered before",
                                        ErrorCode::StaleFeed)};
        }
        if (Error e = seen->Note(m.value.version))
            log::Write("update: remember " + m.value.version + ": " + e.Message());
    }
    if (!IsNewer(m.value.version, settings.runningVersion)) return {std::nullopt, {}};
    return {std::move(m.value), {}};
}

}  // namespace vantrel::updater
