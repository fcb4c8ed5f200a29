// Where releases come from: a feed serves the manifest and the download it names. The
// application's feed is httpUpdateFeed (Qt Network, HTTPS); tests serve canned bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/updater/check_context.h"

namespace vantrel::updater {

// Receives a download piece by piece, with the total when the server told it (else -1).
// Returning an error stops the transfer with that error.
using DownloadSink = std::function<Error(std::string_view bytes)>;
using DownloadProgress = std::function<void(std::uint64_t received, std::int64_t total)>;

class Feed {
public:
    virtual ~Feed() = default;
    // The manifest's bytes, bounded by the context. Fails with "update manifest: HTTP %d"
    // for a status outside 200 to 299; other failures as the transport reports them.
    virtual Result<std::string> Manifest(const CheckContext& ctx) = 0;
    // Streams the file at url into sink, bounded by the context. Fails with
    // "update download: HTTP %d" for a status outside 200 to 299.
    virtual Error Open(const CheckContext& ctx, const std::string& url, const DownloadSink& sink,
                       const DownloadProgress& progress) = 0;
};

using FeedPtr = std::shared_ptr<Feed>;
// Makes the feed for a manifest URL (the application: an httpUpdateFeed).
using FeedFactory = std::function<FeedPtr(const std::string& manifestURL)>;

}  // namespace vantrel::updater
