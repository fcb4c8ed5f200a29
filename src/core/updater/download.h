// Fetching a release's file and proving it is the signed one before anything else may
// touch it: written to a staging file, cut off past the signed size, flushed, then read back
// from the disk and checked for size and SHA-256. A file that fails is deleted.
#pragma once

#include "core/error.h"
#include "core/updater/check_context.h"
#include "core/updater/feed.h"
#include "core/updater/manifest.h"
#include "core/updater/staging_file.h"

namespace vantrel::updater {

// The manifest must have passed VerifyManifest. On success the staging file holds exactly
// the signed bytes, on the disk, and is still open; on any failure (the feed's, the disk's, a
// wrong size or hash, the context's end) it has been discarded.
Error DownloadVerified(Feed& feed, const CheckContext& ctx, const Manifest& manifest, StagingFile& staged,
                       const DownloadProgress& progress);

// The size and SHA-256 of what the file holds on the disk, against the signed manifest.
Error VerifyStaged(StagingFile& staged, const Manifest& manifest);

}  // namespace vantrel::updater
