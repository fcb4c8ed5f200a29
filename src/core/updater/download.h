// Fetching a release's file and proving it is the signed one before anything else may
// touch it: written to a staging file, hashed as it arrives, cut off past the signed size,
// then checked for size and SHA-256. A file that fails is removed.
#pragma once

#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/updater/check_context.h"
#include "core/updater/feed.h"
#include "core/updater/manifest.h"

namespace vantrel::updater {

// The manifest must have passed VerifyManifest. On success staged holds exactly the signed
// file; on any failure (the feed's, the disk's, a wrong size or hash, the context's end)
// staged does not exist.
Error DownloadVerified(Feed& feed, const CheckContext& ctx, const Manifest& manifest,
                       const std::filesystem::path& staged, const DownloadProgress& progress);

}  // namespace vantrel::updater
