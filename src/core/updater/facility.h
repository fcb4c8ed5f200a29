// The updater facility: whether this build may update itself, which feed the next check or
// update reads (one setting for the whole process), and the check of one feed. The feed
// setting is shared: callers serialise their checks (see RouteLock).
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/updater/check_context.h"
#include "core/updater/feed.h"
#include "core/updater/highest_seen.h"
#include "core/updater/manifest.h"
#include "core/updater/signature.h"

namespace vantrel::updater {

struct FacilitySettings {
    bool releaseBuild = false;     // development builds never update
    std::string defaultFeedURL;    // the official feed's manifest, HTTPS
    std::string publicKey;         // base64 of the 32-byte Ed25519 key
    std::string platform;          // "windows-amd64", "linux-amd64"
    std::string runningVersion;    // "0.6.5"
    bool installWritable = false;  // the running program can be replaced in place
};

// Why a build is not enabled, for the log; empty when it is.
std::string WhyNotEnabled(const FacilitySettings& settings);

// Why the build's own key must not be trusted, for the log: one of the tests' keys, made from
// fixed seeds in the sources (buildinfo::RefusedUpdateKeys). Empty for any other key. Kept
// apart from WhyNotEnabled, because the tests give their facilities exactly those keys; the
// application asks it of the key compiled in before it makes the facility.
std::string WhyKeyRefused(std::string_view publicKey);

class Facility {
public:
    // feeds makes the default feed (and is kept for nothing else); seen, when given, is the
    // memory of the highest version offered, which every check consults and raises.
    Facility(FacilitySettings settings, const FeedFactory& feeds,
             std::shared_ptr<HighestSeen> seen = nullptr);

    bool Enabled() const { return enabled; }
    bool ReleaseBuild() const { return settings.releaseBuild; }
    const FacilitySettings& Settings() const { return settings; }

    // Null: the built-in default feed.
    void SetSource(FeedPtr source);
    FeedPtr Source() const;

    // Reads the current source's manifest, checks its signature and compares versions: the
    // verified manifest of a newer release, nothing when none is newer, or an error (the
    // context's own error once it has ended; ErrorCode::StaleFeed when the release is older
    // than one a feed offered before).
    Result<std::optional<Manifest>> Check(const CheckContext& ctx) const;

    // The same on a given feed, for the check of the update flow.
    Result<std::optional<Manifest>> CheckFeed(const CheckContext& ctx, Feed& feed) const;

private:
    FacilitySettings settings;
    bool enabled = false;
    PublicKey key{};
    FeedPtr defaultFeed;
    std::shared_ptr<HighestSeen> seen;
    mutable std::mutex mu;
    FeedPtr source;  // guarded by mu
};

}  // namespace vantrel::updater
